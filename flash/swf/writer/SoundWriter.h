#pragma once
// Writes the sound tags for test films, and makes samples to put in them.
//
//   SwfWriter film;
//   const auto tone = SineWave(44100, 440.0, 44100, 0.5);
//   DefineSound(film, 1, {swf::SoundFormat::PcmLittle, 44100, true, false},
//                            PcmBytes(tone), tone.size());
//   StartSound(film, 1).showFrame();
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "flash/swf/SoundTags.h"
#include "flash/swf/writer/SwfWriter.h"

namespace swf::writer {

// The format, rate, size and channel bits as one byte (DefineSound's and the stream head's).
uint8_t SoundShapeByte(const swf::SoundShape& shape);
void WriteSoundInfo(BitWriter& out, const swf::SoundInfo& info);

TagWriter& DefineSound(TagWriter& film, uint16_t id, const swf::SoundShape& shape, std::span<const uint8_t> data,
                       uint32_t sampleCount);
TagWriter& StartSound(TagWriter& film, uint16_t id, const swf::SoundInfo& info = {});
TagWriter& StartSound2(TagWriter& film, const std::string& className, const swf::SoundInfo& info = {});
// Sounds for the four transitions in DefineButtonSound's order; nullopt writes id 0.
TagWriter& DefineButtonSound(TagWriter& film, uint16_t buttonId,
                             const std::array<std::optional<swf::StartSoundTag>, 4>& sounds);
// SoundStreamHead2 (or SoundStreamHead when `version` is 1).
TagWriter& SoundStreamHead(TagWriter& film, const swf::SoundShape& stream, uint16_t samplesPerBlock,
                           int16_t latencySeek = 0, int version = 2);
TagWriter& SoundStreamBlock(TagWriter& film, std::span<const uint8_t> data);

// A tone: `count` samples at `rate` of a sine of `frequency` Hz at `amplitude` (0..1).
std::vector<int16_t> SineWave(uint32_t rate, double frequency, size_t count, double amplitude);
// 16-bit little-endian PCM bytes.
std::vector<uint8_t> PcmBytes(std::span<const int16_t> samples);

}  // namespace swf::writer
