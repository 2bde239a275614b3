#pragma once
// The film's sounds as scripts reach them (Sound objects): exported sounds
// started in a clip's group or the film's, the volume and balance of a clip
// or of everything, and the end of a voice told to the object that started it.
#include <map>
#include <memory>

#include "flash/avm1/Runtime.h"
#include "flash/avm1/SoundHost.h"
#include "flash/sound/FilmSound.h"
#include "flash/swf/Film.h"

namespace movie {

class MovieSound final : public avm1::SoundHost {
 public:
  // Both must outlive this.
  MovieSound(const swf::Film& film, sound::FilmSound& sound) : film_(film), sound_(sound) {}

  int soundNamed(std::string_view name) override;
  uint64_t startSound(int soundId, double offsetSeconds, int loops, avm1::StageClip* clip) override;
  void stopSounds(avm1::StageClip* clip, int soundId) override;
  void stopVoice(uint64_t voice) override;
  avm1::SoundTransformPercent transform(avm1::StageClip* clip) override;
  void setTransform(avm1::StageClip* clip, const avm1::SoundTransformPercent& transform) override;
  void setVoiceTransform(uint64_t voice, const avm1::SoundTransformPercent& transform) override;
  double durationMs(int soundId) override;
  double positionMs(uint64_t voice) override;
  avm1::LoadedSound loadSound(std::string_view file) override;

  // Calls onSoundComplete of the Sound objects whose voices came to their
  // end since the last call, and forgets voices that were stopped.
  void reportEnded(avm1::Runtime& runtime);

 private:
  const swf::Film& film_;
  sound::FilmSound& sound_;
  // Sounds loaded from files, by id (above the film's own ids); only the
  // newest few are kept, so a film loading in a loop holds no more.
  std::map<int, std::shared_ptr<const sound::DecodedSound>> loaded_;
  int nextLoadedId_ = kFirstLoadedId;
  static constexpr int kFirstLoadedId = 0x10000;
  static constexpr size_t kMostLoaded = 8;
};

}  // namespace movie
