#include "flash/sound/Id3Tags.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace sound {

namespace {

constexpr size_t kHeaderBytes = 10;
constexpr size_t kV1Bytes = 128;
// A tag with more frames than this is not a real one; the rest is passed over.
constexpr size_t kMostFrames = 1000;

// Four 7-bit bytes, as ID3v2 writes sizes that must not look like an MP3 sync.
uint32_t SyncSafe(const uint8_t* bytes) {
  return uint32_t(bytes[0] & 0x7F) << 21 | uint32_t(bytes[1] & 0x7F) << 14 | uint32_t(bytes[2] & 0x7F) << 7 |
         uint32_t(bytes[3] & 0x7F);
}

uint32_t BigEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
  return value;
}

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// One string of a frame in its encoding (0 Latin-1, 1 UTF-16 with a byte
// order mark, 2 UTF-16 big-endian, 3 UTF-8), up to its terminator; `data`
// moves past the terminator.
std::string ReadString(std::span<const uint8_t>& data, uint8_t encoding) {
  std::string out;
  if (encoding == 1 || encoding == 2) {
    bool bigEndian = encoding == 2;
    if (data.size() >= 2 && ((data[0] == 0xFF && data[1] == 0xFE) || (data[0] == 0xFE && data[1] == 0xFF))) {
      bigEndian = data[0] == 0xFE;
      data = data.subspan(2);
    }
    uint32_t high = 0;  // the first half of a surrogate pair
    while (data.size() >= 2) {
      const uint32_t unit = bigEndian ? uint32_t(data[0]) << 8 | data[1] : uint32_t(data[1]) << 8 | data[0];
      data = data.subspan(2);
      if (unit == 0) break;
      if (unit >= 0xD800 && unit < 0xDC00) {
        high = unit;
        continue;
      }
      if (unit >= 0xDC00 && unit < 0xE000) {
        if (high) AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
        high = 0;
        continue;
      }
      high = 0;
      AppendUtf8(out, unit);
    }
    if (data.size() == 1) data = {};
    return out;
  }
  const auto end = std::find(data.begin(), data.end(), uint8_t{0});
  const size_t length = static_cast<size_t>(end - data.begin());
  if (encoding == 3) {
    out.assign(reinterpret_cast<const char*>(data.data()), length);
  } else {
    for (size_t i = 0; i < length; ++i) AppendUtf8(out, data[i]);
  }
  data = data.subspan(std::min(length + 1, data.size()));
  return out;
}

// ID3v2.2 names its frames with three letters.
std::string LaterName(std::string_view id) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kNames = {{
      {"TT2", "TIT2"}, {"TP1", "TPE1"}, {"TAL", "TALB"}, {"TYE", "TYER"}, {"COM", "COMM"}, {"TRK", "TRCK"},
      {"TCO", "TCON"}, {"TT3", "TIT3"}, {"TP2", "TPE2"}, {"TCM", "TCOM"}, {"TLE", "TLEN"}, {"TPA", "TPOS"},
  }};
  for (const auto& [old, later] : kNames) {
    if (id == old) return std::string(later);
  }
  return std::string(id);
}

// The frame's text: a text frame's first string, a comment's text after
// its language and description; nothing for other frames.
bool FrameText(std::string_view id, std::span<const uint8_t> body, std::string& text) {
  if (body.empty()) return false;
  const uint8_t encoding = body[0];
  body = body.subspan(1);
  if (id == "COMM") {
    if (body.size() < 3) return false;
    body = body.subspan(3);  // the language
    ReadString(body, encoding);  // the description
  } else if (id.empty() || id[0] != 'T' || id == "TXXX") {
    return false;
  }
  text = ReadString(body, encoding);
  return true;
}

std::vector<Id3Frame> ReadV2(std::span<const uint8_t> file) {
  std::vector<Id3Frame> frames;
  const size_t tagBytes = Id3v2TagBytes(file);
  if (tagBytes == 0) return frames;
  const int version = file[3];
  const uint8_t flags = file[5];
  std::vector<uint8_t> tag(file.begin() + kHeaderBytes, file.begin() + static_cast<std::ptrdiff_t>(tagBytes));
  if (flags & 0x80) {
    // Unsynchronisation put a zero after every 0xFF: taken out again.
    std::vector<uint8_t> plain;
    plain.reserve(tag.size());
    for (size_t i = 0; i < tag.size(); ++i) {
      plain.push_back(tag[i]);
      if (tag[i] == 0xFF && i + 1 < tag.size() && tag[i + 1] == 0) ++i;
    }
    tag.swap(plain);
  }
  std::span<const uint8_t> rest(tag);
  if ((flags & 0x40) && version >= 3 && rest.size() >= 4) {
    // An extended header: its size counts itself in 2.4, not in 2.3.
    const size_t extended = version == 4 ? SyncSafe(rest.data()) : BigEndian(rest.data(), 4) + 4;
    rest = rest.subspan(std::min(extended, rest.size()));
  }
  const size_t idBytes = version == 2 ? 3 : 4;
  const size_t frameHeaderBytes = version == 2 ? 6 : 10;
  while (rest.size() >= frameHeaderBytes && rest[0] != 0 && frames.size() < kMostFrames) {
    const std::string id(reinterpret_cast<const char*>(rest.data()), idBytes);
    const uint32_t size = version == 2   ? BigEndian(rest.data() + 3, 3)
                          : version == 4 ? SyncSafe(rest.data() + 4)
                                         : BigEndian(rest.data() + 4, 4);
    // Compressed or encrypted frames (2.3: 0x80 and 0x40 of the second
    // flag byte; 2.4: 0x08 and 0x04) are passed over.
    const uint8_t formatFlags = version == 2 ? 0 : rest[9];
    const bool unreadable = version == 3 ? (formatFlags & 0xC0) != 0 : (formatFlags & 0x0C) != 0;
    rest = rest.subspan(frameHeaderBytes);
    if (size > rest.size()) break;
    std::string text;
    const std::string name = version == 2 ? LaterName(id) : id;
    if (!unreadable && FrameText(name, rest.first(size), text)) frames.push_back({name, std::move(text)});
    rest = rest.subspan(size);
  }
  return frames;
}

// A fixed-width field of an ID3v1 tag, without its padding.
std::string V1Field(const uint8_t* bytes, size_t width) {
  std::string out;
  size_t length = 0;
  while (length < width && bytes[length] != 0) ++length;
  while (length > 0 && bytes[length - 1] == ' ') --length;
  for (size_t i = 0; i < length; ++i) AppendUtf8(out, bytes[i]);
  return out;
}

std::vector<Id3Frame> ReadV1(std::span<const uint8_t> file) {
  std::vector<Id3Frame> frames;
  if (file.size() < kV1Bytes) return frames;
  const uint8_t* tag = file.data() + file.size() - kV1Bytes;
  if (tag[0] != 'T' || tag[1] != 'A' || tag[2] != 'G') return frames;
  const auto add = [&frames](const char* id, std::string text) {
    if (!text.empty()) frames.push_back({id, std::move(text)});
  };
  add("TIT2", V1Field(tag + 3, 30));
  add("TPE1", V1Field(tag + 33, 30));
  add("TALB", V1Field(tag + 63, 30));
  add("TYER", V1Field(tag + 93, 4));
  // ID3v1.1: a zero before the comment's last byte makes that byte the track.
  const bool hasTrack = tag[125] == 0 && tag[126] != 0;
  add("COMM", V1Field(tag + 97, hasTrack ? 28 : 30));
  if (hasTrack) add("TRCK", std::to_string(tag[126]));
  // The genre is a number into a list of names; 255 is none. The number is given.
  if (tag[127] != 255) add("TCON", std::to_string(tag[127]));
  return frames;
}

}  // namespace

size_t Id3v2TagBytes(std::span<const uint8_t> file) {
  if (file.size() < kHeaderBytes || file[0] != 'I' || file[1] != 'D' || file[2] != '3') return 0;
  if (file[3] < 2 || file[3] > 4) return 0;
  size_t bytes = kHeaderBytes + SyncSafe(file.data() + 6);
  if (file[3] == 4 && (file[5] & 0x10)) bytes += kHeaderBytes;  // a footer
  return std::min(bytes, file.size());
}

std::vector<Id3Frame> ReadId3Tags(std::span<const uint8_t> file) {
  std::vector<Id3Frame> frames = ReadV2(file);
  return frames.empty() && Id3v2TagBytes(file) == 0 ? ReadV1(file) : frames;
}

}  // namespace sound
