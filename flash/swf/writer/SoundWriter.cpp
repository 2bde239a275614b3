/*
 * Writes sound tags and makes test samples for them. SoundShapeByte packs format, rate, sample
 * size and channels into the one byte that DefineSound and the stream heads share. WriteSoundInfo
 * writes the optional play parameters used by StartSound, StartSound2 and DefineButtonSound.
 * SineWave and PcmBytes produce 16-bit samples and their little-endian bytes for DefineSound or
 * SoundStreamBlock bodies.
 */
#include "flash/swf/writer/SoundWriter.h"

#include <cmath>
#include <numbers>

#include "flash/swf/TagCodes.h"

namespace swf::writer {

namespace {

// Maps a sample rate in Hz to the 2-bit rate code; any other rate, including near misses such as
// 44000, yields 0.
unsigned RateCode(uint32_t rate) {
  switch (rate) {
    case 11025: return 1;
    case 22050: return 2;
    case 44100: return 3;
    default: return 0;
  }
}

}  // namespace

uint8_t SoundShapeByte(const swf::SoundShape& shape) {
  // Format goes in bits 7-4, rate in 3-2, 16-bit in bit 1 and stereo in bit 0; e.g. format 3 at
  // 44100 Hz, 16-bit stereo, gives 0x3F.
  return static_cast<uint8_t>((static_cast<unsigned>(shape.format) << 4) | (RateCode(shape.rate) << 2) |
                              (shape.sixteenBit ? 2u : 0u) | (shape.stereo ? 1u : 0u));
}

void WriteSoundInfo(BitWriter& out, const swf::SoundInfo& info) {
  // Two zero bits, then six flags. The optional fields follow in reverse flag order: in point, out
  // point, loop count, envelope.
  out.ub(0, 2);
  out.flag(info.stop);
  out.flag(info.noMultiple);
  out.flag(!info.envelope.empty());
  // A loop count of 1 is left out; any other count, 0 included, is written.
  out.flag(info.loops != 1);
  out.flag(info.outPoint.has_value());
  out.flag(info.inPoint.has_value());
  if (info.inPoint) out.u32(*info.inPoint);
  if (info.outPoint) out.u32(*info.outPoint);
  if (info.loops != 1) out.u16(info.loops);
  if (!info.envelope.empty()) {
    // The envelope's point count is a single byte.
    out.u8(static_cast<uint8_t>(info.envelope.size()));
    for (const auto& point : info.envelope) {
      out.u32(point.position);
      out.u16(point.left);
      out.u16(point.right);
    }
  }
}

TagWriter& DefineSound(TagWriter& film, uint16_t id, const swf::SoundShape& shape, std::span<const uint8_t> data,
                       uint32_t sampleCount) {
  BitWriter out;
  out.u16(id);
  out.u8(SoundShapeByte(shape));
  out.u32(sampleCount);
  out.bytes(data);
  return film.tag(swf::DefineSound, out.data());
}

TagWriter& StartSound(TagWriter& film, uint16_t id, const swf::SoundInfo& info) {
  BitWriter out;
  out.u16(id);
  WriteSoundInfo(out, info);
  return film.tag(swf::StartSound, out.data());
}

TagWriter& StartSound2(TagWriter& film, const std::string& className, const swf::SoundInfo& info) {
  BitWriter out;
  out.string(className);
  WriteSoundInfo(out, info);
  return film.tag(swf::StartSound2, out.data());
}

TagWriter& DefineButtonSound(TagWriter& film, uint16_t buttonId,
                             const std::array<std::optional<swf::StartSoundTag>, 4>& sounds) {
  BitWriter out;
  out.u16(buttonId);
  for (const auto& sound : sounds) {
    // Each of the four slots writes an id; a present sound is followed by its info, and an empty
    // slot is just id 0.
    out.u16(sound ? sound->soundId : 0);
    if (sound) WriteSoundInfo(out, sound->info);
  }
  return film.tag(swf::DefineButtonSound, out.data());
}

TagWriter& SoundStreamHead(TagWriter& film, const swf::SoundShape& stream, uint16_t samplesPerBlock,
                           int16_t latencySeek, int version) {
  BitWriter out;
  swf::SoundShape playback = stream;
  playback.format = swf::SoundFormat::PcmNative;
  // The first byte holds the playback settings with the format nibble cleared, so only rate, size
  // and channels remain.
  out.u8(SoundShapeByte(playback) & 0x0F);
  out.u8(SoundShapeByte(stream));
  out.u16(samplesPerBlock);
  // The latency seek field is written only for MP3 streams.
  if (stream.format == swf::SoundFormat::Mp3) out.s16(latencySeek);
  return film.tag(version == 1 ? swf::SoundStreamHead : swf::SoundStreamHead2, out.data());
}

TagWriter& SoundStreamBlock(TagWriter& film, std::span<const uint8_t> data) {
  return film.tag(swf::SoundStreamBlock, data);
}

std::vector<int16_t> SineWave(uint32_t rate, double frequency, size_t count, double amplitude) {
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    // The phase grows by 2π·frequency/rate per sample, e.g. about 0.0627 radians for 440 Hz at
    // 44100 Hz.
    const double phase = 2 * std::numbers::pi * frequency * static_cast<double>(i) / rate;
    // Scales to ±32767 times the amplitude, so 0.5 gives peaks of about ±16384.
    samples[i] = static_cast<int16_t>(std::lround(std::sin(phase) * amplitude * 32767));
  }
  return samples;
}

std::vector<uint8_t> PcmBytes(std::span<const int16_t> samples) {
  std::vector<uint8_t> bytes;
  bytes.reserve(samples.size() * 2);
  for (const int16_t sample : samples) {
    bytes.push_back(static_cast<uint8_t>(sample & 0xFF));
    // The high byte comes second. The cast to uint16_t before the shift avoids sign extension, so
    // -1 becomes FF FF.
    bytes.push_back(static_cast<uint8_t>((static_cast<uint16_t>(sample) >> 8) & 0xFF));
  }
  return bytes;
}

}  // namespace swf::writer
