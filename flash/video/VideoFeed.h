#pragma once
// What a NetStream gives the Video objects it is attached to: the FLV file it
// plays and how far it has played. The stream writes it; the stage and the
// renderer read it, each through its own shared pointer.
#include <cstdint>
#include <memory>
#include <vector>

namespace video {

struct VideoFeed {
  std::shared_ptr<const std::vector<uint8_t>> file;  // null while nothing is loaded
  uint32_t timeMs = 0;
  // The video's size as the file's metadata gives it; 0 when unknown.
  int width = 0;
  int height = 0;
};

}  // namespace video
