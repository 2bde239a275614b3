#pragma once
// The sounds of one film as its timelines play: event sounds started by
// frames and buttons, and each timeline's stream sound. The host pulls the
// mix with mix() at its output's pace.
//
// A stream follows its timeline: a frame that is not the one after the last
// (a goto, or the loop back to the first frame) starts it again from that
// frame's block; a timeline that is stopped plays none of it; it stops when
// its clip goes. So that the sound can lead (the host runs frames by the
// sound heard), a stream reads its blocks up to a few frames ahead of its
// timeline: as many as the output holds before it is heard.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

#include "flash/sound/Mixer.h"
#include "flash/sound/SoundDecoder.h"
#include "flash/swf/ButtonDefinitions.h"
#include "flash/swf/Film.h"

namespace sound {

class FilmSound {
 public:
  // `film` must outlive this.
  explicit FilmSound(const swf::Film& film, uint32_t outputRate = kOutputRate);
  ~FilmSound();
  FilmSound(const FilmSound&) = delete;
  FilmSound& operator=(const FilmSound&) = delete;

  // Mixes the next out.size() / 2 frames (see Mixer::mix), streams read
  // ahead as far as they may.
  void mix(std::span<int16_t> out);
  // How many frames past the last one entered a stream may read (0: only the
  // frames entered, as when the mix is taken after each frame).
  void setReadAhead(int frames) { readAhead_ = frames; }

  Mixer& mixer() { return mixer_; }
  const Mixer& mixer() const { return mixer_; }

  // A timeline (`group`, playing `timeline`) entered `frame`: its event
  // sounds start and its stream goes on. `jumped` when the frame does not
  // follow the last one entered; `playing` whether the timeline plays on.
  void frameEntered(VoiceGroup group, const swf::FrameList& timeline, int frame, bool jumped, bool playing);
  // Starts (or, with the stop flag, stops) an event sound as a StartSound
  // or a button does; the voice, or 0 when none started.
  VoiceId startSound(const swf::StartSoundTag& tag, VoiceGroup group);
  // Starts a sound that is not the film's (a file a script loaded).
  VoiceId startDecoded(std::shared_ptr<const DecodedSound> sound, const swf::SoundInfo& info, VoiceGroup group);
  // A timeline standing at `frame` starts to play: its stream starts there
  // unless it is playing already.
  void resumeStream(VoiceGroup group, const swf::FrameList& timeline, int frame);
  // A button made a transition (a swf::ButtonCondition bit): the sound
  // DefineButtonSound gave it plays.
  void buttonTransition(const swf::ButtonDefinition& button, uint16_t condition, VoiceGroup group);
  // The clip went: its stream stops (its event sounds play out).
  void clipGone(VoiceGroup group);
  // StopSounds: every voice stops.
  void stopAll();

  // While quiet nothing starts (frame stepping by the user plays no sound).
  void setQuiet(bool quiet) { quiet_ = quiet; }
  bool quiet() const { return quiet_; }

  // Whether any timeline's stream has samples to play (the clock follows it then).
  bool streamPlaying() const;

  // The decoded samples of a DefineSound, decoded on first use; null when
  // the film has no such sound or it cannot be decoded.
  std::shared_ptr<const DecodedSound> decoded(uint16_t soundId);

 private:
  struct Stream {
    VoiceId voice = 0;
    std::unique_ptr<SoundDecoder> decoder;
    const swf::FrameList* timeline = nullptr;
    int lastEntered = -1;  // the timeline's frame
    int nextBlock = 0;     // the frame whose block is decoded next
  };
  void feedStream(VoiceGroup group, const swf::FrameList& timeline, int frame, bool jumped);
  // Decodes the stream's next block into its voice; false at the timeline's end.
  bool feedNextBlock(Stream& stream);

  const swf::Film& film_;
  Mixer mixer_;
  bool quiet_ = false;
  int readAhead_ = 0;
  std::unordered_map<VoiceGroup, Stream> streams_;
  std::map<uint16_t, std::shared_ptr<const DecodedSound>> decoded_;
  std::vector<int16_t> scratch_;
};

}  // namespace sound
