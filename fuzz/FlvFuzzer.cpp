// libFuzzer entry: any bytes as the FLV file a NetStream plays: its tags and
// script data read, and its video shown at a few times, forward and back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "flash/video/FlvPlayback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
  auto playback = video::FlvPlayback::open(bytes);
  if (!playback) return 0;
  const double duration = playback->duration();
  const auto end = static_cast<uint32_t>(duration >= 0 && duration < 1e6 ? duration * 1000 : 0);
  for (const uint32_t time : {0u, end / 2, end, 100u, playback->seekTime(end), 0xFFFFFFFFu}) {
    const QImage& picture = playback->pictureAt(time);
    // Decoders are held to 4096 x 4096 pixels' worth of picture, in any shape.
    if (int64_t(picture.width()) * picture.height() > int64_t(4096) * 4096) __builtin_trap();
  }
  return 0;
}
