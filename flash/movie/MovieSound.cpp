/*
 * Carries out the Sound-object calls that scripts make by passing them to the film's sound player
 * and its mixer. Voices started for a clip are grouped by that clip, so stopping or transforming a
 * clip reaches only its voices, while a null clip means the whole film. Ids from 1 to 65535 name
 * the film's own sounds, and ids from kFirstLoadedId up name MP3 files decoded by loadSound.
 * Transforms pass between the scripts' percentages and the mixer's fractions.
 */
#include "flash/movie/MovieSound.h"

#include <algorithm>

#include "flash/movie/Clip.h"
#include "flash/sound/Id3Tags.h"
#include "flash/sound/Mp3File.h"

namespace movie {

namespace {

// The voices of a clip are grouped by the clip (see Clip::playFrameSounds).
sound::VoiceGroup GroupOf(avm1::StageClip* clip) { return clip ? static_cast<const Clip*>(clip) : nullptr; }

// Mixer fractions become script percentages, so a volume of 0.5 becomes 50; Fraction below does
// the reverse.
avm1::SoundTransformPercent Percent(const sound::VoiceTransform& t) {
  return {t.leftToLeft * 100, t.leftToRight * 100, t.rightToRight * 100, t.rightToLeft * 100, t.volume * 100};
}

sound::VoiceTransform Fraction(const avm1::SoundTransformPercent& t) {
  return {t.leftToLeft / 100, t.leftToRight / 100, t.rightToRight / 100, t.rightToLeft / 100, t.volume / 100};
}

}  // namespace

int MovieSound::soundNamed(std::string_view name) {
  const auto id = film_.exportedCharacter(name);
  // Returns 0 when the name is not exported or the exported character is not a sound.
  return id && film_.dictionary.sound(*id) ? *id : 0;
}

uint64_t MovieSound::startSound(int soundId, double offsetSeconds, int loops, avm1::StageClip* clip) {
  constexpr double kPointRate = 44100;  // in points count samples at this rate
  swf::StartSoundTag tag;
  // The offset in seconds becomes a sample in-point at 44100 per second, so 1.5 s gives 66150. It
  // is capped at 4e9 so the uint32 cast stays in range.
  if (offsetSeconds > 0) tag.info.inPoint = static_cast<uint32_t>(std::min(offsetSeconds * kPointRate, 4e9));
  // Zero or negative loop counts play the sound once.
  tag.info.loops = static_cast<uint16_t>(std::clamp(loops, 1, 65535));
  // Loaded ids lie above the 16-bit range, so they are looked up before the film's own ids are
  // checked.
  if (const auto it = loaded_.find(soundId); it != loaded_.end()) {
    return sound_.startDecoded(it->second, tag.info, GroupOf(clip));
  }
  // Ids outside the film's 16-bit range start nothing and return voice 0.
  if (soundId <= 0 || soundId > UINT16_MAX) return 0;
  tag.soundId = static_cast<uint16_t>(soundId);
  return sound_.startSound(tag, GroupOf(clip));
}

void MovieSound::stopSounds(avm1::StageClip* clip, int soundId) {
  // A soundId of 0 stops every sound in the chosen scope.
  const auto only = static_cast<uint16_t>(std::clamp(soundId, 0, 65535));
  if (clip) {
    sound_.mixer().stopGroup(GroupOf(clip), only);
  } else if (only) {
    sound_.mixer().stopSound(only);
  } else {
    sound_.stopAll();
  }
}

void MovieSound::stopVoice(uint64_t voice) { sound_.mixer().stop(voice); }

avm1::SoundTransformPercent MovieSound::transform(avm1::StageClip* clip) {
  const sound::Mixer& mixer = sound_.mixer();
  return Percent(clip ? mixer.groupTransform(GroupOf(clip)) : mixer.globalTransform());
}

void MovieSound::setTransform(avm1::StageClip* clip, const avm1::SoundTransformPercent& transform) {
  if (clip) {
    sound_.mixer().setGroupTransform(GroupOf(clip), Fraction(transform));
  } else {
    sound_.mixer().setGlobalTransform(Fraction(transform));
  }
}

void MovieSound::setVoiceTransform(uint64_t voice, const avm1::SoundTransformPercent& transform) {
  sound_.mixer().setTransform(voice, Fraction(transform));
}

double MovieSound::durationMs(int soundId) {
  std::shared_ptr<const sound::DecodedSound> decoded;
  if (const auto it = loaded_.find(soundId); it != loaded_.end()) {
    decoded = it->second;
  } else if (soundId > 0 && soundId <= UINT16_MAX) {
    decoded = sound_.decoded(static_cast<uint16_t>(soundId));
  }
  // For example, 22050 frames at 44100 Hz gives 500 ms. An unknown sound or a zero rate gives 0.
  return decoded && decoded->rate ? 1000.0 * static_cast<double>(decoded->frames()) / decoded->rate : 0;
}

double MovieSound::positionMs(uint64_t voice) {
  return 1000.0 * static_cast<double>(sound_.mixer().framesPlayed(voice)) / sound_.mixer().outputRate();
}

avm1::LoadedSound MovieSound::loadSound(std::string_view file) {
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.data()), file.size());
  avm1::LoadedSound loaded;
  for (sound::Id3Frame& frame : sound::ReadId3Tags(bytes)) loaded.tags.emplace_back(frame.id, std::move(frame.text));
  auto decoded = sound::DecodeMp3File(bytes);
  if (!decoded) return loaded;
  // Ids only grow, so the smallest key is the oldest load, and that one is dropped first.
  if (loaded_.size() >= kMostLoaded) loaded_.erase(loaded_.begin());
  // Ids are not given twice in a run: a forgotten sound's id starts nothing.
  if (nextLoadedId_ == INT32_MAX) return loaded;
  loaded.id = nextLoadedId_++;
  loaded_.emplace(loaded.id, std::move(decoded));
  return loaded;
}

void MovieSound::reportEnded(avm1::Runtime& runtime) {
  auto& playing = runtime.player().soundsPlaying;
  const std::vector<sound::VoiceId> ended = sound_.mixer().takeFinished();
  std::vector<avm1::Object*> told;
  // Voices that ended are removed and their objects are kept to be told. Voices that are no longer
  // playing without ending, because they were stopped, are removed silently.
  std::erase_if(playing, [&](const auto& entry) {
    if (std::find(ended.begin(), ended.end(), entry.first) != ended.end()) {
      told.push_back(entry.second);
      return true;
    }
    return !sound_.mixer().isPlaying(entry.first);
  });
  // Handlers run only after the erase, so a handler that starts a new sound cannot change
  // soundsPlaying while it is being walked.
  for (avm1::Object* object : told) runtime.callMethod(object, "onSoundComplete", {});
}

}  // namespace movie
