// The video decoder on frames made by libavcodec's own encoders (the codecs
// Debian's FFmpeg can encode), key frames told from frame headers, and bad
// data of every kind, which must leave the last good picture or none.
#include <gtest/gtest.h>

#include <random>

#include "flash/video/KeyFrames.h"
#include "flash/video/VideoDecoder.h"
#include "tests/flash/video/VideoPictures.h"
#include "tests/support/VideoEncoder.h"

namespace {

using namespace videotest;
using video::IsKeyFrame;
using video::VideoDecoder;

struct CodecCase {
  std::string encoder;
  uint8_t codecId;
  int tolerance;  // H.263 is lossy; screen video is lossless
};

const CodecCase kEncodable[] = {
    {"flv", 2, 5},
    {"flashsv", 3, 1},
    {"flashsv2", 6, 1},
};

std::vector<QImage> Pictures(int count) {
  std::vector<QImage> pictures;
  for (int i = 0; i < count; ++i) pictures.push_back(TestPicture(i));
  return pictures;
}

class EncodedCodec : public ::testing::TestWithParam<CodecCase> {
 protected:
  void SetUp() override {
    encoded = testsupport::EncodeVideo(GetParam().encoder, Pictures(kFrames), kKeyInterval);
    if (encoded.frames.empty()) GTEST_SKIP() << "libavcodec has no " << GetParam().encoder << " encoder";
  }
  static constexpr int kFrames = 7;
  static constexpr int kKeyInterval = 3;
  testsupport::EncodedVideo encoded;
};

TEST_P(EncodedCodec, DecodesEachFrameToItsPicture) {
  auto decoder = VideoDecoder::open(GetParam().codecId, QSize(kWidth, kHeight));
  ASSERT_TRUE(decoder);
  for (int i = 0; i < kFrames; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(decoder->decode(encoded.frames[size_t(i)], encoded.keyFrames[size_t(i)]));
    EXPECT_EQ(decoder->picture().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(decoder->picture().size(), QSize(kWidth, kHeight));
    ExpectFrame(decoder->picture(), i, GetParam().tolerance);
  }
}

TEST_P(EncodedCodec, TellsKeyFramesAsTheEncoderMarkedThem) {
  const auto codec = static_cast<swf::VideoCodec>(GetParam().codecId);
  for (int i = 0; i < kFrames; ++i) {
    EXPECT_EQ(IsKeyFrame(codec, encoded.frames[size_t(i)]), bool(encoded.keyFrames[size_t(i)])) << i;
  }
  // The encoder was asked for a key frame every few frames, and gave them.
  EXPECT_TRUE(encoded.keyFrames[0]);
  EXPECT_TRUE(encoded.keyFrames[kKeyInterval]);
}

TEST_P(EncodedCodec, DamagedFramesKeepTheLastGoodPicture) {
  auto decoder = VideoDecoder::open(GetParam().codecId, QSize(kWidth, kHeight));
  ASSERT_TRUE(decoder);
  ASSERT_TRUE(decoder->decode(encoded.frames[0], true));
  const std::vector<uint8_t>& good = encoded.frames[1];
  std::mt19937 random(7);
  std::vector<uint8_t> noise(good.size());
  for (uint8_t& byte : noise) byte = uint8_t(random());
  const std::vector<std::vector<uint8_t>> damaged = {
      {},                                                      // empty
      {good.begin(), good.begin() + 1},                        // one byte
      {good.begin(), good.begin() + long(good.size() / 2)},   // cut in half
      noise,                                                   // noise
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},        // sizes at their largest
  };
  for (const auto& data : damaged) {
    decoder->decode(data, false);
    // Whatever came of it, a picture of the stream's size is there to draw.
    ASSERT_FALSE(decoder->picture().isNull());
    EXPECT_LE(decoder->picture().width(), 4096);
    EXPECT_LE(decoder->picture().height(), 4096);
  }
  // An empty frame repeats the picture as it is.
  const QImage before = decoder->picture();
  EXPECT_FALSE(decoder->decode({}, false));
  EXPECT_EQ(decoder->picture(), before);
  // A key frame after the damage shows its own picture again.
  decoder->reset();
  ASSERT_TRUE(decoder->decode(encoded.frames[kKeyInterval], true));
  ExpectFrame(decoder->picture(), kKeyInterval, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(Codecs, EncodedCodec, ::testing::ValuesIn(kEncodable),
                         [](const ::testing::TestParamInfo<CodecCase>& codec) { return codec.param.encoder; });

TEST(VideoDecoder, RefusesCodecIdsTheFormatDoesNotDefine) {
  for (const int id : {0, 1, 7, 8, 255}) EXPECT_FALSE(VideoDecoder::open(uint8_t(id))) << id;
  for (const int id : {2, 3, 4, 5, 6}) EXPECT_TRUE(VideoDecoder::open(uint8_t(id))) << id;
}

// VP6 cannot be encoded here: its decoders meet only bad data.
TEST(VideoDecoder, Vp6GarbageGivesNoPictureAndNoCrash) {
  std::mt19937 random(11);
  for (const uint8_t id : {uint8_t(4), uint8_t(5)}) {
    auto decoder = VideoDecoder::open(id, QSize(kWidth, kHeight));
    ASSERT_TRUE(decoder);
    for (size_t size : {size_t(1), size_t(2), size_t(3), size_t(4), size_t(9), size_t(100), size_t(3000)}) {
      std::vector<uint8_t> data(size);
      for (uint8_t& byte : data) byte = uint8_t(random());
      data[0] &= 0x7F;                      // claim a key frame
      if (data.size() > 3) data[3] &= 0x7F;  // (after the alpha offset too)
      decoder->decode(data, true);
      if (!decoder->picture().isNull()) {
        EXPECT_LE(decoder->picture().width(), kWidth);  // cut to the stream's size
        EXPECT_LE(decoder->picture().height(), kHeight);
      }
    }
  }
}

TEST(KeyFrames, ReadFromEachCodecsHeader) {
  using swf::VideoCodec;
  struct Case {
    VideoCodec codec;
    std::vector<uint8_t> data;
    bool key;
  };
  const Case cases[] = {
      {VideoCodec::Vp6, {0x00, 0x10}, true},
      {VideoCodec::Vp6, {0x80, 0x10}, false},
      {VideoCodec::Vp6, {}, false},
      {VideoCodec::Vp6Alpha, {0x00, 0x00, 0x10, 0x00}, true},
      {VideoCodec::Vp6Alpha, {0x00, 0x00, 0x10, 0x80}, false},
      {VideoCodec::Vp6Alpha, {0x00, 0x00, 0x10}, false},
      // H.263: start code, version 0, reference 0, size 2 (352x288), type 0 or 1.
      {VideoCodec::SorensonH263, {0x00, 0x00, 0x80, 0x01, 0x00, 0x00}, true},
      {VideoCodec::SorensonH263, {0x00, 0x00, 0x80, 0x01, 0x20, 0x00}, false},
      {VideoCodec::SorensonH263, {0x00, 0x00, 0x80}, false},
      {VideoCodec::SorensonH263, {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}, false},
      // Screen video: one 16x16 block of a 16x16 picture, present or left out.
      {VideoCodec::ScreenVideo, {0x00, 0x10, 0x00, 0x10, 0x00, 0x01, 0x78}, true},
      {VideoCodec::ScreenVideo, {0x00, 0x10, 0x00, 0x10, 0x00, 0x00}, false},
      {VideoCodec::ScreenVideo, {0x00, 0x10, 0x00, 0x10, 0x00, 0x09, 0x78}, false},  // block cut short
      {VideoCodec::ScreenVideo2, {0x00, 0x10, 0x00, 0x10, 0x00, 0x00, 0x02, 0x00, 0x78}, true},
      {VideoCodec::ScreenVideo2, {0x00, 0x10, 0x00, 0x10, 0x00, 0x00, 0x02, 0x04, 0x78}, false},  // a diff block
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsKeyFrame(c.codec, c.data), c.key) << int(c.codec) << " with " << c.data.size() << " bytes";
  }
}

}  // namespace
