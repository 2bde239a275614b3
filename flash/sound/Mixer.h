#pragma once
// Mixes the voices playing into 16-bit stereo at the output's rate. Pull
// model: the output asks for as many frames as it wants and the mixer
// advances that far; nothing here knows of time or of audio devices.
//
// A voice is an event sound (decoded once, played with its sound info: in
// and out points, loops, envelope) or a stream sound (fed block by block as
// its timeline runs). Voices belong to a group, the clip that started them,
// so that a clip's sounds stop with it.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "flash/swf/SoundTags.h"

namespace sound {

constexpr uint32_t kOutputRate = 44100;

// An event sound's samples, decoded once and shared by its voices.
struct DecodedSound {
  uint32_t rate = kOutputRate;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved when stereo
  size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// How much of each input channel goes to each output channel (0..1), as
// Sound.setTransform gives it, and a volume over both.
struct VoiceTransform {
  double leftToLeft = 1, leftToRight = 0, rightToRight = 1, rightToLeft = 0;
  double volume = 1;
  bool operator==(const VoiceTransform&) const = default;
};

using VoiceId = uint64_t;  // 0 is no voice
using VoiceGroup = const void*;

class Mixer {
 public:
  explicit Mixer(uint32_t outputRate = kOutputRate, size_t maxVoices = 32);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Starts an event sound; 0 when refused (no samples, or as many voices as
  // allowed are playing). `soundId` names the sound for stop and
  // no-multiple; a StartSound with the stop flag should call stopSound.
  VoiceId startEvent(std::shared_ptr<const DecodedSound> sound, const swf::SoundInfo& info, uint16_t soundId,
                     VoiceGroup group);
  // Starts a stream sound of this shape, fed with feedStream; 0 when refused.
  VoiceId startStream(uint32_t rate, int channels, VoiceGroup group);
  // More samples for a stream voice, interleaved as it was started.
  void feedStream(VoiceId voice, std::span<const int16_t> samples);
  // The stream has no more blocks: the voice ends once what it holds is played.
  void endStream(VoiceId voice);

  void stop(VoiceId voice);
  void stopSound(uint16_t soundId);
  // Stops the group's voices (only those of `soundId` when it is not 0).
  void stopGroup(VoiceGroup group, uint16_t soundId = 0);
  void stopAll();
  bool isPlaying(VoiceId voice) const;
  bool isSoundPlaying(uint16_t soundId) const;
  size_t voiceCount() const { return voices_.size(); }
  // Whether mixing now would give anything: an event voice, or a stream
  // with samples waiting (a stream whose timeline stopped waits silently).
  bool audible() const;

  void setTransform(VoiceId voice, const VoiceTransform& transform);
  // The group's transform, for its voices now and those it starts later.
  void setGroupTransform(VoiceGroup group, const VoiceTransform& transform);
  VoiceTransform groupTransform(VoiceGroup group) const;
  // The group's clip is gone: its transform is dropped, and its voices play
  // on as they are, in no group (a later clip may live at the same address).
  void forgetGroup(VoiceGroup group);
  // Applies over every voice's own transform (a Sound made without a clip).
  void setGlobalTransform(const VoiceTransform& transform) { global_ = transform; }
  const VoiceTransform& globalTransform() const { return global_; }
  // Applies to everything mixed (the player's volume; 0 mutes).
  void setMasterVolume(double volume) { masterVolume_ = volume; }
  // The rate mix() fills at (the output device's).
  void setOutputRate(uint32_t rate) { outputRate_ = rate ? rate : kOutputRate; }
  uint32_t outputRate() const { return outputRate_; }

  // Output frames a voice has produced; for a stream, how far it has played.
  uint64_t framesPlayed(VoiceId voice) const;
  // Samples (at the voice's own rate) a stream voice holds, not yet played.
  size_t streamFramesQueued(VoiceId voice) const;

  // Fills `out` (interleaved stereo, so out.size() / 2 frames) with the mix.
  void mix(std::span<int16_t> out);

  // Event voices that reached their end since the last call, oldest first.
  std::vector<VoiceId> takeFinished();

 private:
  struct Voice;
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  bool mixVoice(Voice& voice, size_t frames);  // false once the voice ended

  uint32_t outputRate_;
  size_t maxVoices_;
  double masterVolume_ = 1;
  VoiceTransform global_;
  std::vector<std::pair<VoiceGroup, VoiceTransform>> groupTransforms_;
  VoiceId nextId_ = 1;
  std::vector<std::unique_ptr<Voice>> voices_;
  std::vector<float> accumulator_;
  std::vector<VoiceId> finished_;
};

// The gain of an envelope at `position` (samples at 44.1 kHz): linear
// between its points, the first point's before it, the last's after. An
// empty envelope gives full volume. `left` picks the channel.
double EnvelopeGain(const std::vector<swf::EnvelopePoint>& envelope, double position, bool left);

}  // namespace sound
