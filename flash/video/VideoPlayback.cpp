#include "flash/video/VideoPlayback.h"

#include "flash/video/KeyFrames.h"

namespace video {

namespace {
std::vector<std::span<const uint8_t>> FramesOf(const swf::VideoStreamDefinition& stream) {
  std::vector<std::span<const uint8_t>> frames;
  frames.reserve(stream.frames.size());
  for (const swf::VideoFrameData& frame : stream.frames) frames.emplace_back(frame.data);
  return frames;
}
}  // namespace

VideoPlayback::VideoPlayback(uint8_t codecId, QSize shownSize, std::vector<std::span<const uint8_t>> frames,
                             QSize trim)
    : frames_(std::move(frames)), decoder_(VideoDecoder::open(codecId, shownSize, trim)) {
  if (!decoder_) return;
  keyFrames_.reserve(frames_.size());
  for (const auto& frame : frames_) keyFrames_.push_back(IsKeyFrame(decoder_->codec(), frame));
}

VideoPlayback::VideoPlayback(const swf::VideoStreamDefinition& stream)
    : VideoPlayback(stream.codecId, QSize(stream.width, stream.height), FramesOf(stream)) {}

int VideoPlayback::lastKeyAtOrBefore(int index) const {
  for (int i = index; i >= 0; --i) {
    if (keyFrames_[size_t(i)]) return i;
  }
  // No key frame: a stream that starts with a damaged or delta frame is
  // still shown as well as it decodes from its start.
  return 0;
}

void VideoPlayback::decodeRange(int first, int last) {
  for (int i = first; i <= last; ++i) decoder_->decode(frames_[size_t(i)], keyFrames_[size_t(i)]);
}

const QImage& VideoPlayback::show(int index) {
  if (!decoder_ || index < 0 || size_t(index) >= frames_.size()) return none_;
  if (index == decodedIndex_) return decoder_->picture();

  const int key = lastKeyAtOrBefore(index);
  if (index > decodedIndex_ && decodedIndex_ >= 0 && key <= decodedIndex_) {
    // Forward with no key frame in between: carry on from the last frame.
    decodeRange(decodedIndex_ + 1, index);
  } else {
    decoder_->reset();
    decodeRange(key, index);
  }
  decodedIndex_ = index;
  ++serial_;
  return decoder_->picture();
}

}  // namespace video
