#pragma once
// Writes the video tags for test films: a stream's definition and its frames
// (the compressed frame bytes are the caller's, often made by an encoder).
#include <cstdint>
#include <span>

#include "flash/swf/writer/SwfWriter.h"

namespace swf::writer {

struct VideoStreamHeader {
  uint16_t frameCount = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint8_t deblocking = 0;  // 3 bits
  bool smoothing = false;
  uint8_t codecId = 2;  // 2 H.263, 3 screen video, 4 VP6, 5 VP6 with alpha, 6 screen video 2
};

TagWriter& DefineVideoStream(TagWriter& tags, uint16_t characterId, const VideoStreamHeader& header);
TagWriter& VideoFrame(TagWriter& tags, uint16_t streamId, uint16_t frameNumber, std::span<const uint8_t> data);

}  // namespace swf::writer
