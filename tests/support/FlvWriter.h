#pragma once
// Writes FLV files for tests: the header, video, audio and script data tags
// with their times, and broken files on purpose.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

// Script data values (AMF0), written as they stand.
std::vector<uint8_t> AmfNumber(double value);
std::vector<uint8_t> AmfString(const std::string& text);
std::vector<uint8_t> AmfBoolean(bool value);
// An ECMA array of the members given, each member's value already written.
std::vector<uint8_t> AmfEcmaArray(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& members);

class FlvWriter {
 public:
  FlvWriter(bool hasAudio, bool hasVideo);
  // `codecId` 2..6; `adjust` is VP6's size byte (written for codecs 4 and 5).
  FlvWriter& video(uint32_t time, bool keyFrame, uint8_t codecId, std::span<const uint8_t> frame, uint8_t adjust = 0);
  FlvWriter& audio(uint32_t time, uint8_t flags, std::span<const uint8_t> data);
  // A script tag: the name, then values as written by the Amf functions.
  FlvWriter& script(uint32_t time, const std::string& name, const std::vector<std::vector<uint8_t>>& values);
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void tag(uint8_t type, uint32_t time, std::span<const uint8_t> body);
  std::vector<uint8_t> bytes_;
};

}  // namespace testsupport
