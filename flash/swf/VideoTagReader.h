#pragma once
// Reads DefineVideoStream and VideoFrame. The reader's error flag tells
// whether a tag was whole.
#include <memory>
#include <span>

#include "flash/swf/BitReader.h"
#include "flash/swf/VideoDefinitions.h"

namespace swf {

std::shared_ptr<VideoStreamDefinition> ReadDefineVideoStream(BitReader& in);

struct VideoFrameTag {
  uint16_t streamId = 0;
  uint16_t frameNumber = 0;
  std::span<const uint8_t> data;  // the rest of the tag
};
VideoFrameTag ReadVideoFrame(BitReader& in);

}  // namespace swf
