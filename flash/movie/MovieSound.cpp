#include "flash/movie/MovieSound.h"

#include <algorithm>

#include "flash/movie/Clip.h"

namespace movie {

namespace {

// The voices of a clip are grouped by the clip (see Clip::playFrameSounds).
sound::VoiceGroup GroupOf(avm1::StageClip* clip) { return clip ? static_cast<const Clip*>(clip) : nullptr; }

avm1::SoundTransformPercent Percent(const sound::VoiceTransform& t) {
  return {t.leftToLeft * 100, t.leftToRight * 100, t.rightToRight * 100, t.rightToLeft * 100, t.volume * 100};
}

sound::VoiceTransform Fraction(const avm1::SoundTransformPercent& t) {
  return {t.leftToLeft / 100, t.leftToRight / 100, t.rightToRight / 100, t.rightToLeft / 100, t.volume / 100};
}

}  // namespace

int MovieSound::soundNamed(std::string_view name) {
  const auto id = film_.exportedCharacter(name);
  return id && film_.dictionary.sound(*id) ? *id : 0;
}

uint64_t MovieSound::startSound(int soundId, double offsetSeconds, int loops, avm1::StageClip* clip) {
  if (soundId <= 0 || soundId > UINT16_MAX) return 0;
  constexpr double kPointRate = 44100;  // in points count samples at this rate
  swf::StartSoundTag tag;
  tag.soundId = static_cast<uint16_t>(soundId);
  if (offsetSeconds > 0) tag.info.inPoint = static_cast<uint32_t>(std::min(offsetSeconds * kPointRate, 4e9));
  tag.info.loops = static_cast<uint16_t>(std::clamp(loops, 1, 65535));
  return sound_.startSound(tag, GroupOf(clip));
}

void MovieSound::stopSounds(avm1::StageClip* clip, int soundId) {
  const auto only = static_cast<uint16_t>(std::clamp(soundId, 0, 65535));
  if (clip) {
    sound_.mixer().stopGroup(GroupOf(clip), only);
  } else if (only) {
    sound_.mixer().stopSound(only);
  } else {
    sound_.stopAll();
  }
}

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

double MovieSound::durationMs(int soundId) {
  if (soundId <= 0 || soundId > UINT16_MAX) return 0;
  const auto decoded = sound_.decoded(static_cast<uint16_t>(soundId));
  return decoded && decoded->rate ? 1000.0 * static_cast<double>(decoded->frames()) / decoded->rate : 0;
}

double MovieSound::positionMs(uint64_t voice) {
  return 1000.0 * static_cast<double>(sound_.mixer().framesPlayed(voice)) / sound_.mixer().outputRate();
}

void MovieSound::reportEnded(avm1::Runtime& runtime) {
  auto& playing = runtime.player().soundsPlaying;
  const std::vector<sound::VoiceId> ended = sound_.mixer().takeFinished();
  std::vector<avm1::Object*> told;
  std::erase_if(playing, [&](const auto& entry) {
    if (std::find(ended.begin(), ended.end(), entry.first) != ended.end()) {
      told.push_back(entry.second);
      return true;
    }
    return !sound_.mixer().isPlaying(entry.first);
  });
  for (avm1::Object* object : told) runtime.callMethod(object, "onSoundComplete", {});
}

}  // namespace movie
