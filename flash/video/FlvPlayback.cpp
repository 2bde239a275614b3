/*
 * Keeps the file's bytes and its parsed tags together, since every tag's data points into those
 * bytes. Only the first video tag's codec is kept, so tag indices match the frames handed to
 * VideoPlayback. Times map to frame indices by searching tag times. Seeks walk back from that
 * index to a key frame, and pictures come from VideoPlayback decoding up to the index.
 */
#include "flash/video/FlvPlayback.h"

#include <algorithm>

namespace video {

std::unique_ptr<FlvPlayback> FlvPlayback::open(std::shared_ptr<const std::vector<uint8_t>> bytes) {
  if (!bytes) return nullptr;
  std::unique_ptr<FlvPlayback> playback(new FlvPlayback());
  // Stored before ReadFlv runs, so the spans in the parsed tags point into bytes this object keeps
  // alive.
  playback->bytes_ = std::move(bytes);
  playback->file_ = ReadFlv(*playback->bytes_);
  if (!playback->file_) return nullptr;
  const auto& tags = playback->file_->video;
  if (!tags.empty()) {
    // One codec per stream: the first tag's. Tags of another codec are left out.
    const uint8_t codec = tags.front().codecId;
    std::vector<std::span<const uint8_t>> frames;
    std::vector<FlvVideoTag> kept;
    for (const FlvVideoTag& tag : tags) {
      if (tag.codecId != codec) continue;
      frames.push_back(tag.data);
      kept.push_back(tag);
    }
    // VP6 says in each tag how much of its 16-pixel blocks is not picture;
    // the first tag's word holds for the stream.
    const QSize trim(kept.front().cutRight, kept.front().cutBottom);
    // Replacing the tag list with the kept tags makes index i of file_->video the same frame as
    // index i of the playback's frames.
    playback->file_->video = std::move(kept);
    // An empty shown size keeps the decoded size, so only the trim cuts VP6 pictures.
    playback->playback_ = std::make_unique<VideoPlayback>(codec, QSize(), std::move(frames), trim);
  }
  return playback;
}

const FlvValue* FlvPlayback::metadata() const {
  for (const FlvScriptTag& tag : file_->scripts) {
    if (tag.name == "onMetaData" && !tag.values.empty()) return &tag.values.front();
  }
  return nullptr;
}

double FlvPlayback::duration() const {
  if (const FlvValue* duration = metadata() ? metadata()->member("duration") : nullptr) {
    if (duration->kind == FlvValue::Kind::Number && duration->number >= 0) return duration->number;
  }
  // With no usable metadata duration, the latest tag time is used; a last tag at 12500 ms gives
  // 12.5 seconds.
  uint32_t last = 0;
  for (const FlvVideoTag& tag : file_->video) last = std::max(last, tag.time);
  for (const FlvAudioTag& tag : file_->audio) last = std::max(last, tag.time);
  return last / 1000.0;
}

int FlvPlayback::frameIndexAt(uint32_t time) const {
  const auto& tags = file_->video;
  const auto after =
      std::upper_bound(tags.begin(), tags.end(), time, [](uint32_t t, const FlvVideoTag& tag) { return t < tag.time; });
  // upper_bound finds the first tag later than `time`, so one step back is the last tag at or
  // before it. With tags at 0, 40 and 80, a time of 50 gives 1, and a time before the first tag
  // gives -1.
  return static_cast<int>(after - tags.begin()) - 1;
}

uint32_t FlvPlayback::seekTime(uint32_t time) const {
  if (!playback_) return time;
  for (int i = frameIndexAt(time); i >= 0; --i) {
    // A frame counts as a key frame if either its FLV tag header or its own compressed header says
    // so.
    if (file_->video[size_t(i)].keyFrame || playback_->isKeyFrame(size_t(i))) return file_->video[size_t(i)].time;
  }
  // Reached when no key frame lies at or before the index, including an index of -1 for a time
  // before the first frame.
  return file_->video.empty() ? time : file_->video.front().time;
}

const QImage& FlvPlayback::pictureAt(uint32_t time) {
  if (!playback_) return none_;
  // An index of -1 makes show() return its null image.
  return playback_->show(frameIndexAt(time));
}

}  // namespace video
