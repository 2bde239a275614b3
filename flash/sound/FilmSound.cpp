#include "flash/sound/FilmSound.h"

#include <algorithm>

#include "flash/swf/SoundDefinitions.h"

namespace sound {

namespace {

// An event sound is decoded whole and kept; longer ones are cut here so that
// a film cannot make the player hold more than about 30 MB per sound.
constexpr size_t kMostEventSamples = size_t{44100} * 2 * 180;
// Data is given to the decoder in pieces, so that what it makes stops near
// the limit. Whole Nellymoser blocks (64 bytes) and whole bytes for PCM;
// MP3's parser joins frames that span pieces.
constexpr size_t kEventPieceBytes = 64 * 1024;
// ADPCM must be given whole (its header comes once): its data is cut to what
// can make no more than the limit (two bits a sample at the least).
constexpr size_t kMostAdpcmBytes = kMostEventSamples / 4 + 1024;
// A stream block holds a frame of sound: no real film comes near this.
constexpr size_t kMostStreamBlockBytes = 1 << 20;

}  // namespace

FilmSound::FilmSound(const swf::Film& film, uint32_t outputRate) : film_(film), mixer_(outputRate) {}

FilmSound::~FilmSound() = default;

void FilmSound::frameEntered(VoiceGroup group, const swf::FrameList& timeline, int frame, bool jumped, bool playing) {
  if (frame < 0 || frame >= timeline.count()) return;
  if (quiet_) {
    clipGone(group);
    return;
  }
  for (const swf::StartSoundTag& tag : timeline.frames[static_cast<size_t>(frame)].sounds) startSound(tag, group);
  if (!timeline.streamHead) return;
  if (!playing) {
    // A timeline that stands still plays none of its stream, even after a goto.
    // (A stream read ahead of a timeline that stops plays out what it read.)
    clipGone(group);
    return;
  }
  feedStream(group, timeline, frame, jumped);
}

void FilmSound::resumeStream(VoiceGroup group, const swf::FrameList& timeline, int frame) {
  if (quiet_ || !timeline.streamHead || frame < 0 || frame >= timeline.count()) return;
  const auto it = streams_.find(group);
  if (it != streams_.end() && mixer_.isPlaying(it->second.voice)) return;
  feedStream(group, timeline, frame, true);
}

void FilmSound::feedStream(VoiceGroup group, const swf::FrameList& timeline, int frame, bool jumped) {
  Stream& stream = streams_[group];
  const bool follows = !jumped && frame == stream.lastEntered + 1 && stream.timeline == &timeline;
  stream.lastEntered = frame;
  if (!follows || !mixer_.isPlaying(stream.voice)) {
    // Start again from this frame's block with a fresh decoder: the blocks
    // before it are not heard.
    mixer_.stop(stream.voice);
    stream.voice = 0;
    stream.timeline = &timeline;
    stream.nextBlock = frame;
    stream.decoder = MakeDecoder(timeline.streamHead->stream);
    if (!stream.decoder) return;
    stream.voice = mixer_.startStream(stream.decoder->rate(), stream.decoder->channels(), group);
  }
  // The frame's own block is there by now, whatever was read ahead.
  while (stream.nextBlock <= frame && feedNextBlock(stream)) {
  }
}

bool FilmSound::feedNextBlock(Stream& stream) {
  if (!stream.timeline || !stream.decoder || !stream.voice || stream.nextBlock >= stream.timeline->count()) {
    return false;
  }
  const swf::StreamBlockData& block = stream.timeline->frames[static_cast<size_t>(stream.nextBlock++)].streamBlock;
  if (!block) return true;  // a frame without samples
  scratch_.clear();
  auto samples = StreamBlockSamples(stream.timeline->streamHead->stream.format, *block);
  stream.decoder->decode(samples.first(std::min(samples.size(), kMostStreamBlockBytes)), scratch_);
  mixer_.feedStream(stream.voice, scratch_);
  return true;
}

void FilmSound::mix(std::span<int16_t> out) {
  for (auto& [group, stream] : streams_) {
    if (!stream.decoder) continue;
    // Enough of the stream for this mix, and a little over for the resampler.
    const double wanted = static_cast<double>(out.size() / 2) * stream.decoder->rate() / mixer_.outputRate() + 2;
    while (static_cast<double>(mixer_.streamFramesQueued(stream.voice)) < wanted &&
           stream.nextBlock <= stream.lastEntered + readAhead_ && feedNextBlock(stream)) {
    }
  }
  mixer_.mix(out);
}

VoiceId FilmSound::startSound(const swf::StartSoundTag& tag, VoiceGroup group) {
  if (quiet_) return 0;
  // StartSound2 names its sound by the class SymbolClass gave it.
  uint16_t soundId = tag.soundId;
  if (soundId == 0 && !tag.className.empty()) {
    const auto it = film_.symbolClasses.find(tag.className);
    if (it != film_.symbolClasses.end()) soundId = it->second;
  }
  if (soundId == 0) return 0;
  if (tag.info.stop) {
    mixer_.stopSound(soundId);
    return 0;
  }
  if (tag.info.noMultiple && mixer_.isSoundPlaying(soundId)) return 0;
  auto sound = decoded(soundId);
  if (!sound) return 0;
  return mixer_.startEvent(std::move(sound), tag.info, soundId, group);
}

VoiceId FilmSound::startDecoded(std::shared_ptr<const DecodedSound> sound, const swf::SoundInfo& info,
                                VoiceGroup group) {
  if (quiet_ || !sound) return 0;
  return mixer_.startEvent(std::move(sound), info, 0, group);
}

void FilmSound::buttonTransition(const swf::ButtonDefinition& button, uint16_t condition, VoiceGroup group) {
  // The four sounds go with the looks: back to up, up to over, over to
  // down, down to over.
  using T = swf::ButtonSoundTransition;
  std::optional<T> transition;
  if (condition & (swf::ConditionOverUpToIdle | swf::ConditionOverDownToIdle | swf::ConditionOutDownToIdle)) {
    transition = T::OverToIdle;
  } else if (condition & swf::ConditionIdleToOverUp) {
    transition = T::IdleToOver;
  } else if (condition & (swf::ConditionOverUpToOverDown | swf::ConditionIdleToOverDown |
                          swf::ConditionOutDownToOverDown)) {
    transition = T::OverToDown;
  } else if (condition & (swf::ConditionOverDownToOverUp | swf::ConditionOverDownToOutDown)) {
    transition = T::DownToOver;
  }
  if (!transition) return;
  if (const auto& sound = button.sounds[static_cast<size_t>(*transition)]) startSound(*sound, group);
}

void FilmSound::clipGone(VoiceGroup group) {
  if (const auto it = streams_.find(group); it != streams_.end()) {
    mixer_.stop(it->second.voice);
    streams_.erase(it);
  }
  mixer_.forgetGroup(group);
}

void FilmSound::stopAll() {
  mixer_.stopAll();
  streams_.clear();
}

bool FilmSound::streamPlaying() const {
  return std::any_of(streams_.begin(), streams_.end(),
                     [this](const auto& entry) { return mixer_.streamFramesQueued(entry.second.voice) > 0; });
}

std::shared_ptr<const DecodedSound> FilmSound::decoded(uint16_t soundId) {
  if (const auto it = decoded_.find(soundId); it != decoded_.end()) return it->second;
  const swf::SoundDefinition* definition = film_.dictionary.sound(soundId);
  std::shared_ptr<DecodedSound> sound;
  if (definition) {
    if (auto decoder = MakeDecoder(definition->shape)) {
      sound = std::make_shared<DecodedSound>();
      sound->rate = decoder->rate();
      sound->channels = decoder->channels();
      auto data = EventSoundSamples(definition->shape.format, definition->data);
      if (definition->shape.format == swf::SoundFormat::Adpcm) {
        decoder->decode(data.first(std::min(data.size(), kMostAdpcmBytes)), sound->samples);
      } else {
        for (size_t at = 0; at < data.size() && sound->samples.size() < kMostEventSamples; at += kEventPieceBytes) {
          decoder->decode(data.subspan(at, std::min(kEventPieceBytes, data.size() - at)), sound->samples);
        }
      }
      decoder->finish(sound->samples);
      // The declared count trims what a codec adds at the end (MP3's last
      // frame is padded); it never makes a sound longer than its data.
      const size_t declared = size_t{definition->sampleCount} * static_cast<size_t>(sound->channels);
      size_t keep = std::min(sound->samples.size(), kMostEventSamples);
      if (definition->sampleCount > 0) keep = std::min(keep, declared);
      sound->samples.resize(keep);
      sound->samples.shrink_to_fit();
      if (sound->samples.empty()) sound.reset();
    }
  }
  decoded_.emplace(soundId, sound);
  return sound;
}

}  // namespace sound
