/*
 * Encodes a list of same-sized pictures into video packets with a named libavcodec encoder. The
 * "flv" encoder gets studio-range YUV 4:2:0 frames from FillYuv and every other encoder gets
 * packed BGR from FillBgr. Frames run at 12 per second with a fixed fine quantiser and a forced
 * key frame every keyInterval pictures, and Collect records each packet with its key flag. Any
 * failure, or a packet count differing from the picture count, yields an empty result.
 */
#include "tests/support/VideoEncoder.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
}

namespace testsupport {

namespace {

// Rounds to the nearest integer and clamps to 0..255.
uint8_t Clamp(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

// BT.601 studio range, the inverse of what the player's decoder applies.
void FillYuv(AVFrame& frame, const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      const double r = qRed(row[x]), g = qGreen(row[x]), b = qBlue(row[x]);
      // White (255, 255, 255) gives 16 + 0.859·255, about 235, the top of studio range.
      frame.data[0][y * frame.linesize[0] + x] = Clamp(16 + 0.257 * r + 0.504 * g + 0.098 * b);
    }
  }
  // Chroma has half the resolution, rounded up: a width of 5 gives 3 chroma columns, whose last
  // averages only two pixels.
  for (int y = 0; y < (rgb.height() + 1) / 2; ++y) {
    for (int x = 0; x < (rgb.width() + 1) / 2; ++x) {
      // The mean of the 2x2 pixels the chroma sample covers.
      double r = 0, g = 0, b = 0;
      int count = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const int px = 2 * x + dx, py = 2 * y + dy;
          if (px >= rgb.width() || py >= rgb.height()) continue;
          const QRgb p = rgb.pixel(px, py);
          r += qRed(p), g += qGreen(p), b += qBlue(p);
          ++count;
        }
      }
      r /= count, g /= count, b /= count;
      // Equal r, g and b cancel out here, so greys land on 128.
      frame.data[1][y * frame.linesize[1] + x] = Clamp(128 - 0.148 * r - 0.291 * g + 0.439 * b);
      frame.data[2][y * frame.linesize[2] + x] = Clamp(128 + 0.439 * r - 0.368 * g - 0.071 * b);
    }
  }
}

void FillBgr(AVFrame& frame, const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uint8_t* out = frame.data[0] + y * frame.linesize[0];
    for (int x = 0; x < rgb.width(); ++x) {
      // Each pixel is three bytes, blue first; rows start linesize apart, which may exceed 3 times
      // the width.
      out[3 * x] = uint8_t(qBlue(row[x]));
      out[3 * x + 1] = uint8_t(qGreen(row[x]));
      out[3 * x + 2] = uint8_t(qRed(row[x]));
    }
  }
}

void Collect(AVCodecContext* context, AVPacket* packet, EncodedVideo& out) {
  while (avcodec_receive_packet(context, packet) >= 0) {
    out.frames.emplace_back(packet->data, packet->data + packet->size);
    // Kept in step with frames, so index i of each describes the same packet.
    out.keyFrames.push_back((packet->flags & AV_PKT_FLAG_KEY) != 0);
    av_packet_unref(packet);
  }
}

}  // namespace

EncodedVideo EncodeVideo(const std::string& encoder, const std::vector<QImage>& pictures, int keyInterval) {
  EncodedVideo out;
  if (pictures.empty()) return out;
  av_log_set_level(AV_LOG_QUIET);
  const AVCodec* codec = avcodec_find_encoder_by_name(encoder.c_str());
  if (!codec) return out;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  const bool yuv = encoder == "flv";
  context->width = pictures.front().width();
  context->height = pictures.front().height();
  // One tick per frame, so the picture's index serves as its timestamp.
  context->time_base = AVRational{1, 12};
  context->framerate = AVRational{12, 1};
  context->pix_fmt = yuv ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_BGR24;
  context->gop_size = keyInterval;
  context->max_b_frames = 0;
  // Fine quantisation: the tests compare colours, not the encoder's thrift.
  context->flags |= AV_CODEC_FLAG_QSCALE;
  // Quantiser 2, expressed in lambda units as the fixed-quality flag requires.
  context->global_quality = FF_QP2LAMBDA * 2;
  bool ok = avcodec_open2(context, codec, nullptr) >= 0;
  frame->format = context->pix_fmt;
  frame->width = context->width;
  frame->height = context->height;
  // The buffer is sized from the first picture and reused for all of them.
  ok = ok && av_frame_get_buffer(frame, 0) >= 0;
  for (size_t i = 0; ok && i < pictures.size(); ++i) {
    // The encoder may still hold a reference to the previous frame's buffer; this copies the
    // buffer if it is shared, so filling it leaves the queued frame intact.
    ok = av_frame_make_writable(frame) >= 0;
    if (!ok) break;
    if (yuv) {
      FillYuv(*frame, pictures[i]);
    } else {
      FillBgr(*frame, pictures[i]);
    }
    frame->pts = static_cast<int64_t>(i);
    frame->quality = context->global_quality;
    // With keyInterval 3, pictures 0, 3 and 6 are forced to be key frames; the others are left to
    // the encoder.
    frame->pict_type = i % size_t(keyInterval) == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    ok = avcodec_send_frame(context, frame) >= 0;
    Collect(context, packet, out);
  }
  // Flushes only after a clean run, so a failed send does not turn into a partial result.
  if (ok) {
    avcodec_send_frame(context, nullptr);
    Collect(context, packet, out);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&context);
  // The caller relies on one packet per picture in order, so any other count is treated as
  // failure.
  if (!ok || out.frames.size() != pictures.size()) return {};
  return out;
}

}  // namespace testsupport
