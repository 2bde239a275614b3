/*
 * Turns a shared object's data into the bytes of a .sol-style file and back. Writer appends
 * big-endian fields to one string and walks objects depth-first, numbering each object the first
 * time it meets it so that later meetings become reference markers. Reader walks a string_view
 * with a cursor, checks each read against the bytes left, and rebuilds objects through the Runtime
 * in the same first-seen order. Writer writes undefined past kDeepest nested objects, and Reader
 * rejects input nested that deep. Members pass through Kept when written.
 */
#include "flash/avm1/SharedObjectFile.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"

namespace avm1 {

namespace {

enum Marker : uint8_t {
  kNumber = 0,
  kBoolean = 1,
  kString = 2,
  kObject = 3,
  kNull = 5,
  kUndefined = 6,
  kReference = 7,
  kEcmaArray = 8,
  kObjectEnd = 9,
  kLongString = 12,
};

// Both sides count alike: a top-level value is at depth 0, so at most 64 objects nest; the writer
// turns the next one into undefined and the reader fails on it.
constexpr int kDeepest = 64;  // objects within objects, either way

// What a script would enumerate, less what cannot be stored.
bool Kept(const Property& property) {
  if ((property.flags & DontEnum) || property.isVirtual()) return false;
  const Object* object = property.value.object();
  // Values that are not objects pass. A member holding a function or a clip is dropped from the
  // file rather than written as undefined.
  return !object || !(object->isFunction() || dynamic_cast<const ClipObject*>(object));
}

class Writer {
 public:
  void u8(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  // Every multi-byte field is big-endian: u16(0x1234) appends 0x12 then 0x34, and u32 is two such
  // halves, high half first.
  void u16(uint16_t value) {
    u8(value >> 8);
    u8(value & 0xFF);
  }
  void u32(uint32_t value) {
    u16(value >> 16);
    u16(value & 0xFFFF);
  }
  void name(std::string_view text) {
    // A name longer than 65535 bytes is cut to fit the 16-bit length, so it is stored truncated.
    const size_t length = std::min<size_t>(text.size(), 0xFFFF);
    u16(static_cast<uint16_t>(length));
    bytes_.append(text.substr(0, length));
  }
  void value(const Value& value, int depth) {
    if (value.isNumber()) {
      uint64_t bits;
      const double number = value.number();
      // The double's bits are copied out and written high word first; the reader rebuilds the same
      // bits.
      std::memcpy(&bits, &number, sizeof bits);
      u8(kNumber);
      u32(static_cast<uint32_t>(bits >> 32));
      u32(static_cast<uint32_t>(bits));
    } else if (value.isBoolean()) {
      u8(kBoolean);
      u8(value.boolean() ? 1 : 0);
    } else if (value.isString()) {
      const std::string& text = value.string();
      // Strings up to 65535 bytes take the short marker with a 16-bit length, and longer ones take
      // the long-string marker with a 32-bit length.
      if (text.size() <= 0xFFFF) {
        u8(kString);
        name(text);
      } else {
        u8(kLongString);
        u32(static_cast<uint32_t>(std::min<size_t>(text.size(), UINT32_MAX)));
        bytes_.append(text);
      }
    } else if (value.isNull()) {
      u8(kNull);
    } else if (Object* object = value.object(); object && depth < kDeepest) {
      object_(object, depth + 1);
    } else {
      u8(kUndefined);
    }
  }
  void members(Object* object, int depth) {
    for (const Property& property : object->properties()) {
      if (!Kept(property)) continue;
      name(property.name);
      value(property.value, depth);
    }
  }
  std::string& bytes() { return bytes_; }

 private:
  void object_(Object* object, int depth) {
    // References are indices in first-seen order, so the third distinct object written is named 2
    // wherever it appears again.
    if (const auto seen = seen_.find(object); seen != seen_.end()) {
      u8(kReference);
      u16(seen->second);
      return;
    }
    if (seen_.size() > 0xFFFF) {  // past what a reference can name
      u8(kUndefined);
      return;
    }
    // The object is registered before its members are written, so a member pointing back to it (a
    // cycle) becomes a reference instead of recursing.
    seen_.emplace(object, static_cast<uint16_t>(seen_.size()));
    if (auto* array = dynamic_cast<ArrayObject*>(object)) {
      u8(kEcmaArray);
      // An array's length goes out ahead of its members; the members still follow as name and
      // value pairs.
      u32(array->length());
    } else {
      u8(kObject);
    }
    members(object, depth);
    // An empty name followed by the end marker closes the object, which is what Reader::members
    // looks for.
    u16(0);
    u8(kObjectEnd);
  }

  std::string bytes_;
  std::map<Object*, uint16_t> seen_;
};

class Reader {
 public:
  Reader(Runtime& runtime, std::string_view bytes) : runtime_(runtime), bytes_(bytes) {}

  bool u8(uint8_t& out) {
    if (at_ >= bytes_.size()) return false;
    out = static_cast<uint8_t>(bytes_[at_++]);
    return true;
  }
  bool u16(uint16_t& out) {
    uint8_t high, low;
    if (!u8(high) || !u8(low)) return false;
    out = static_cast<uint16_t>(high << 8 | low);
    return true;
  }
  bool u32(uint32_t& out) {
    uint16_t high, low;
    if (!u16(high) || !u16(low)) return false;
    out = uint32_t(high) << 16 | low;
    return true;
  }
  bool text(size_t length, std::string& out) {
    // at_ never passes bytes_.size(), so the subtraction cannot wrap; a length larger than what
    // remains fails without moving the cursor.
    if (bytes_.size() - at_ < length) return false;
    out.assign(bytes_.substr(at_, length));
    at_ += length;
    return true;
  }
  bool name(std::string& out) {
    uint16_t length;
    return u16(length) && text(length, out);
  }
  bool skip(size_t count) {
    if (bytes_.size() - at_ < count) return false;
    at_ += count;
    return true;
  }
  bool atEnd() const { return at_ >= bytes_.size(); }

  bool value(Value& out, int depth) {
    uint8_t marker;
    if (!u8(marker)) return false;
    switch (marker) {
      case kNumber: {
        uint32_t high, low;
        if (!u32(high) || !u32(low)) return false;
        const uint64_t bits = uint64_t(high) << 32 | low;
        double number;
        std::memcpy(&number, &bits, sizeof number);
        out = Value(number);
        return true;
      }
      case kBoolean: {
        uint8_t flag;
        if (!u8(flag)) return false;
        out = Value(flag != 0);
        return true;
      }
      case kString: {
        std::string string;
        if (!name(string)) return false;
        out = Value(std::move(string));
        return true;
      }
      case kLongString: {
        uint32_t length;
        std::string string;
        if (!u32(length) || !text(length, string)) return false;
        out = Value(std::move(string));
        return true;
      }
      case kNull:
        out = Value::null();
        return true;
      case kUndefined:
        out = Value();
        return true;
      case kReference: {
        uint16_t index;
        // A reference may only name an object already begun in this same read.
        if (!u16(index) || index >= seen_.size()) return false;
        out = Value(seen_[index]);
        return true;
      }
      case kObject:
      case kEcmaArray: {
        // Depth is checked before anything is made, so over-deep input stops before allocating.
        if (depth >= kDeepest) return false;
        uint32_t count = 0;
        // The array's count is read only to move past it.
        if (marker == kEcmaArray && !u32(count)) return false;
        Object* object = marker == kEcmaArray ? runtime_.makeArray() : runtime_.makeObject();
        // Registered before its members are read, matching the Writer's numbering, so a member may
        // refer back to this object.
        seen_.push_back(object);
        out = Value(object);
        return members(object, depth + 1);
      }
      default:
        return false;
    }
  }
  // Members up to the empty name and the end marker.
  bool members(Object* object, int depth) {
    while (true) {
      std::string key;
      if (!name(key)) return false;
      // An empty key ends the object; the next byte must be the end marker, or the whole read
      // fails.
      if (key.empty()) {
        uint8_t end;
        return u8(end) && end == kObjectEnd;
      }
      Value value;
      if (!this->value(value, depth)) return false;
      object->put(key, value);
      object->propertyWritten(key);  // an array's length follows its elements
    }
  }

 private:
  Runtime& runtime_;
  std::string_view bytes_;
  size_t at_ = 0;
  std::vector<Object*> seen_;
};

constexpr char kSignature[] = "TCSO";

}  // namespace

std::string WriteSharedObjectFile(std::string_view name, Object* data) {
  // The body is built first so that its size can go in the header written ahead of it.
  Writer body;
  body.bytes().append(kSignature, 4);
  for (const uint8_t b : {0x00, 0x04, 0x00, 0x00, 0x00, 0x00}) body.u8(b);
  body.name(name);
  body.u32(0);  // AMF0
  if (data) {
    for (const Property& property : data->properties()) {
      if (!Kept(property)) continue;
      body.name(property.name);
      body.value(property.value, 0);
      // Each top-level member is followed by one zero byte; the reader consumes that byte without
      // checking it.
      body.u8(0);
    }
  }
  Writer file;
  file.u16(0x00BF);
  file.u32(static_cast<uint32_t>(body.bytes().size()));
  return file.bytes() + body.bytes();
}

bool ReadSharedObjectFile(Runtime& runtime, std::string_view bytes, Object* data) {
  Reader reader(runtime, bytes);
  uint16_t magic;
  uint32_t length;
  std::string signature, name;
  uint32_t amfVersion;
  // A header mismatch, or bytes too short for the header, rejects the file before data is touched.
  if (!reader.u16(magic) || magic != 0x00BF || !reader.u32(length) || !reader.text(4, signature) ||
      signature != kSignature || !reader.skip(6) || !reader.name(name) || !reader.u32(amfVersion) ||
      amfVersion != 0) {
    return false;
  }
  // Members are taken until the bytes end or one fails to read. Those read before a damaged one
  // stay in data, and the call still returns true. data must be non-null whenever a member follows
  // the header.
  while (!reader.atEnd()) {
    std::string key;
    Value value;
    uint8_t end;
    if (!reader.name(key) || !reader.value(value, 0) || !reader.u8(end)) break;
    data->put(key, value);
  }
  return true;
}

}  // namespace avm1
