/*
 * Builds FLV byte streams in memory for tests. The constructor writes the file header followed by
 * a zero previous-tag-size field; video, audio and script each assemble a tag body and hand it to
 * tag, which adds the 11-byte tag header before it and the tag's total size after it. The Amf
 * functions produce script values ready to be concatenated into a script tag. Calls chain, and
 * bytes() returns everything written so far.
 */
#include "tests/support/FlvWriter.h"

#include <bit>

namespace testsupport {

namespace {
// Writes the low `bytes` bytes of value, most significant first: 0x0102 with 3 bytes gives 00 01
// 02; any higher bits are dropped.
void BigEndian(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(value >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> AmfNumber(double value) {
  std::vector<uint8_t> out{0};
  // Type marker 0, then the double's IEEE bits written big-endian.
  BigEndian(out, std::bit_cast<uint64_t>(value), 8);
  return out;
}

std::vector<uint8_t> AmfString(const std::string& text) {
  std::vector<uint8_t> out{2};
  // Type marker 2, a 16-bit length, then the raw bytes with no terminator.
  BigEndian(out, text.size(), 2);
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

std::vector<uint8_t> AmfBoolean(bool value) { return {1, uint8_t(value ? 1 : 0)}; }

std::vector<uint8_t> AmfEcmaArray(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& members) {
  std::vector<uint8_t> out{8};
  BigEndian(out, members.size(), 4);
  for (const auto& [name, value] : members) {
    BigEndian(out, name.size(), 2);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), value.begin(), value.end());
  }
  // An empty name followed by the object-end marker 9 ends the array.
  out.insert(out.end(), {0, 0, 9});
  return out;
}

FlvWriter::FlvWriter(bool hasAudio, bool hasVideo) {
  // Flags 4 for audio and 1 for video; header size 9, then four zero bytes as the size of the
  // nonexistent previous tag.
  bytes_ = {'F', 'L', 'V', 1, uint8_t((hasAudio ? 4 : 0) | (hasVideo ? 1 : 0)), 0, 0, 0, 9, 0, 0, 0, 0};
}

void FlvWriter::tag(uint8_t type, uint32_t time, std::span<const uint8_t> body) {
  const size_t start = bytes_.size();
  bytes_.push_back(type);
  BigEndian(bytes_, body.size(), 3);
  // The time is split into its low 24 bits and an upper extension byte: 0x01020304 is written as
  // 02 03 04, then 01.
  BigEndian(bytes_, time & 0xFFFFFF, 3);
  bytes_.push_back(uint8_t(time >> 24));
  BigEndian(bytes_, 0, 3);
  bytes_.insert(bytes_.end(), body.begin(), body.end());
  // The size of the tag just written, header plus body: a 5-byte body gives 16.
  BigEndian(bytes_, bytes_.size() - start, 4);
}

FlvWriter& FlvWriter::video(uint32_t time, bool keyFrame, uint8_t codecId, std::span<const uint8_t> frame,
                            uint8_t adjust) {
  // Frame type in the high nibble, 1 for a key frame and 2 otherwise; the codec id goes in the low
  // nibble.
  std::vector<uint8_t> body{uint8_t(((keyFrame ? 1 : 2) << 4) | codecId)};
  if (codecId == 4 || codecId == 5) body.push_back(adjust);
  body.insert(body.end(), frame.begin(), frame.end());
  tag(9, time, body);
  return *this;
}

FlvWriter& FlvWriter::audio(uint32_t time, uint8_t flags, std::span<const uint8_t> data) {
  std::vector<uint8_t> body{flags};
  body.insert(body.end(), data.begin(), data.end());
  tag(8, time, body);
  return *this;
}

FlvWriter& FlvWriter::script(uint32_t time, const std::string& name, const std::vector<std::vector<uint8_t>>& values) {
  std::vector<uint8_t> body = AmfString(name);
  for (const auto& value : values) body.insert(body.end(), value.begin(), value.end());
  tag(18, time, body);
  return *this;
}

}  // namespace testsupport
