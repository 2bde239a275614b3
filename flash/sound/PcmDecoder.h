#pragma once
// Uncompressed samples: 8-bit (unsigned, centred on 128) or 16-bit
// little-endian, mono or interleaved stereo.
#include "flash/sound/SoundDecoder.h"

namespace sound {

class PcmDecoder final : public SoundDecoder {
 public:
  PcmDecoder(uint32_t rate, int channels, bool sixteenBit) : SoundDecoder(rate, channels), sixteenBit_(sixteenBit) {}

  void decode(std::span<const uint8_t> data, std::vector<int16_t>& out) override;

 private:
  bool sixteenBit_;
  // A byte left over from a block that ended inside a 16-bit sample.
  int pendingByte_ = -1;
};

}  // namespace sound
