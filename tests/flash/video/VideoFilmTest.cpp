// Videos placed on a film's timeline: the frame its placement's ratio names
// is drawn, forward, after gotos back and ahead (as the film information
// window steps frames), with the placement's transform and colour
// transform; damaged streams draw nothing or their last good picture.
#include <gtest/gtest.h>

#include <functional>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/VideoDefinitions.h"
#include "flash/swf/writer/VideoWriter.h"
#include "tests/flash/video/VideoPictures.h"
#include "tests/support/VideoEncoder.h"

namespace {

using namespace videotest;
using namespace swf::writer;

constexpr uint16_t kVideoId = 1;
constexpr int kTolerance = 5;  // H.263, then drawn; means of patches

// Frames 0..count-1, a key frame every `keyInterval`.
testsupport::EncodedVideo Encoded(int count, int keyInterval, const std::string& encoder = "flv") {
  std::vector<QImage> pictures;
  for (int i = 0; i < count; ++i) pictures.push_back(TestPicture(i));
  return testsupport::EncodeVideo(encoder, pictures, keyInterval);
}

struct VideoFilm {
  uint8_t codecId = 2;
  uint16_t width = kWidth;
  uint16_t height = kHeight;
  bool smoothing = false;
  std::optional<swf::ColorTransform> colorTransform;
  swf::Matrix matrix;
};

// A film the size of the video whose frame n shows video frame n. The
// VideoFrame tags are given as (number, data) in the order they are written.
std::shared_ptr<const swf::Film> MakeFilm(const VideoFilm& spec,
                                          const std::vector<std::pair<uint16_t, std::vector<uint8_t>>>& frames,
                                          int filmFrames) {
  SwfWriter film;
  film.frameSize({0, kWidth * 20, 0, kHeight * 20}).setBackgroundColor({255, 255, 255, 255});
  VideoStreamHeader header;
  header.frameCount = uint16_t(frames.size());
  header.width = spec.width;
  header.height = spec.height;
  header.smoothing = spec.smoothing;
  header.codecId = spec.codecId;
  DefineVideoStream(film, kVideoId, header);
  for (const auto& [number, data] : frames) VideoFrame(film, kVideoId, number, data);
  for (int i = 0; i < filmFrames; ++i) {
    swf::PlaceObjectTag place;
    place.depth = 1;
    place.move = i > 0;
    if (i == 0) place.characterId = kVideoId;
    if (i == 0) place.matrix = spec.matrix;
    if (i == 0) place.colorTransform = spec.colorTransform;
    place.ratio = uint16_t(i);
    film.placeObject2(place).showFrame();
  }
  return swf::ReadFilm(film.bytes()).film;
}

std::vector<std::pair<uint16_t, std::vector<uint8_t>>> Numbered(const testsupport::EncodedVideo& video) {
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> frames;
  for (size_t i = 0; i < video.frames.size(); ++i) frames.emplace_back(uint16_t(i), video.frames[i]);
  return frames;
}

QImage Draw(flash::render::FrameRenderer& renderer, const movie::Movie& movie) {
  flash::render::ViewSettings view;
  view.size = QSize(kWidth, kHeight);
  return renderer.renderImage(movie, view);
}

class TimelineVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    video = Encoded(kFrames, 4);
    ASSERT_EQ(video.frames.size(), size_t(kFrames)) << "libavcodec's H.263 encoder is missing";
  }
  static constexpr int kFrames = 12;
  testsupport::EncodedVideo video;
};

TEST_F(TimelineVideo, ReadsTheStreamAndItsFrames) {
  const auto film = MakeFilm({}, Numbered(video), kFrames);
  ASSERT_TRUE(film);
  EXPECT_TRUE(film->problems.empty()) << film->problems.front();
  const swf::VideoStreamDefinition* stream = film->dictionary.video(kVideoId);
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->width, kWidth);
  EXPECT_EQ(stream->height, kHeight);
  EXPECT_EQ(stream->codecId, 2);
  ASSERT_EQ(stream->frames.size(), size_t(kFrames));
  EXPECT_EQ(stream->frames[5].data, video.frames[5]);
}

TEST_F(TimelineVideo, ShowsTheFrameOfEachTimelineFrameWhenPlayed) {
  movie::Movie movie(MakeFilm({}, Numbered(video), kFrames));
  flash::render::FrameRenderer renderer;
  for (int i = 0; i < kFrames; ++i) {
    SCOPED_TRACE(i);
    movie.gotoFrame(i);
    ExpectFrame(Draw(renderer, movie), i, kTolerance);
  }
}

// Frame stepping in the information window goes through gotoFrame: back to
// a delta frame must decode from its key frame, ahead past a key frame need
// not decode what lies before it, and a frame shown again is the same.
TEST_F(TimelineVideo, GotosBackAndAheadShowTheFrameAsked) {
  movie::Movie movie(MakeFilm({}, Numbered(video), kFrames));
  flash::render::FrameRenderer renderer;
  for (const int frame : {0, 1, 2, 3, 6, 5, 2, 2, 9, 11, 1, 7, 4, 0, 10}) {
    SCOPED_TRACE(frame);
    movie.gotoFrame(frame);
    ExpectFrame(Draw(renderer, movie), frame, kTolerance);
  }
}

TEST_F(TimelineVideo, FramesWrittenOutOfOrderOrTwiceAreShownByNumber) {
  auto frames = Numbered(video);
  std::swap(frames[2], frames[3]);
  std::swap(frames[6], frames[9]);
  frames.emplace_back(5, video.frames[0]);  // a second frame 5: the first one read stays
  movie::Movie movie(MakeFilm({}, frames, kFrames));
  flash::render::FrameRenderer renderer;
  for (int i = 0; i < kFrames; ++i) {
    SCOPED_TRACE(i);
    movie.gotoFrame(i);
    ExpectFrame(Draw(renderer, movie), i, kTolerance);
  }
}

TEST_F(TimelineVideo, AMissingFrameNumberKeepsTheFrameBefore) {
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> frames;
  for (int i = 0; i < 4; ++i) frames.emplace_back(uint16_t(i * 3), Encoded(10, 1).frames[size_t(i * 3)]);
  movie::Movie movie(MakeFilm({}, frames, 10));
  flash::render::FrameRenderer renderer;
  for (const int frame : {0, 1, 2, 3, 4, 8, 9, 7}) {
    SCOPED_TRACE(frame);
    movie.gotoFrame(frame);
    ExpectFrame(Draw(renderer, movie), frame / 3 * 3, kTolerance);
  }
}

TEST_F(TimelineVideo, DrawsWithThePlacementsTransformAndColour) {
  VideoFilm spec;
  spec.matrix = Scale(0.5, 0.5, kWidth * 10, kHeight * 10);  // the lower-right quarter of the stage
  swf::ColorTransform noRed;
  noRed.redMult = 0;
  spec.colorTransform = noRed;
  movie::Movie movie(MakeFilm(spec, Numbered(video), kFrames));
  flash::render::FrameRenderer renderer;
  movie.gotoFrame(3);
  const QImage shown = Draw(renderer, movie);
  // Top-left of the stage: the white background.
  EXPECT_EQ(MeanColor(shown, QRect(4, 4, 16, 12)), QColor(Qt::white));
  // The video's own top-left quarter now sits at (32..48, 24..36), without red.
  const QColor got = MeanColor(shown, QRect(36, 27, 8, 6));
  const QColor want = MeanColor(TestPicture(3), QRect(8, 6, 16, 12));
  EXPECT_LE(got.red(), 2);
  EXPECT_NEAR(got.green(), want.green(), kTolerance);
  EXPECT_NEAR(got.blue(), want.blue(), kTolerance);
}

TEST(TimelineVideoScreen, ScreenVideoDrawsLosslessly) {
  for (const auto& [encoder, codecId] : {std::pair<std::string, uint8_t>{"flashsv", 3}, {"flashsv2", 6}}) {
    SCOPED_TRACE(encoder);
    const auto video = Encoded(6, 3, encoder);
    ASSERT_EQ(video.frames.size(), 6u);
    VideoFilm spec;
    spec.codecId = codecId;
    movie::Movie movie(MakeFilm(spec, Numbered(video), 6));
    flash::render::FrameRenderer renderer;
    for (const int frame : {0, 2, 5, 1, 4}) {
      movie.gotoFrame(frame);
      ExpectFrame(Draw(renderer, movie), frame, 1);
    }
  }
}

// Damaged streams: nothing crashes; what can be drawn is drawn at the
// stream's place, and the film goes on.
TEST(TimelineVideoDamage, BadStreamsDrawNothingOrTheirLastGoodPicture) {
  const auto good = Encoded(4, 4);
  ASSERT_EQ(good.frames.size(), 4u);
  const std::vector<uint8_t> cut(good.frames[1].begin(), good.frames[1].begin() + long(good.frames[1].size() / 3));
  struct Case {
    std::string name;
    VideoFilm spec;
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> frames;
    bool showsFirstFrame;  // frame 0 is good and drawn where it belongs
  };
  VideoFilm unknownCodec;
  unknownCodec.codecId = 9;
  VideoFilm noSize;
  noSize.width = 0;
  noSize.height = 0;
  VideoFilm hugeSize;
  hugeSize.width = 65535;
  hugeSize.height = 65535;
  VideoFilm vp6;
  vp6.codecId = 4;
  VideoFilm vp6Alpha;
  vp6Alpha.codecId = 5;
  const std::vector<uint8_t> junk = {0x00, 0x41, 0x13, 0x37, 0xFF, 0x00, 0x00, 0x80};
  const std::vector<Case> cases = {
      {"unknown codec", unknownCodec, {{0, good.frames[0]}}, false},
      {"truncated delta frames", {}, {{0, good.frames[0]}, {1, cut}, {2, {}}, {3, {0x00}}}, true},
      {"no size declared", noSize, {{0, good.frames[0]}, {1, good.frames[1]}}, true},
      {"huge size declared", hugeSize, {{0, good.frames[0]}}, false},
      {"frames of another codec", vp6, {{0, good.frames[0]}, {1, junk}}, false},
      {"junk with alpha", vp6Alpha, {{0, junk}, {1, {0x00, 0x00}}, {2, {}}}, false},
      {"numbers far apart", {}, {{65535, good.frames[1]}, {0, good.frames[0]}, {30000, cut}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto film = MakeFilm(c.spec, c.frames, 4);
    ASSERT_TRUE(film);
    movie::Movie movie(film);
    flash::render::FrameRenderer renderer;
    for (const int frame : {0, 1, 2, 3, 1, 0, 3}) {
      movie.gotoFrame(frame);
      const QImage shown = Draw(renderer, movie);
      ASSERT_FALSE(shown.isNull());
      if (frame == 0 && c.showsFirstFrame) ExpectFrame(shown, 0, kTolerance);
    }
  }
}

TEST(TimelineVideoDamage, UnknownCodecIsNotedAndFramesWithoutAStreamAreSkipped) {
  SwfWriter film;
  VideoStreamHeader header;
  header.codecId = 12;
  DefineVideoStream(film, 1, header);
  VideoFrame(film, 2, 0, std::vector<uint8_t>{1, 2, 3});  // names no stream
  film.tag(swf::DefineVideoStream, std::vector<uint8_t>{3, 0, 1});  // cut short
  film.showFrame();
  const auto read = swf::ReadFilm(film.bytes()).film;
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->dictionary.video(1));
  EXPECT_FALSE(read->dictionary.find(3));
  ASSERT_EQ(read->problems.size(), 3u);
  EXPECT_NE(read->problems[0].find("unknown codec 12"), std::string::npos) << read->problems[0];
  EXPECT_NE(read->problems[1].find("names no video stream"), std::string::npos) << read->problems[1];
  EXPECT_NE(read->problems[2].find("malformed"), std::string::npos) << read->problems[2];
}

}  // namespace
