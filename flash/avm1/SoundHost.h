#pragma once
// What the Sound objects of scripts ask of the player's sound. Sounds are
// the film's DefineSounds, found by the name ExportAssets gave them; a
// Sound made for a clip speaks for the sounds of that clip, one made
// without a clip for every sound of the film.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace avm1 {

class StageClip;

// Percentages, as scripts give them: how much of each input channel goes to
// each output channel, and the volume.
struct SoundTransformPercent {
  double leftToLeft = 100, leftToRight = 0, rightToRight = 100, rightToLeft = 0;
  double volume = 100;
};

// An MP3 file a script loaded: the id its sound is started by (0 when the
// file gives no sound) and the text frames of its tags, in the file's order.
struct LoadedSound {
  int id = 0;
  std::vector<std::pair<std::string, std::string>> tags;
};

class SoundHost {
 public:
  virtual ~SoundHost() = default;
  // The id of the sound exported under `name`; 0 when there is none.
  virtual int soundNamed(std::string_view name) = 0;
  // Starts a sound `offsetSeconds` into it, played `loops` times; the
  // voice, or 0 when it did not start.
  virtual uint64_t startSound(int soundId, double offsetSeconds, int loops, StageClip* clip) = 0;
  // Stops the clip's sounds (every sound when `clip` is null), only those
  // of `soundId` when it is not 0.
  virtual void stopSounds(StageClip* clip, int soundId) = 0;
  // Stops one voice (a NetStream's sound, which pauses and seeks).
  virtual void stopVoice(uint64_t /*voice*/) {}
  virtual SoundTransformPercent transform(StageClip* clip) = 0;
  virtual void setTransform(StageClip* clip, const SoundTransformPercent& transform) = 0;
  // The transform of one voice alone (a loaded sound's, which its Sound
  // object sets).
  virtual void setVoiceTransform(uint64_t voice, const SoundTransformPercent& transform) = 0;
  // Milliseconds: how long the sound is, and how far a voice has played.
  virtual double durationMs(int soundId) = 0;
  virtual double positionMs(uint64_t voice) = 0;
  // Reads an MP3 file loaded by Sound.loadSound; its id then works as a
  // DefineSound's does with startSound, stopSounds and durationMs.
  virtual LoadedSound loadSound(std::string_view file) = 0;
};

}  // namespace avm1
