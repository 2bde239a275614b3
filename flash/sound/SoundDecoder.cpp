/*
 * Chooses the decoder for a sound's format and strips the fields MP3 puts before its frames.
 * MakeDecoder sends both PCM formats to PcmDecoder and the compressed ones to AvDecoder with a
 * codec, rate and channel count; a format without a case gives null.
 */
#include "flash/sound/SoundDecoder.h"

#include "flash/sound/AvDecoder.h"
#include "flash/sound/PcmDecoder.h"

namespace sound {

std::unique_ptr<SoundDecoder> MakeDecoder(const swf::SoundShape& shape) {
  // Only the compressed formats other than Nellymoser, and PCM, take their channel count from the
  // stereo flag.
  const int channels = shape.stereo ? 2 : 1;
  switch (shape.format) {
    case swf::SoundFormat::PcmNative:
    case swf::SoundFormat::PcmLittle:
      return std::make_unique<PcmDecoder>(shape.rate, channels, shape.sixteenBit);
    case swf::SoundFormat::Adpcm:
      return AvDecoder::open(AvDecoder::Codec::Adpcm, shape.rate, channels);
    case swf::SoundFormat::Mp3:
      return AvDecoder::open(AvDecoder::Codec::Mp3, shape.rate, channels);
    // Nellymoser is mono; two of its forms have a fixed rate whatever the rate field says.
    case swf::SoundFormat::Nellymoser16k:
      return AvDecoder::open(AvDecoder::Codec::Nellymoser, 16000, 1);
    case swf::SoundFormat::Nellymoser8k:
      return AvDecoder::open(AvDecoder::Codec::Nellymoser, 8000, 1);
    case swf::SoundFormat::Nellymoser:
      return AvDecoder::open(AvDecoder::Codec::Nellymoser, shape.rate, 1);
    default:
      return nullptr;
  }
}

std::span<const uint8_t> EventSoundSamples(swf::SoundFormat format, std::span<const uint8_t> data) {
  constexpr size_t kSeekBytes = 2;
  if (format != swf::SoundFormat::Mp3) return data;
  // MP3 data of 2 bytes or fewer has nothing after the seek field and yields an empty span; other
  // formats pass through untouched.
  return data.size() > kSeekBytes ? data.subspan(kSeekBytes) : std::span<const uint8_t>{};
}

std::span<const uint8_t> StreamBlockSamples(swf::SoundFormat format, std::span<const uint8_t> block) {
  constexpr size_t kCountAndSeekBytes = 4;
  if (format != swf::SoundFormat::Mp3) return block;
  // The same rule with 4 bytes: a 4-byte MP3 block yields empty, and a 10-byte one its last 6.
  return block.size() > kCountAndSeekBytes ? block.subspan(kCountAndSeekBytes) : std::span<const uint8_t>{};
}

}  // namespace sound
