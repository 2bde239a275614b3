/*
 * Voices live in `voices_`, each owned by the mixer and named by an id from `nextId_`, which
 * starts at 1 so that 0 can mean refused. Event voices read a shared decoded sound and stream
 * voices read their own growing `queued` buffer. `mix` runs each voice through `mixVoice` into a
 * float accumulator, then applies the master volume and clamps to 16 bits. Voices that `mixVoice`
 * reports ended are removed and their ids are queued for `takeFinished`. Group transforms are kept
 * apart from the voices so that voices started later in a group take the group's current
 * transform.
 */
#include "flash/sound/Mixer.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

constexpr double kEnvelopeRate = 44100;  // envelope and in/out points count samples at this rate
// An envelope level of 32768 is a gain of 1.
constexpr double kFullEnvelope = 32768;
// A stream voice drops the samples it has played once this many pile up.
constexpr size_t kStreamCompactFrames = 8192;

}  // namespace

// `position` is fractional, and the rate conversion reads between frames.
struct Mixer::Voice {
  VoiceId id = 0;
  uint16_t soundId = 0;
  VoiceGroup group = nullptr;
  bool isStream = false;
  uint32_t rate = kOutputRate;
  int channels = 1;
  VoiceTransform transform;
  // Counts only frames actually written, so a stream waiting for data does not advance it.
  uint64_t framesOut = 0;
  double position = 0;  // in source frames: into the sound, or into `queued` for a stream

  // Event sounds.
  std::shared_ptr<const DecodedSound> sound;
  // `startFrame` and `endFrame` are in source frames, already converted from the 44.1 kHz in and
  // out points.
  double startFrame = 0;
  double endFrame = 0;
  // Plays left, counting the current one; at 1, reaching the end finishes the voice.
  int loopsLeft = 1;
  std::vector<swf::EnvelopePoint> envelope;

  // Stream sounds.
  std::vector<int16_t> queued;
  bool streamEnded = false;

  // For a stream these are interleaved by `channels`; `frames()` drops any trailing half frame.
  const int16_t* samples() const { return isStream ? queued.data() : sound->samples.data(); }
  size_t frames() const {
    return isStream ? queued.size() / static_cast<size_t>(channels) : sound->frames();
  }
};

double EnvelopeGain(const std::vector<swf::EnvelopePoint>& envelope, double position, bool left) {
  if (envelope.empty()) return 1;
  const auto level = [left](const swf::EnvelopePoint& point) { return (left ? point.left : point.right) / kFullEnvelope; };
  if (position <= envelope.front().position) return level(envelope.front());
  for (size_t i = 1; i < envelope.size(); ++i) {
    const swf::EnvelopePoint& before = envelope[i - 1];
    const swf::EnvelopePoint& after = envelope[i];
    if (position > after.position) continue;
    // Points that share a position give the later point's level, which avoids dividing by zero.
    const double span = static_cast<double>(after.position) - before.position;
    if (span <= 0) return level(after);
    // Example: points at 0 (32768) and 1000 (0) give a gain of 0.75 at position 250.
    const double share = (position - before.position) / span;
    return level(before) + (level(after) - level(before)) * share;
  }
  return level(envelope.back());
}

Mixer::Mixer(uint32_t outputRate, size_t maxVoices) : outputRate_(outputRate ? outputRate : kOutputRate), maxVoices_(maxVoices) {}

Mixer::~Mixer() = default;

VoiceId Mixer::startEvent(std::shared_ptr<const DecodedSound> sound, const swf::SoundInfo& info, uint16_t soundId,
                          VoiceGroup group) {
  if (!sound || sound->frames() == 0 || sound->rate == 0 || voices_.size() >= maxVoices_) return 0;
  auto voice = std::make_unique<Voice>();
  // Example: with a 22050 Hz sound, an in point of 44100 becomes source frame 22050.
  const double toSource = sound->rate / kEnvelopeRate;
  voice->startFrame = info.inPoint ? std::min<double>(*info.inPoint * toSource, static_cast<double>(sound->frames())) : 0;
  voice->endFrame = static_cast<double>(sound->frames());
  if (info.outPoint) voice->endFrame = std::min(voice->endFrame, *info.outPoint * toSource);
  // An out point at or before the in point leaves nothing to play, so the voice is refused.
  if (voice->endFrame <= voice->startFrame) return 0;
  voice->id = nextId_++;
  voice->soundId = soundId;
  voice->group = group;
  voice->rate = sound->rate;
  voice->channels = sound->channels;
  voice->position = voice->startFrame;
  voice->loopsLeft = std::max<int>(1, info.loops);
  voice->envelope = info.envelope;
  voice->sound = std::move(sound);
  voice->transform = groupTransform(group);
  const VoiceId id = voice->id;
  voices_.push_back(std::move(voice));
  return id;
}

VoiceId Mixer::startStream(uint32_t rate, int channels, VoiceGroup group) {
  if (rate == 0 || channels < 1 || channels > 2 || voices_.size() >= maxVoices_) return 0;
  auto voice = std::make_unique<Voice>();
  voice->id = nextId_++;
  voice->group = group;
  voice->isStream = true;
  voice->transform = groupTransform(group);
  voice->rate = rate;
  voice->channels = channels;
  const VoiceId id = voice->id;
  voices_.push_back(std::move(voice));
  return id;
}

void Mixer::feedStream(VoiceId id, std::span<const int16_t> samples) {
  Voice* voice = find(id);
  if (!voice || !voice->isStream) return;
  voice->queued.insert(voice->queued.end(), samples.begin(), samples.end());
}

void Mixer::endStream(VoiceId id) {
  if (Voice* voice = find(id)) voice->streamEnded = true;
}

void Mixer::stop(VoiceId id) {
  std::erase_if(voices_, [id](const auto& voice) { return voice->id == id; });
}

void Mixer::stopSound(uint16_t soundId) {
  std::erase_if(voices_, [soundId](const auto& voice) { return !voice->isStream && voice->soundId == soundId; });
}

void Mixer::stopGroup(VoiceGroup group, uint16_t soundId) {
  std::erase_if(voices_, [group, soundId](const auto& voice) {
    return voice->group == group && (soundId == 0 || (!voice->isStream && voice->soundId == soundId));
  });
}

void Mixer::stopAll() { voices_.clear(); }

bool Mixer::audible() const {
  return std::any_of(voices_.begin(), voices_.end(), [](const auto& voice) {
    // An event voice always gives sound; a stream gives sound only while unplayed samples remain.
    return !voice->isStream || voice->position < static_cast<double>(voice->frames());
  });
}

bool Mixer::isPlaying(VoiceId id) const { return find(id) != nullptr; }

bool Mixer::isSoundPlaying(uint16_t soundId) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [soundId](const auto& voice) { return !voice->isStream && voice->soundId == soundId; });
}

void Mixer::setTransform(VoiceId id, const VoiceTransform& transform) {
  if (Voice* voice = find(id)) voice->transform = transform;
}

void Mixer::setGroupTransform(VoiceGroup group, const VoiceTransform& transform) {
  for (auto& voice : voices_) {
    if (voice->group == group) voice->transform = transform;
  }
  for (auto& [known, kept] : groupTransforms_) {
    if (known == group) {
      kept = transform;
      return;
    }
  }
  // Groups are clips; a film makes a bounded number, but keep this bounded too.
  constexpr size_t kMostGroups = 4096;
  // Past this many groups, new groups still move their current voices, but later voices start with
  // the default transform.
  if (groupTransforms_.size() < kMostGroups) groupTransforms_.emplace_back(group, transform);
}

void Mixer::forgetGroup(VoiceGroup group) {
  if (!group) return;
  for (auto& voice : voices_) {
    if (voice->group == group) voice->group = nullptr;
  }
  std::erase_if(groupTransforms_, [group](const auto& entry) { return entry.first == group; });
}

VoiceTransform Mixer::groupTransform(VoiceGroup group) const {
  for (const auto& [known, kept] : groupTransforms_) {
    if (known == group) return kept;
  }
  return {};
}

uint64_t Mixer::framesPlayed(VoiceId id) const {
  const Voice* voice = find(id);
  return voice ? voice->framesOut : 0;
}

size_t Mixer::streamFramesQueued(VoiceId id) const {
  const Voice* voice = find(id);
  if (!voice || !voice->isStream) return 0;
  // `position` may be fractional, so the floor of what remains is reported.
  const double left = static_cast<double>(voice->frames()) - voice->position;
  return left > 0 ? static_cast<size_t>(left) : 0;
}

Mixer::Voice* Mixer::find(VoiceId id) {
  for (auto& voice : voices_) {
    if (voice->id == id) return voice.get();
  }
  return nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
  for (const auto& voice : voices_) {
    if (voice->id == id) return voice.get();
  }
  return nullptr;
}

void Mixer::mix(std::span<int16_t> out) {
  const size_t frames = out.size() / 2;
  // Each voice adds into this buffer, so a buffer silent for all voices stays zero.
  accumulator_.assign(frames * 2, 0.0f);
  for (size_t i = 0; i < voices_.size();) {
    // Erasing in place without advancing `i` keeps the voices that follow in their order.
    if (mixVoice(*voices_[i], frames)) {
      ++i;
      continue;
    }
    finished_.push_back(voices_[i]->id);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The clamp makes a negative volume mute and stops volumes above 1 from amplifying.
  const float master = static_cast<float>(std::clamp(masterVolume_, 0.0, 1.0));
  for (size_t i = 0; i < frames * 2; ++i) {
    out[i] = static_cast<int16_t>(std::lrint(std::clamp(accumulator_[i] * master, -32768.0f, 32767.0f)));
  }
  // An odd-sized buffer has a last sample that belongs to no whole frame; it is given silence.
  if (out.size() % 2) out.back() = 0;
}

bool Mixer::mixVoice(Voice& voice, size_t frames) {
  // Example: a 22050 Hz voice at 44100 Hz output steps 0.5, so each source frame spans two output
  // frames.
  const double step = static_cast<double>(voice.rate) / outputRate_;
  // The voice's transform, then the global one over it.
  const VoiceTransform& t = voice.transform;
  const VoiceTransform& g = global_;
  // The voice's four channel weights are combined with the global ones, and both volumes are
  // folded in, so each sample needs only four multiplies.
  const double tv = t.volume * g.volume;
  const auto ll = static_cast<float>((g.leftToLeft * t.leftToLeft + g.rightToLeft * t.leftToRight) * tv);
  const auto lr = static_cast<float>((g.leftToRight * t.leftToLeft + g.rightToRight * t.leftToRight) * tv);
  const auto rr = static_cast<float>((g.rightToRight * t.rightToRight + g.leftToRight * t.rightToLeft) * tv);
  const auto rl = static_cast<float>((g.leftToLeft * t.rightToLeft + g.rightToLeft * t.rightToRight) * tv);
  const bool stereo = voice.channels == 2;
  // Example: at 22050 Hz this is 2, so source frame 100 reads the envelope at 200.
  const double toEnvelope = kEnvelopeRate / voice.rate;
  float* mixed = accumulator_.data();
  for (size_t i = 0; i < frames; ++i) {
    const int16_t* samples = voice.samples();
    size_t available = voice.frames();
    if (voice.isStream) {
      // A stream waits for its next block when it has played all it holds.
      if (voice.position >= static_cast<double>(available)) {
        if (voice.streamEnded) return false;
        // The rest of this call's frames stay silent for this stream, and the voice is kept to
        // resume when fed.
        break;
      }
    } else {
      // A `while` rather than an `if` handles a step that passes the end more than once. Example:
      // position 1000.5, end 1000 and start 0 wrap to 0.5.
      while (voice.position >= voice.endFrame) {
        if (--voice.loopsLeft <= 0) return false;
        voice.position = voice.startFrame + (voice.position - voice.endFrame);
      }
      // Interpolation must not read past the out point, so the limit is the out point rather than
      // the sound's length.
      available = static_cast<size_t>(std::ceil(voice.endFrame));
    }
    const auto index = static_cast<size_t>(voice.position);
    const auto share = static_cast<float>(voice.position - static_cast<double>(index));
    // The last readable frame pairs with itself, so reading stays within the samples.
    const size_t next = index + 1 < available ? index + 1 : index;
    float left, right;
    if (stereo) {
      left = samples[index * 2] + (samples[next * 2] - samples[index * 2]) * share;
      right = samples[index * 2 + 1] + (samples[next * 2 + 1] - samples[index * 2 + 1]) * share;
    } else {
      left = right = samples[index] + (samples[next] - samples[index]) * share;
    }
    float outLeft = left * ll + right * rl;
    float outRight = right * rr + left * lr;
    if (!voice.envelope.empty()) {
      const double at = voice.position * toEnvelope;
      outLeft *= static_cast<float>(EnvelopeGain(voice.envelope, at, true));
      outRight *= static_cast<float>(EnvelopeGain(voice.envelope, at, false));
    }
    mixed[i * 2] += outLeft;
    mixed[i * 2 + 1] += outRight;
    voice.position += step;
    ++voice.framesOut;
  }
  // Removing played samples in batches of whole frames keeps the erase cost low and keeps the
  // fractional part of `position`.
  if (voice.isStream && voice.position >= kStreamCompactFrames) {
    const auto played = static_cast<size_t>(voice.position);
    voice.queued.erase(voice.queued.begin(), voice.queued.begin() + static_cast<std::ptrdiff_t>(played * voice.channels));
    voice.position -= static_cast<double>(played);
  }
  return true;
}

std::vector<VoiceId> Mixer::takeFinished() {
  std::vector<VoiceId> finished;
  finished.swap(finished_);
  return finished;
}

}  // namespace sound
