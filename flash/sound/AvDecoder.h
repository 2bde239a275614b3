#pragma once
// The compressed formats (MP3, ADPCM, Nellymoser) through libavcodec. Its
// output, whatever sample layout the codec chose, is turned into
// interleaved 16-bit samples.
#include <cstdint>

#include "flash/sound/SoundDecoder.h"

struct AVCodecContext;
struct AVCodecParserContext;
struct AVFrame;
struct AVPacket;

namespace sound {

class AvDecoder final : public SoundDecoder {
 public:
  enum class Codec { Mp3, Adpcm, Nellymoser };

  // Null when libavcodec lacks the codec or will not open it.
  static std::unique_ptr<AvDecoder> open(Codec codec, uint32_t rate, int channels);
  ~AvDecoder() override;

  void decode(std::span<const uint8_t> data, std::vector<int16_t>& out) override;
  void finish(std::vector<int16_t>& out) override;

 private:
  AvDecoder(Codec codec, uint32_t rate, int channels) : SoundDecoder(rate, channels), codec_(codec) {}
  void sendPacket(std::span<const uint8_t> packet, std::vector<int16_t>& out);
  void receiveFrames(std::vector<int16_t>& out);
  void appendFrame(std::vector<int16_t>& out);

  Codec codec_;
  AVCodecContext* context_ = nullptr;
  AVCodecParserContext* parser_ = nullptr;  // MP3 only: splits the data into frames
  AVPacket* packet_ = nullptr;
  AVFrame* frame_ = nullptr;
};

}  // namespace sound
