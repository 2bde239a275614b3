/*
 * Turns interleaved 16-bit samples into packets with a named libavcodec encoder, and measures how
 * strong one frequency is in a sample buffer. EncodePackets opens the encoder, cuts the samples
 * into frames of the encoder's frame size, converts each sample to the encoder's first listed
 * format, and drains finished packets after every frame and after the final flush. Joined
 * concatenates those packets. ToneAmplitude runs a Goertzel filter over one channel and scales the
 * result to the sine's amplitude.
 */
#include "tests/support/ToneEncoder.h"

#include <cmath>
#include <numbers>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

namespace testsupport {

namespace {

void Drain(AVCodecContext* context, AVPacket* packet, std::vector<std::vector<uint8_t>>& packets) {
  // Receives until libavcodec reports anything other than success, which covers both needing more
  // input and having flushed everything.
  while (avcodec_receive_packet(context, packet) == 0) {
    packets.emplace_back(packet->data, packet->data + packet->size);
    av_packet_unref(packet);
  }
}

}  // namespace

std::vector<std::vector<uint8_t>> EncodePackets(const std::string& encoder, uint32_t rate, int channels,
                                                std::span<const int16_t> samples, int bitRate) {
  std::vector<std::vector<uint8_t>> packets;
  const AVCodec* codec = avcodec_find_encoder_by_name(encoder.c_str());
  if (!codec) return packets;
  AVCodecContext* context = avcodec_alloc_context3(codec);
  context->sample_rate = static_cast<int>(rate);
  av_channel_layout_default(&context->ch_layout, channels);
  // Uses the first format the encoder lists, so the copy loop below must handle whatever that is.
  context->sample_fmt = codec->sample_fmts[0];
  context->bit_rate = bitRate;
  if (avcodec_open2(context, codec, nullptr) < 0) {
    avcodec_free_context(&context);
    return packets;
  }
  AVFrame* frame = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  // A frame size of zero means the encoder takes any count; 1024 is used then.
  const int frameSize = context->frame_size > 0 ? context->frame_size : 1024;
  // Counts samples per channel; a trailing partial group in interleaved input is dropped.
  const size_t total = samples.size() / static_cast<size_t>(channels);
  for (size_t start = 0; start < total; start += static_cast<size_t>(frameSize)) {
    // The last frame is shorter: 2500 samples with a frame size of 1024 give frames of 1024, 1024
    // and 452.
    const int count = static_cast<int>(std::min<size_t>(static_cast<size_t>(frameSize), total - start));
    frame->nb_samples = count;
    frame->format = context->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
    frame->sample_rate = context->sample_rate;
    av_frame_get_buffer(frame, 0);
    const auto format = static_cast<AVSampleFormat>(frame->format);
    const bool planar = av_sample_fmt_is_planar(format) != 0;
    for (int i = 0; i < count; ++i) {
      for (int c = 0; c < channels; ++c) {
        const int16_t value = samples[(start + static_cast<size_t>(i)) * static_cast<size_t>(channels) +
                                      static_cast<size_t>(c)];
        const int plane = planar ? c : 0;
        // Planar formats keep one plane per channel indexed by i; packed formats interleave, so
        // stereo sample i=3 of channel 1 lands at 7.
        const int index = planar ? i : i * channels + c;
        switch (format) {
          case AV_SAMPLE_FMT_S16:
          case AV_SAMPLE_FMT_S16P:
            reinterpret_cast<int16_t*>(frame->extended_data[plane])[index] = value;
            break;
          case AV_SAMPLE_FMT_S32P:
          case AV_SAMPLE_FMT_S32:
            // Shifts the 16-bit value into the top of a 32-bit sample.
            reinterpret_cast<int32_t*>(frame->extended_data[plane])[index] = value * 65536;
            break;
          default:
            // Scales to the float range -1 up to just under 1.
            reinterpret_cast<float*>(frame->extended_data[plane])[index] = static_cast<float>(value) / 32768.0f;
        }
      }
    }
    avcodec_send_frame(context, frame);
    av_frame_unref(frame);
    Drain(context, packet, packets);
  }
  // A null frame asks the encoder to flush the packets it still holds.
  avcodec_send_frame(context, nullptr);
  Drain(context, packet, packets);
  av_packet_free(&packet);
  av_frame_free(&frame);
  avcodec_free_context(&context);
  return packets;
}

std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& packets) {
  std::vector<uint8_t> all;
  for (const auto& packet : packets) all.insert(all.end(), packet.begin(), packet.end());
  return all;
}

double ToneAmplitude(std::span<const int16_t> samples, uint32_t rate, double frequency, int channels, int channel) {
  // Goertzel's filter: the strength of one frequency without a whole transform.
  const size_t count = samples.size() / static_cast<size_t>(channels);
  if (count == 0) return 0;
  // The filter's recurrence coefficient, 2cos(2πf/rate); for 1000 Hz at 48000 it is about 1.983.
  const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / rate);
  double previous = 0, beforePrevious = 0;
  for (size_t i = 0; i < count; ++i) {
    const double value = samples[i * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    const double current = value + coefficient * previous - beforePrevious;
    beforePrevious = previous;
    previous = current;
  }
  const double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
  // A sine of amplitude A over N samples gives a magnitude of about A·N/2, so doubling and
  // dividing by N gives back A: 1000 over 4800 samples yields about 2.4 million, then 1000. max
  // guards against a tiny negative power from rounding.
  return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(count);
}

}  // namespace testsupport
