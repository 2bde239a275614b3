#pragma once
// An FLV file's video by time, for NetStream: the picture at a moment, the
// key frame a seek lands on, and what the file's metadata says.
#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "flash/video/FlvFile.h"
#include "flash/video/VideoPlayback.h"

namespace video {

class FlvPlayback {
 public:
  // Null when the bytes are not an FLV file.
  static std::unique_ptr<FlvPlayback> open(std::shared_ptr<const std::vector<uint8_t>> bytes);

  const FlvFile& file() const { return *file_; }
  const std::shared_ptr<const std::vector<uint8_t>>& bytes() const { return bytes_; }
  // The metadata's first onMetaData object, if the file has one.
  const FlvValue* metadata() const;
  // Seconds: the metadata's duration, or else the time of the last tag.
  double duration() const;

  // The time (ms) a seek to `time` lands on: the last video key frame at or
  // before it; `time` itself when the file has no video.
  uint32_t seekTime(uint32_t time) const;
  // The picture shown at `time` (ms); null before the first video frame.
  const QImage& pictureAt(uint32_t time);
  uint64_t pictureSerial() const { return playback_ ? playback_->serial() : 0; }

 private:
  FlvPlayback() = default;
  int frameIndexAt(uint32_t time) const;

  std::shared_ptr<const std::vector<uint8_t>> bytes_;
  std::unique_ptr<FlvFile> file_;
  std::unique_ptr<VideoPlayback> playback_;  // null without video
  QImage none_;
};

}  // namespace video
