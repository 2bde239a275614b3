#pragma once
// One video stream's decoder over libavcodec: compressed frames in, in
// order, premultiplied ARGB pictures out. Bad frames never end the stream:
// the picture stays what the last good frame gave.
#include <QImage>
#include <QSize>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "flash/swf/VideoDefinitions.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace video {

class VideoDecoder {
 public:
  // Null for codec ids the format does not define or libavcodec lacks.
  // VP6 pictures come in whole 16-pixel blocks; they are cut to `shownSize`
  // when it is smaller (an empty size keeps what the codec gives), and by
  // `trim` pixels right and bottom (FLV files say how many).
  static std::unique_ptr<VideoDecoder> open(uint8_t codecId, QSize shownSize = {}, QSize trim = {});
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  swf::VideoCodec codec() const { return codec_; }

  // Decodes the next frame; true when it gave a new picture. `keyFrame`
  // tells the codecs that keep a key frame's data for later frames.
  bool decode(std::span<const uint8_t> data, bool keyFrame);
  // Forgets the frames decoded so far (before decoding from a key frame).
  void reset();

  // The last picture decoded; null before the first.
  const QImage& picture() const { return picture_; }

 private:
  VideoDecoder(swf::VideoCodec codec, QSize shownSize, QSize trim)
      : codec_(codec), shownSize_(shownSize), trim_(trim) {}
  void takePicture();

  swf::VideoCodec codec_;
  QSize shownSize_;
  QSize trim_;
  AVCodecContext* context_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
  std::vector<uint8_t> padded_;  // the frame's bytes with the zeros the decoders read past the end
  QImage picture_;
};

}  // namespace video
