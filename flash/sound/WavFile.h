#pragma once
// The bytes of a WAV file holding 16-bit samples (RIFF, PCM).
#include <cstdint>
#include <span>
#include <vector>

namespace sound {

std::vector<uint8_t> WavBytes(uint32_t rate, int channels, std::span<const int16_t> samples);

}  // namespace sound
