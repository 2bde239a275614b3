#pragma once
// Shows any frame of a sequence of compressed frames. Going forward decodes
// the frames in between (or from a later key frame, when there is one); going
// back decodes again from the last key frame at or before the frame wanted.
// The frame last decoded is kept, so showing it again costs nothing.
#include <QImage>
#include <QSize>
#include <memory>
#include <span>
#include <vector>

#include "flash/swf/VideoDefinitions.h"
#include "flash/video/VideoDecoder.h"

namespace video {

class VideoPlayback {
 public:
  // `frames` point into storage that outlives the playback; `shownSize` and
  // `trim` are as VideoDecoder::open takes them.
  VideoPlayback(uint8_t codecId, QSize shownSize, std::vector<std::span<const uint8_t>> frames, QSize trim = {});
  // A film's stream, frames in number order.
  explicit VideoPlayback(const swf::VideoStreamDefinition& stream);

  size_t frameCount() const { return frames_.size(); }
  bool isKeyFrame(size_t index) const { return index < keyFrames_.size() && keyFrames_[index]; }

  // The picture after decoding up to frame `index`; a null image when
  // nothing can be shown (index out of range, unknown codec, no picture yet).
  const QImage& show(int index);
  // Changes whenever show() gives a different picture.
  uint64_t serial() const { return serial_; }

 private:
  int lastKeyAtOrBefore(int index) const;
  void decodeRange(int first, int last);

  std::vector<std::span<const uint8_t>> frames_;
  std::unique_ptr<VideoDecoder> decoder_;
  std::vector<bool> keyFrames_;  // per frame
  int decodedIndex_ = -1;        // the frame the picture shows; -1 for none
  QImage none_;
  uint64_t serial_ = 0;
};

}  // namespace video
