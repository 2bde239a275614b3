#include "flash/video/VideoPlayback.h"

#include "flash/video/KeyFrames.h"

namespace video {

VideoPlayback::VideoPlayback(const swf::VideoStreamDefinition& stream)
    : stream_(stream), decoder_(VideoDecoder::open(stream.codecId, QSize(stream.width, stream.height))) {
  if (!decoder_) return;
  keyFrames_.reserve(stream.frames.size());
  for (const swf::VideoFrameData& frame : stream.frames) keyFrames_.push_back(IsKeyFrame(decoder_->codec(), frame.data));
}

int VideoPlayback::lastKeyAtOrBefore(int index) const {
  for (int i = index; i >= 0; --i) {
    if (keyFrames_[size_t(i)]) return i;
  }
  // No key frame: a stream that starts with a damaged or delta frame is
  // still shown as well as it decodes from its start.
  return 0;
}

void VideoPlayback::decodeRange(int first, int last) {
  for (int i = first; i <= last; ++i) {
    const swf::VideoFrameData& frame = stream_.frames[size_t(i)];
    decoder_->decode(frame.data, keyFrames_[size_t(i)]);
  }
}

const QImage& VideoPlayback::show(int number) {
  if (!decoder_) return none_;
  const int wanted = stream_.frameIndexAt(number);
  if (wanted < 0) return none_;
  if (wanted == decodedIndex_) return decoder_->picture();

  const int key = lastKeyAtOrBefore(wanted);
  if (wanted > decodedIndex_ && decodedIndex_ >= 0 && key <= decodedIndex_) {
    // Forward with no key frame in between: carry on from the last frame.
    decodeRange(decodedIndex_ + 1, wanted);
  } else {
    decoder_->reset();
    decodeRange(key, wanted);
  }
  decodedIndex_ = wanted;
  ++serial_;
  return decoder_->picture();
}

}  // namespace video
