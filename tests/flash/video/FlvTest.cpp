// FLV files as NetStream plays them: tags and metadata read back, pictures by
// time (forward and after seeks back), seeks landing on key frames, and
// broken files read as far as they are whole.
#include <gtest/gtest.h>

#include "flash/video/FlvFile.h"
#include "flash/video/FlvPlayback.h"
#include "tests/flash/video/VideoPictures.h"
#include "tests/support/FlvWriter.h"
#include "tests/support/VideoEncoder.h"

namespace {

using namespace testsupport;
using namespace videotest;
using video::FlvValue;

constexpr int kFrames = 10;
constexpr uint32_t kFrameMs = 100;

// Ten H.263 frames 100 ms apart, a key frame every four, with metadata.
std::vector<uint8_t> TestFlv(bool withMetadata = true) {
  std::vector<QImage> pictures;
  for (int i = 0; i < kFrames; ++i) pictures.push_back(TestPicture(i));
  const EncodedVideo video = EncodeVideo("flv", pictures, 4);
  if (video.frames.size() != size_t(kFrames)) return {};
  FlvWriter flv(true, true);
  if (withMetadata) {
    flv.script(0, "onMetaData",
               {AmfEcmaArray({{"duration", AmfNumber(1.0)},
                              {"width", AmfNumber(kWidth)},
                              {"height", AmfNumber(kHeight)},
                              {"canSeekToEnd", AmfBoolean(true)},
                              {"creator", AmfString("tests")}})});
  }
  for (int i = 0; i < kFrames; ++i) {
    flv.video(uint32_t(i) * kFrameMs, video.keyFrames[size_t(i)], 2, video.frames[size_t(i)]);
    flv.audio(uint32_t(i) * kFrameMs, 0x2F, std::vector<uint8_t>{1, 2, 3, 4});  // MP3, 44 kHz, 16-bit, stereo
  }
  return flv.bytes();
}

// Frame 3 lies 3 × 100 = 300 ms in, and frames 0, 4 and 8 are the key frames the encoder was asked
// for; the audio fields come from the header byte 0x2F split as in TestFlv.
TEST(FlvFile, ReadsTagsAndMetadata) {
  const auto bytes = TestFlv();
  ASSERT_FALSE(bytes.empty());
  const auto file = video::ReadFlv(bytes);
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->complete);
  EXPECT_TRUE(file->hasAudio);
  EXPECT_TRUE(file->hasVideo);
  ASSERT_EQ(file->video.size(), size_t(kFrames));
  EXPECT_EQ(file->video[3].time, 300u);
  EXPECT_EQ(file->video[3].codecId, 2);
  EXPECT_TRUE(file->video[4].keyFrame);
  EXPECT_FALSE(file->video[5].keyFrame);
  ASSERT_EQ(file->audio.size(), size_t(kFrames));
  EXPECT_EQ(file->audio[0].format, 2);
  EXPECT_EQ(file->audio[0].rateCode, 3);
  EXPECT_TRUE(file->audio[0].sixteenBit);
  EXPECT_TRUE(file->audio[0].stereo);
  EXPECT_EQ(file->audio[0].data.size(), 4u);

  ASSERT_EQ(file->scripts.size(), 1u);
  EXPECT_EQ(file->scripts[0].name, "onMetaData");
  ASSERT_EQ(file->scripts[0].values.size(), 1u);
  const FlvValue& meta = file->scripts[0].values[0];
  ASSERT_EQ(meta.kind, FlvValue::Kind::Object);
  ASSERT_EQ(meta.elements.size(), 5u);
  EXPECT_EQ(meta.names, (std::vector<std::string>{"duration", "width", "height", "canSeekToEnd", "creator"}));
  EXPECT_EQ(meta.elements[0].number, 1.0);
  ASSERT_TRUE(meta.member("canSeekToEnd"));
  EXPECT_EQ(meta.member("canSeekToEnd")->kind, FlvValue::Kind::Boolean);
  EXPECT_TRUE(meta.member("canSeekToEnd")->boolean);
  ASSERT_TRUE(meta.member("creator"));
  EXPECT_EQ(meta.member("creator")->text, "tests");
  EXPECT_FALSE(meta.member("nothing"));
}

// Time 0x12345678 does not fit in 24 bits, so the writer stores 0x345678 in the tag's time field
// and 0x12 in the extended byte; the reader must join them back.
TEST(FlvFile, TimesPastTwentyFourBitsUseTheExtendedByte) {
  FlvWriter flv(false, true);
  flv.video(0x12345678, true, 2, std::vector<uint8_t>{0, 0, 0x80});
  const auto file = video::ReadFlv(flv.bytes());
  ASSERT_TRUE(file);
  ASSERT_EQ(file->video.size(), 1u);
  EXPECT_EQ(file->video[0].time, 0x12345678u);
}

// For codec 4 the extra byte 0x35 is taken off the data: its high nibble 3 becomes cutRight and
// its low nibble 5 becomes cutBottom, leaving only the two payload bytes.
TEST(FlvFile, VideoOfVp6LosesItsSizeByte) {
  FlvWriter flv(false, true);
  flv.video(0, true, 4, std::vector<uint8_t>{0x00, 0x11}, 0x35);
  const auto file = video::ReadFlv(flv.bytes());
  ASSERT_TRUE(file);
  ASSERT_EQ(file->video.size(), 1u);
  EXPECT_EQ(std::vector<uint8_t>(file->video[0].data.begin(), file->video[0].data.end()),
            (std::vector<uint8_t>{0x00, 0x11}));
  EXPECT_EQ(file->video[0].cutRight, 3);
  EXPECT_EQ(file->video[0].cutBottom, 5);
}

TEST(FlvFile, BrokenFilesGiveWhatWasWhole) {
  const auto whole = TestFlv();
  ASSERT_FALSE(whole.empty());
  // A wrong signature, a header of three bytes, and a header whose data offset 0xFFFFFFFF points
  // past the end each give no file at all.
  EXPECT_FALSE(video::ReadFlv(std::vector<uint8_t>{'F', 'W', 'S', 1}));
  EXPECT_FALSE(video::ReadFlv(std::vector<uint8_t>{'F', 'L', 'V'}));
  EXPECT_FALSE(video::ReadFlv(std::vector<uint8_t>{'F', 'L', 'V', 1, 5, 0xFF, 0xFF, 0xFF, 0xFF}));  // header past the end
  // Cut anywhere: the tags before the cut, never more.
  size_t lastCount = 0;
  // Cuts start at 13 bytes (the 9-byte header plus the first 4-byte previous-tag size) and step by
  // 7 so they land at many different places inside tags; every cut still reads, and the tag count
  // never drops as more bytes are kept.
  for (size_t length = 13; length < whole.size(); length += 7) {
    const auto file = video::ReadFlv(std::span(whole).first(length));
    ASSERT_TRUE(file) << length;
    EXPECT_GE(file->video.size(), lastCount) << length;
    lastCount = file->video.size();
  }
  // Cut inside the last tag (audio, then its 4-byte size): that tag is lost,
  // and the file is known to be cut.
  const auto cut = video::ReadFlv(std::span(whole).first(whole.size() - 5));
  ASSERT_TRUE(cut);
  EXPECT_FALSE(cut->complete);
  EXPECT_EQ(cut->video.size(), size_t(kFrames));
  EXPECT_EQ(cut->audio.size(), size_t(kFrames - 1));
}

TEST(FlvFile, DamagedScriptDataKeepsWhatCameBefore) {
  std::vector<uint8_t> deep;
  // Each group of five bytes opens an AMF0 strict array (marker 10) with a count of 1 holding the
  // next group, nesting 200 deep; the test expects this tag to keep no values.
  for (int i = 0; i < 200; ++i) deep.insert(deep.end(), {10, 0, 0, 0, 1});  // arrays in arrays
  // The count claims 0xFFFFFFFF elements, but only one number follows (marker 0 and eight zero
  // bytes), so the reader must stop at the end of the bytes rather than trust the count.
  const std::vector<uint8_t> lyingCount = {10, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  FlvWriter flv(false, false);
  // Marker 0x42 is not an AMF0 type: the number 4 before it is kept, and the later tags must still
  // be read.
  flv.script(0, "onCuePoint", {AmfNumber(4), {0x42, 1, 2}});  // a kind FLV files do not use
  flv.script(0, "deep", {deep});
  flv.script(0, "lying", {lyingCount});
  flv.script(0, "after", {AmfString("fine")});
  const auto file = video::ReadFlv(flv.bytes());
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->complete);
  ASSERT_EQ(file->scripts.size(), 4u);
  ASSERT_EQ(file->scripts[0].values.size(), 1u);
  EXPECT_EQ(file->scripts[0].values[0].number, 4);
  EXPECT_TRUE(file->scripts[1].values.empty());
  ASSERT_EQ(file->scripts[2].values.size(), 1u);
  EXPECT_EQ(file->scripts[2].values[0].elements.size(), 1u);  // only what the bytes hold
  ASSERT_EQ(file->scripts[3].values.size(), 1u);
  EXPECT_EQ(file->scripts[3].values[0].text, "fine");
}

TEST(FlvPlayback, ShowsThePictureOfEachMomentAndSeeksToKeyFrames) {
  auto playback = video::FlvPlayback::open(std::make_shared<const std::vector<uint8_t>>(TestFlv()));
  ASSERT_TRUE(playback);
  EXPECT_EQ(playback->duration(), 1.0);
  ASSERT_TRUE(playback->metadata());
  // Forward, within a frame's time, back past a key frame and ahead again.
  for (const uint32_t time : {0u, 50u, 100u, 399u, 400u, 750u, 220u, 999u, 5000u, 130u}) {
    SCOPED_TRACE(time);
    const int frame = std::min<int>(int(time / kFrameMs), kFrames - 1);
    ExpectFrame(playback->pictureAt(time), frame, 5);
  }
  // seekTime gives the time of the last key frame at or before the time asked: 350 → 0, 790 → 400,
  // 900 → 800.
  EXPECT_EQ(playback->seekTime(0), 0u);
  EXPECT_EQ(playback->seekTime(350), 0u);
  EXPECT_EQ(playback->seekTime(400), 400u);
  EXPECT_EQ(playback->seekTime(790), 400u);
  EXPECT_EQ(playback->seekTime(900), 800u);
}

TEST(FlvPlayback, WithoutMetadataTheDurationIsTheLastTagsTime) {
  auto playback = video::FlvPlayback::open(std::make_shared<const std::vector<uint8_t>>(TestFlv(false)));
  ASSERT_TRUE(playback);
  EXPECT_FALSE(playback->metadata());
  // With no onMetaData, the duration comes from the last tag, the audio tag at 9 × 100 = 900 ms,
  // which is 0.9 s.
  EXPECT_DOUBLE_EQ(playback->duration(), 0.9);
}

TEST(FlvPlayback, AudioOnlyFilesHaveNoPicture) {
  FlvWriter flv(true, false);
  // 0x2E is MP3, 44 kHz, 16-bit, mono. With no video, pictureAt gives a null image, seekTime
  // returns the time unchanged, and the duration is the last tag's 2500 ms.
  flv.audio(0, 0x2E, std::vector<uint8_t>{1, 2}).audio(2500, 0x2E, std::vector<uint8_t>{3, 4});
  auto playback = video::FlvPlayback::open(std::make_shared<const std::vector<uint8_t>>(flv.bytes()));
  ASSERT_TRUE(playback);
  EXPECT_TRUE(playback->pictureAt(1000).isNull());
  EXPECT_EQ(playback->seekTime(1234), 1234u);
  EXPECT_DOUBLE_EQ(playback->duration(), 2.5);
}

}  // namespace
