#pragma once
// Encodes pictures with libavcodec's video encoders, so that the decoders
// meet frames made by an implementation other than their own.
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct EncodedVideo {
  std::vector<std::vector<uint8_t>> frames;  // one packet per picture, in order
  std::vector<bool> keyFrames;               // as the encoder marked them
};

// `encoder` is libavcodec's name ("flv", "flashsv", "flashsv2"); every picture
// has the same size. A key frame starts every `keyInterval` pictures. Empty
// when the encoder is missing or refuses the pictures.
EncodedVideo EncodeVideo(const std::string& encoder, const std::vector<QImage>& pictures, int keyInterval);

}  // namespace testsupport
