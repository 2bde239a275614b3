/*
 * Builds a whole WAV file in memory: a 44-byte RIFF header with one 16-bit PCM fmt chunk, then the
 * data chunk of samples, all little-endian.
 */
#include "flash/sound/WavFile.h"

namespace sound {

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<uint16_t>(value >> 16));
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  // Only the four characters are written; the array's terminating zero is left out.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WavBytes(uint32_t rate, int channels, std::span<const int16_t> samples) {
  constexpr uint32_t kHeaderBytes = 44;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  const auto blockAlign = static_cast<uint16_t>(channels * 2);
  std::vector<uint8_t> out;
  out.reserve(kHeaderBytes + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size counts everything after its own tag and size: 1000 samples give 2000 data bytes
  // and 2036 here.
  Put32(out, kHeaderBytes - 8 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, rate);
  // Bytes a second: 44100 Hz stereo has blockAlign 4 and gives 176400.
  Put32(out, rate * blockAlign);
  Put16(out, blockAlign);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (const int16_t sample : samples) Put16(out, static_cast<uint16_t>(sample));
  return out;
}

}  // namespace sound
