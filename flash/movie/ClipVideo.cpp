// Placed videos as scripts see them (Video): their size, how they draw, and
// the NetStream whose pictures they show.
#include "flash/movie/Clip.h"
#include "flash/movie/Movie.h"

namespace movie {

void Clip::becomeVideo(const swf::VideoStreamDefinition& definition) {
  video_ = std::make_unique<VideoState>();
  video_->definition = &definition;
  video_->smoothing = definition.smoothing;
  video_->deblocking = definition.deblocking;
  currentFrame_ = 0;  // its one frame, from the start, as a text field's
}

uint32_t Clip::videoMoment() const {
  if (!video_) return 0;
  if (video_->feed) return video_->feed->timeMs;
  const PlacedInstance* instance = placement();
  return instance ? instance->ratio : 0;
}

std::optional<avm1::StageVideo> Clip::video() const {
  if (!video_) return std::nullopt;
  avm1::StageVideo shown;
  if (video_->feed) {
    // A stream's size is known once its file said it.
    shown.width = video_->feed->file ? video_->feed->width : 0;
    shown.height = video_->feed->file ? video_->feed->height : 0;
  } else if (video_->definition) {
    shown.width = video_->definition->width;
    shown.height = video_->definition->height;
  }
  shown.smoothing = video_->smoothing;
  shown.deblocking = video_->deblocking;
  return shown;
}

void Clip::setVideoSmoothing(bool smoothing) {
  if (!video_) return;
  video_->smoothing = smoothing;
  ++context_.generation;
}

void Clip::setVideoDeblocking(int deblocking) {
  if (video_) video_->deblocking = deblocking;
}

void Clip::attachVideo(std::shared_ptr<const video::VideoFeed> feed) {
  if (!video_) return;
  video_->feed = std::move(feed);
  video_->clearedAt.reset();
  ++context_.generation;
}

void Clip::clearVideo() {
  if (!video_) return;
  video_->clearedAt = videoMoment();
  ++context_.generation;
}

}  // namespace movie
