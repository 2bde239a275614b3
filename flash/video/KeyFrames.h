#pragma once
// Tells from a compressed frame's own header whether it can be decoded
// without the frames before it. Seeking decodes forward from such a frame.
#include <cstdint>
#include <span>

#include "flash/swf/VideoDefinitions.h"

namespace video {

// False for anything that cannot be read as a whole key frame of `codec`
// (empty, cut short, or an unknown codec).
bool IsKeyFrame(swf::VideoCodec codec, std::span<const uint8_t> data);

}  // namespace video
