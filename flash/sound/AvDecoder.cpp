/*
 * Wraps libavcodec decoders for a film's MP3, ADPCM and Nellymoser sounds. Each piece is turned
 * into 16-bit samples in the channel count the film declared. open sets up the codec context,
 * packet and frame, plus a frame parser for MP3 only. decode cuts or parses the input into
 * packets, and sendPacket hands each packet to the codec. receiveFrames drains every decoded frame
 * through appendFrame. finish flushes what the parser and the codec still hold, so it belongs
 * after the last decode.
 */
#include "flash/sound/AvDecoder.h"

#include <algorithm>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

namespace sound {

namespace {

// Nellymoser packs 256 samples in each 64-byte block; the decoder wants whole blocks.
constexpr size_t kNellymoserBlockBytes = 64;

AVCodecID CodecId(AvDecoder::Codec codec) {
  switch (codec) {
    case AvDecoder::Codec::Mp3: return AV_CODEC_ID_MP3;
    case AvDecoder::Codec::Adpcm: return AV_CODEC_ID_ADPCM_SWF;
    case AvDecoder::Codec::Nellymoser: return AV_CODEC_ID_NELLYMOSER;
  }
  return AV_CODEC_ID_NONE;
}

int16_t FromFloat(float value) {
  // NaN is the only float that is not equal to itself. Example: 1.5 clamps to 1 and gives 32767.
  if (!(value == value)) return 0;  // NaN
  return static_cast<int16_t>(std::lrint(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::unique_ptr<AvDecoder> AvDecoder::open(Codec codec, uint32_t rate, int channels) {
  // Damaged films make the codecs complain on standard error; the player
  // answers bad data with silence instead.
  av_log_set_level(AV_LOG_QUIET);
  const AVCodec* found = avcodec_find_decoder(CodecId(codec));
  if (!found) return nullptr;
  // Each early null return below destroys this object, and its destructor frees whatever was
  // allocated so far.
  std::unique_ptr<AvDecoder> decoder(new AvDecoder(codec, rate, channels));
  decoder->context_ = avcodec_alloc_context3(found);
  decoder->packet_ = av_packet_alloc();
  decoder->frame_ = av_frame_alloc();
  if (!decoder->context_ || !decoder->packet_ || !decoder->frame_) return nullptr;
  decoder->context_->sample_rate = static_cast<int>(rate);
  // Builds the default layout for the declared channel count, so the decoder knows how many
  // channels to expect.
  av_channel_layout_default(&decoder->context_->ch_layout, channels);
  if (avcodec_open2(decoder->context_, found, nullptr) < 0) return nullptr;
  if (codec == Codec::Mp3) {
    decoder->parser_ = av_parser_init(AV_CODEC_ID_MP3);
    if (!decoder->parser_) return nullptr;
  }
  return decoder;
}

AvDecoder::~AvDecoder() {
  if (parser_) av_parser_close(parser_);
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  avcodec_free_context(&context_);
}

void AvDecoder::decode(std::span<const uint8_t> data, std::vector<int16_t>& out) {
  switch (codec_) {
    case Codec::Adpcm:
      // Each block (or a whole event sound) is one packet: it starts with its code size.
      sendPacket(data, out);
      return;
    case Codec::Nellymoser:
      // Whole 64-byte blocks only: 200 bytes become 192, and the trailing 8 are dropped.
      sendPacket(data.first(data.size() - data.size() % kNellymoserBlockBytes), out);
      return;
    case Codec::Mp3:
      while (!data.empty()) {
        uint8_t* frame = nullptr;
        int frameSize = 0;
        // The parser keeps bytes that do not yet make a whole frame and returns them in a later
        // call.
        const int used = av_parser_parse2(parser_, context_, &frame, &frameSize, data.data(),
                                          static_cast<int>(std::min<size_t>(data.size(), INT32_MAX)),
                                          AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (used < 0) return;
        data = data.subspan(static_cast<size_t>(used));
        if (frameSize > 0) sendPacket({frame, static_cast<size_t>(frameSize)}, out);
        // The parser made no progress, so the loop stops instead of spinning on the same bytes.
        if (used == 0 && frameSize == 0) return;
      }
      return;
  }
}

void AvDecoder::finish(std::vector<int16_t>& out) {
  if (parser_) {
    uint8_t* frame = nullptr;
    int frameSize = 0;
    // Empty input makes the parser give up a frame it was still holding.
    av_parser_parse2(parser_, context_, &frame, &frameSize, nullptr, 0, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
    if (frameSize > 0) sendPacket({frame, static_cast<size_t>(frameSize)}, out);
  }
  // A null packet puts the codec in draining mode, so its last buffered frames come out.
  if (avcodec_send_packet(context_, nullptr) == 0) receiveFrames(out);
}

void AvDecoder::sendPacket(std::span<const uint8_t> bytes, std::vector<int16_t>& out) {
  if (bytes.empty()) return;
  // The decoders read a little past the end of a packet; give them a padded copy.
  if (av_new_packet(packet_, static_cast<int>(bytes.size())) < 0) return;
  std::copy(bytes.begin(), bytes.end(), packet_->data);
  const int sent = avcodec_send_packet(context_, packet_);
  av_packet_unref(packet_);
  // EAGAIN means the codec wants frames taken out first, so draining still goes ahead.
  if (sent < 0 && sent != AVERROR(EAGAIN)) return;
  receiveFrames(out);
}

void AvDecoder::receiveFrames(std::vector<int16_t>& out) {
  while (avcodec_receive_frame(context_, frame_) == 0) {
    appendFrame(out);
    av_frame_unref(frame_);
  }
}

void AvDecoder::appendFrame(std::vector<int16_t>& out) {
  // The frame may have other channels than the film declared (an MP3 frame
  // says its own); samples are given in the declared count: a mono frame
  // doubled, a stereo one's left channel kept.
  const int frameChannels = frame_->ch_layout.nb_channels;
  const int samples = frame_->nb_samples;
  if (frameChannels <= 0 || samples <= 0) return;
  const auto format = static_cast<AVSampleFormat>(frame_->format);
  const bool planar = av_sample_fmt_is_planar(format) != 0;
  const auto sampleAt = [&](int index, int channel) -> int16_t {
    channel = std::min(channel, frameChannels - 1);
    const int plane = planar ? channel : 0;
    // Interleaved example: sample 3 of channel 1 in a stereo frame is element 7 of plane 0.
    const int offset = planar ? index : index * frameChannels + channel;
    const uint8_t* base = frame_->extended_data[plane];
    switch (format) {
      case AV_SAMPLE_FMT_S16:
      case AV_SAMPLE_FMT_S16P:
        return reinterpret_cast<const int16_t*>(base)[offset];
      case AV_SAMPLE_FMT_FLT:
      case AV_SAMPLE_FMT_FLTP:
        return FromFloat(reinterpret_cast<const float*>(base)[offset]);
      case AV_SAMPLE_FMT_S32:
      case AV_SAMPLE_FMT_S32P:
        // Keeps the top 16 bits: 0x40000000 becomes 0x4000, which is 16384.
        return static_cast<int16_t>(reinterpret_cast<const int32_t*>(base)[offset] >> 16);
      default:
        return 0;
    }
  };
  const int wanted = channels();
  // The space for one frame is reserved once, before any samples are pushed.
  out.reserve(out.size() + static_cast<size_t>(samples * wanted));
  for (int i = 0; i < samples; ++i) {
    for (int channel = 0; channel < wanted; ++channel) out.push_back(sampleAt(i, channel));
  }
}

}  // namespace sound
