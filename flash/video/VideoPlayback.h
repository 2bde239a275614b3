#pragma once
// Shows a video stream of the film at any frame number. Going forward decodes
// the frames in between (or from a later key frame, when there is one); going
// back decodes again from the last key frame at or before the frame wanted.
// The frame last decoded is kept, so showing it again costs nothing.
#include <QImage>
#include <memory>
#include <vector>

#include "flash/swf/VideoDefinitions.h"
#include "flash/video/VideoDecoder.h"

namespace video {

class VideoPlayback {
 public:
  explicit VideoPlayback(const swf::VideoStreamDefinition& stream);

  const swf::VideoStreamDefinition& stream() const { return stream_; }

  // The picture for frame `number` (the last frame the stream has at or
  // before it); a null image when nothing can be shown yet.
  const QImage& show(int number);
  // Changes whenever show() gives a different picture.
  uint64_t serial() const { return serial_; }

 private:
  int lastKeyAtOrBefore(int index) const;
  void decodeRange(int first, int last);

  const swf::VideoStreamDefinition& stream_;
  std::unique_ptr<VideoDecoder> decoder_;
  std::vector<bool> keyFrames_;  // per entry of stream_.frames
  int decodedIndex_ = -1;        // the entry the picture shows; -1 for none
  QImage none_;
  uint64_t serial_ = 0;
};

}  // namespace video
