#pragma once
// An MP3 file as scripts load it (Sound.loadSound): its first frame's
// header says the rate and channels, and the whole file is decoded at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "flash/sound/Mixer.h"

namespace sound {

struct Mp3Shape {
  uint32_t rate = 0;
  int channels = 0;
};

// The shape of the first MPEG audio frame in `file` past its ID3v2 tag;
// nothing when no frame header is found near the start.
std::optional<Mp3Shape> FindMp3Shape(std::span<const uint8_t> file);

// The file decoded (cut at three minutes of stereo, as event sounds are);
// null when it is no MP3 or gives no samples.
std::shared_ptr<const DecodedSound> DecodeMp3File(std::span<const uint8_t> file);

}  // namespace sound
