#pragma once
// Turns stored sound into 16-bit samples. A decoder keeps its state from one
// call to the next, so a stream sound is decoded block by block as its frames
// come; an event sound is given all its data at once.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "flash/swf/SoundTags.h"

namespace sound {

class SoundDecoder {
 public:
  virtual ~SoundDecoder() = default;

  // Appends the samples of `data` to `out`, interleaved when there are two
  // channels. Damaged data gives fewer samples (or none), never a fault.
  virtual void decode(std::span<const uint8_t> data, std::vector<int16_t>& out) = 0;
  // The data has all been given: appends whatever the decoder still holds.
  virtual void finish(std::vector<int16_t>& /*out*/) {}

  // What the samples are: samples a second and channels (1 or 2).
  uint32_t rate() const { return rate_; }
  int channels() const { return channels_; }

 protected:
  SoundDecoder(uint32_t rate, int channels) : rate_(rate), channels_(channels) {}

 private:
  uint32_t rate_;
  int channels_;
};

// A decoder for sounds of this shape; null for a format that cannot be
// played (Speex, or a code the format does not define).
std::unique_ptr<SoundDecoder> MakeDecoder(const swf::SoundShape& shape);

// The samples of a DefineSound's data or of a stream block, without the
// fields MP3 puts in front (a seek; a block's sample count and seek).
std::span<const uint8_t> EventSoundSamples(swf::SoundFormat format, std::span<const uint8_t> data);
std::span<const uint8_t> StreamBlockSamples(swf::SoundFormat format, std::span<const uint8_t> block);

}  // namespace sound
