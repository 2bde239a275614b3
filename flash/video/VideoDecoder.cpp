#include "flash/video/VideoDecoder.h"

#include <algorithm>

#include "flash/video/PictureConversion.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
}

namespace video {

namespace {

// Films define videos of at most 65535 pixels a side; decoders are held to
// sane pictures so that a forged header allocates nothing huge.
constexpr int64_t kMostPixels = 4096 * 4096;

AVCodecID CodecId(swf::VideoCodec codec) {
  switch (codec) {
    case swf::VideoCodec::SorensonH263: return AV_CODEC_ID_FLV1;
    case swf::VideoCodec::ScreenVideo: return AV_CODEC_ID_FLASHSV;
    case swf::VideoCodec::ScreenVideo2: return AV_CODEC_ID_FLASHSV2;
    case swf::VideoCodec::Vp6: return AV_CODEC_ID_VP6F;
    case swf::VideoCodec::Vp6Alpha: return AV_CODEC_ID_VP6A;
  }
  return AV_CODEC_ID_NONE;
}

Plane PlaneOf(const AVFrame& frame, int index) { return Plane{frame.data[index], frame.linesize[index]}; }

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::open(uint8_t codecId, QSize shownSize, QSize trim) {
  if (!swf::IsKnownVideoCodec(codecId)) return nullptr;
  // Damaged films make the codecs complain on standard error; the player
  // answers bad data with the last good picture instead.
  av_log_set_level(AV_LOG_QUIET);
  const auto codec = static_cast<swf::VideoCodec>(codecId);
  const AVCodec* found = avcodec_find_decoder(CodecId(codec));
  if (!found) return nullptr;
  std::unique_ptr<VideoDecoder> decoder(new VideoDecoder(codec, shownSize, trim));
  decoder->context_ = avcodec_alloc_context3(found);
  decoder->packet_ = av_packet_alloc();
  decoder->frame_ = av_frame_alloc();
  if (!decoder->context_ || !decoder->packet_ || !decoder->frame_) return nullptr;
  // One thread: frames come out as they go in, with no delay.
  decoder->context_->thread_count = 1;
  decoder->context_->max_pixels = kMostPixels;
  decoder->context_->flags |= AV_CODEC_FLAG_LOW_DELAY;
  if (avcodec_open2(decoder->context_, found, nullptr) < 0) return nullptr;
  return decoder;
}

VideoDecoder::~VideoDecoder() {
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&context_);
}

void VideoDecoder::reset() { avcodec_flush_buffers(context_); }

bool VideoDecoder::decode(std::span<const uint8_t> data, bool keyFrame) {
  // An empty frame repeats the last picture.
  if (data.empty() || data.size() > INT32_MAX - AV_INPUT_BUFFER_PADDING_SIZE) return false;
  padded_.assign(data.begin(), data.end());
  padded_.resize(data.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
  av_packet_unref(packet_);
  packet_->data = padded_.data();
  packet_->size = static_cast<int>(data.size());
  if (keyFrame) packet_->flags |= AV_PKT_FLAG_KEY;
  if (avcodec_send_packet(context_, packet_) < 0) {
    av_packet_unref(packet_);
    return false;
  }
  av_packet_unref(packet_);
  bool gotPicture = false;
  while (avcodec_receive_frame(context_, frame_) >= 0) {
    takePicture();
    av_frame_unref(frame_);
    gotPicture = true;
  }
  return gotPicture;
}

void VideoDecoder::takePicture() {
  int width = frame_->width;
  int height = frame_->height;
  if (width <= 0 || height <= 0) return;
  if (codec_ == swf::VideoCodec::Vp6 || codec_ == swf::VideoCodec::Vp6Alpha) {
    if (!shownSize_.isEmpty()) {
      width = std::min(width, shownSize_.width());
      height = std::min(height, shownSize_.height());
    }
    width = std::max(1, width - std::max(0, trim_.width()));
    height = std::max(1, height - std::max(0, trim_.height()));
  }
  QImage picture;
  switch (frame_->format) {
    case AV_PIX_FMT_YUV420P:
      picture = FromYuv420(PlaneOf(*frame_, 0), PlaneOf(*frame_, 1), PlaneOf(*frame_, 2), Plane{}, width, height);
      break;
    case AV_PIX_FMT_YUVA420P:
      picture = FromYuv420(PlaneOf(*frame_, 0), PlaneOf(*frame_, 1), PlaneOf(*frame_, 2), PlaneOf(*frame_, 3), width,
                           height);
      break;
    case AV_PIX_FMT_BGR24:
      picture = FromBgr24(PlaneOf(*frame_, 0), width, height);
      break;
    default:
      return;  // a layout these codecs do not give: keep the last picture
  }
  if (!picture.isNull()) picture_ = std::move(picture);
}

}  // namespace video
