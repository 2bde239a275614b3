#include "flash/video/FlvFile.h"

#include <bit>
#include <cstring>

namespace video {

namespace {

constexpr uint8_t kAudioTag = 8;
constexpr uint8_t kVideoTag = 9;
constexpr uint8_t kScriptTag = 18;
constexpr size_t kTagHeaderBytes = 11;
// Deeper nesting than this in script data is refused: the reader recurses.
constexpr int kDeepestValue = 32;

// Big-endian reads that fail softly past the end.
class Bytes {
 public:
  explicit Bytes(std::span<const uint8_t> data) : data_(data) {}
  bool ok() const { return ok_; }
  size_t position() const { return pos_; }
  size_t remaining() const { return data_.size() - pos_; }
  uint32_t read(int count) {
    if (remaining() < size_t(count)) {
      ok_ = false;
      pos_ = data_.size();
      return 0;
    }
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | data_[pos_++];
    return value;
  }
  // The next byte, left unread; 0 at the end.
  uint8_t peek() const { return pos_ < data_.size() ? data_[pos_] : 0; }
  std::span<const uint8_t> take(size_t count) {
    if (remaining() < count) {
      ok_ = false;
      pos_ = data_.size();
      return {};
    }
    const auto piece = data_.subspan(pos_, count);
    pos_ += count;
    return piece;
  }
  double number() {
    const uint32_t high = read(4);
    const uint32_t low = read(4);
    return std::bit_cast<double>((uint64_t(high) << 32) | low);
  }
  std::string text(size_t length) {
    const auto piece = take(length);
    return std::string(piece.begin(), piece.end());
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

FlvValue ReadValue(Bytes& in, int depth);

// Name and value pairs up to the empty name and the end marker (9).
void ReadMembers(Bytes& in, FlvValue& into, int depth) {
  while (in.ok() && in.remaining() > 0) {
    const std::string name = in.text(in.read(2));
    if (name.empty() && in.peek() == 9) {
      in.read(1);
      return;
    }
    if (!in.ok()) return;
    FlvValue value = ReadValue(in, depth + 1);
    into.names.push_back(name);
    into.elements.push_back(std::move(value));
  }
}

FlvValue ReadValue(Bytes& in, int depth) {
  FlvValue value;
  if (depth > kDeepestValue) {
    in.take(in.remaining() + 1);  // fails the reader: nothing after this is read
    return value;
  }
  switch (in.read(1)) {
    case 0:
      value.kind = FlvValue::Kind::Number;
      value.number = in.number();
      break;
    case 1:
      value.kind = FlvValue::Kind::Boolean;
      value.boolean = in.read(1) != 0;
      break;
    case 2:
      value.kind = FlvValue::Kind::String;
      value.text = in.text(in.read(2));
      break;
    case 3:
      value.kind = FlvValue::Kind::Object;
      ReadMembers(in, value, depth);
      break;
    case 5:
      value.kind = FlvValue::Kind::Null;
      break;
    case 6:
      value.kind = FlvValue::Kind::Undefined;
      break;
    case 8:  // ECMA array: a count (not trusted), then members as an object's
      value.kind = FlvValue::Kind::Object;
      in.read(4);
      ReadMembers(in, value, depth);
      break;
    case 10: {
      value.kind = FlvValue::Kind::Array;
      const uint32_t count = in.read(4);
      // Every element takes at least one byte: a count past that is a lie.
      for (uint32_t i = 0; i < count && in.ok() && in.remaining() > 0; ++i) {
        value.elements.push_back(ReadValue(in, depth + 1));
      }
      break;
    }
    case 11:
      value.kind = FlvValue::Kind::Date;
      value.number = in.number();
      in.read(2);  // time zone, unused
      break;
    case 12:  // long string
      value.kind = FlvValue::Kind::String;
      value.text = in.text(in.read(4));
      break;
    default:
      in.take(in.remaining() + 1);  // a kind FLV files do not use: stop here
      break;
  }
  return value;
}

void ReadScript(std::span<const uint8_t> body, uint32_t time, FlvFile& file) {
  Bytes in(body);
  FlvValue name = ReadValue(in, 0);
  if (!in.ok() || name.kind != FlvValue::Kind::String) return;
  FlvScriptTag tag{time, name.text, {}};
  while (in.ok() && in.remaining() > 0) {
    FlvValue value = ReadValue(in, 0);
    if (!in.ok()) break;
    tag.values.push_back(std::move(value));
  }
  file.scripts.push_back(std::move(tag));
}

void ReadVideo(std::span<const uint8_t> body, uint32_t time, FlvFile& file) {
  if (body.empty()) return;
  FlvVideoTag tag;
  tag.time = time;
  const uint8_t frameType = body[0] >> 4;
  tag.codecId = body[0] & 0x0F;
  if (frameType == 5) return;  // an information frame, no picture
  tag.keyFrame = frameType == 1;
  tag.data = body.subspan(1);
  // VP6 in FLV starts with how many pixels to cut from the coded size;
  // pictures are cut to the size the metadata or the Video object gives.
  constexpr uint8_t kVp6 = 4, kVp6Alpha = 5;
  if ((tag.codecId == kVp6 || tag.codecId == kVp6Alpha) && !tag.data.empty()) {
    tag.cutRight = tag.data[0] >> 4;
    tag.cutBottom = tag.data[0] & 0x0F;
    tag.data = tag.data.subspan(1);
  }
  file.video.push_back(tag);
}

void ReadAudio(std::span<const uint8_t> body, uint32_t time, FlvFile& file) {
  if (body.empty()) return;
  FlvAudioTag tag;
  tag.time = time;
  tag.format = body[0] >> 4;
  tag.rateCode = (body[0] >> 2) & 3;
  tag.sixteenBit = (body[0] & 2) != 0;
  tag.stereo = (body[0] & 1) != 0;
  tag.data = body.subspan(1);
  file.audio.push_back(tag);
}

}  // namespace

const FlvValue* FlvValue::member(std::string_view name) const {
  if (kind != Kind::Object) return nullptr;
  for (size_t i = 0; i < names.size() && i < elements.size(); ++i) {
    if (names[i] == name) return &elements[i];
  }
  return nullptr;
}

std::unique_ptr<FlvFile> ReadFlv(std::span<const uint8_t> bytes) {
  Bytes in(bytes);
  if (in.text(3) != "FLV") return nullptr;
  in.read(1);  // version
  const uint8_t flags = uint8_t(in.read(1));
  const uint32_t headerSize = in.read(4);
  if (!in.ok() || headerSize < 9 || headerSize > bytes.size()) return nullptr;
  auto file = std::make_unique<FlvFile>();
  file->hasAudio = (flags & 4) != 0;
  file->hasVideo = (flags & 1) != 0;
  Bytes tags(bytes.subspan(headerSize));
  tags.read(4);  // the size of the tag before the first: 0
  while (tags.ok()) {
    if (tags.remaining() == 0) {
      file->complete = true;
      break;
    }
    if (tags.remaining() < kTagHeaderBytes) break;
    const uint8_t type = uint8_t(tags.read(1)) & 0x1F;  // the top bits mark filtered (encrypted) tags
    const uint32_t size = tags.read(3);
    const uint32_t lowTime = tags.read(3);
    const uint32_t time = lowTime | (tags.read(1) << 24);  // the extended byte holds the top bits
    tags.read(3);  // stream id
    const auto body = tags.take(size);
    if (!tags.ok()) break;
    switch (type) {
      case kVideoTag: ReadVideo(body, time, *file); break;
      case kAudioTag: ReadAudio(body, time, *file); break;
      case kScriptTag: ReadScript(body, time, *file); break;
      default: break;
    }
    tags.read(4);  // the size of this tag, for reading backwards
  }
  return file;
}

}  // namespace video
