#pragma once
// Sound as the film stores it: the shape of the samples, how a sound is
// started (the sound info), and the stream sound that runs with a timeline.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swf {

// The codes of the format field; codes not listed are kept as they are.
enum class SoundFormat : uint8_t {
  PcmNative = 0,  // uncompressed, in the byte order of the machine that made it (little-endian in practice)
  Adpcm = 1,
  Mp3 = 2,
  PcmLittle = 3,
  Nellymoser16k = 4,
  Nellymoser8k = 5,
  Nellymoser = 6,
  Speex = 11,
};

struct SoundShape {
  SoundFormat format = SoundFormat::PcmNative;
  uint32_t rate = 5512;  // samples a second: 5512, 11025, 22050 or 44100
  bool sixteenBit = true;
  bool stereo = false;
  bool operator==(const SoundShape&) const = default;
};

// The two bits of a rate field, in samples a second.
uint32_t SoundRate(unsigned code);

// One point of a volume envelope: at `position` (in samples at 44.1 kHz from
// the sound's start) the channels play at `left` and `right` of 32768.
struct EnvelopePoint {
  uint32_t position = 0;
  uint16_t left = 32768;
  uint16_t right = 32768;
  bool operator==(const EnvelopePoint&) const = default;
};

// How a StartSound, a button or a script starts a sound.
struct SoundInfo {
  bool stop = false;        // stops the sound's voices instead of starting one
  bool noMultiple = false;  // starts only if the sound is not playing already
  std::optional<uint32_t> inPoint;   // samples at 44.1 kHz skipped at the start
  std::optional<uint32_t> outPoint;  // samples at 44.1 kHz after which it ends
  uint16_t loops = 1;                // times played; 0 reads as 1
  std::vector<EnvelopePoint> envelope;
  bool operator==(const SoundInfo&) const = default;
};

// StartSound names the sound by id; StartSound2 by a class name, which
// films played here cannot resolve (it belongs to the later script engine).
struct StartSoundTag {
  uint16_t soundId = 0;
  std::string className;
  SoundInfo info;
  bool operator==(const StartSoundTag&) const = default;
};

// SoundStreamHead and SoundStreamHead2: the shape of the stream blocks that
// follow in the same timeline, one per frame.
struct SoundStreamHeadTag {
  SoundShape playback;  // what the film suggests for output (advisory)
  SoundShape stream;    // what the blocks hold
  uint16_t samplesPerBlock = 0;
  int16_t latencySeek = 0;  // MP3 only
  bool operator==(const SoundStreamHeadTag&) const = default;
};

// The samples of one frame of a stream sound, as stored (MP3 blocks begin
// with their sample count and seek).
using StreamBlockData = std::shared_ptr<const std::vector<uint8_t>>;

}  // namespace swf
