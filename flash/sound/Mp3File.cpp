#include "flash/sound/Mp3File.h"

#include <algorithm>

#include "flash/sound/Id3Tags.h"
#include "flash/sound/SoundDecoder.h"

namespace sound {

namespace {

// How far into the file (past its tag) the first frame is looked for.
constexpr size_t kSearchBytes = 64 * 1024;
// As for event sounds: three minutes of stereo at 44.1 kHz at the most.
constexpr size_t kMostSamples = size_t{44100} * 2 * 180;
constexpr size_t kPieceBytes = 64 * 1024;

// The rate of a frame header's fields; 0 for a reserved value.
uint32_t RateOf(int versionBits, int rateIndex) {
  static constexpr uint32_t kMpeg1[] = {44100, 48000, 32000};
  if (rateIndex > 2 || versionBits == 1) return 0;
  switch (versionBits) {
    case 3: return kMpeg1[rateIndex];       // MPEG 1
    case 2: return kMpeg1[rateIndex] / 2;   // MPEG 2
    default: return kMpeg1[rateIndex] / 4;  // MPEG 2.5
  }
}

}  // namespace

std::optional<Mp3Shape> FindMp3Shape(std::span<const uint8_t> file) {
  file = file.subspan(Id3v2TagBytes(file));
  file = file.first(std::min(file.size(), kSearchBytes));
  for (size_t i = 0; i + 4 <= file.size(); ++i) {
    if (file[i] != 0xFF || (file[i + 1] & 0xE0) != 0xE0) continue;
    const int versionBits = file[i + 1] >> 3 & 3;
    const int layerBits = file[i + 1] >> 1 & 3;
    const int bitrateIndex = file[i + 2] >> 4;
    const uint32_t rate = RateOf(versionBits, file[i + 2] >> 2 & 3);
    if (layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rate == 0) continue;
    const int channelMode = file[i + 3] >> 6;
    return Mp3Shape{rate, channelMode == 3 ? 1 : 2};
  }
  return std::nullopt;
}

std::shared_ptr<const DecodedSound> DecodeMp3File(std::span<const uint8_t> file) {
  const std::optional<Mp3Shape> shape = FindMp3Shape(file);
  if (!shape) return nullptr;
  auto decoder = MakeDecoder({swf::SoundFormat::Mp3, shape->rate, true, shape->channels == 2});
  if (!decoder) return nullptr;
  auto sound = std::make_shared<DecodedSound>();
  sound->rate = shape->rate;
  sound->channels = shape->channels;
  const auto data = file.subspan(Id3v2TagBytes(file));
  for (size_t at = 0; at < data.size() && sound->samples.size() < kMostSamples; at += kPieceBytes) {
    decoder->decode(data.subspan(at, std::min(kPieceBytes, data.size() - at)), sound->samples);
  }
  decoder->finish(sound->samples);
  sound->samples.resize(std::min(sound->samples.size(), kMostSamples));
  // A whole number of frames of the channels given.
  sound->samples.resize(sound->samples.size() - sound->samples.size() % static_cast<size_t>(sound->channels));
  sound->samples.shrink_to_fit();
  if (sound->samples.empty()) return nullptr;
  return sound;
}

}  // namespace sound
