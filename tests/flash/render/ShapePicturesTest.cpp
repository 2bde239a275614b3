// Shapes drawn from kept pictures must look like shapes filled anew: frames
// of one renderer, which keeps pictures from frame to frame, are compared
// with the same frames drawn by a new renderer, which fills every path. A
// picture stands at most an eighth of a pixel from the exact place, so edges
// may differ a little; anything that changes a shape's look (its colour
// transform, a turn of one degree, a new morph ratio) must draw it anew.
#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/render/ShapePictures.h"
#include "flash/swf/Film.h"
#include "flash/swf/writer/MorphWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;
using flash::render::FrameRenderer;
using flash::render::ShapePictures;

constexpr int kStage = 120;  // pixels, square

// A pixel may hold two edges of a star's point, each up to an eighth of a
// pixel from its exact place: a quarter of the colours' contrast (a pixel a
// whole step off would differ by all of it).
constexpr int kEdgeTolerance = 64;

// A twelve-point star of `radius` twips around the origin.
ShapeBuilder Star(swf::Rgba color, double radius) {
  ShapeBuilder shape(3);
  shape.fill1(shape.addFill(SolidFill(color)));
  for (int i = 0; i <= 24; ++i) {
    const double r = i % 2 == 0 ? radius : radius * 0.45;
    const double angle = i * std::numbers::pi / 12;
    const auto x = int32_t(std::lround(r * std::cos(angle))), y = int32_t(std::lround(r * std::sin(angle)));
    if (i == 0) {
      shape.moveTo(x, y);
    } else {
      shape.lineTo(x, y);
    }
  }
  return shape;
}

swf::Matrix Turned(double degrees, int32_t x, int32_t y) {
  const double radians = degrees * std::numbers::pi / 180;
  return swf::Matrix{std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), x, y};
}

// What a frame differs in from another: its largest channel difference.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = rowA[x], q = rowB[x];
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return largest;
}

struct Played {
  std::vector<int> differences;  // per frame, kept pictures against fresh fills
  size_t pictures = 0;           // pictures the playing renderer kept at the end
  std::vector<size_t> picturesAfter;  // and after each frame
};

// Plays every frame of the film with one renderer and compares each with a
// new renderer's drawing of it.
Played PlayAndCompare(const std::vector<uint8_t>& bytes) {
  Played played;
  const auto film = swf::ReadFilm(bytes).film;
  if (!film) return played;
  movie::Movie player(film);
  player.play();
  FrameRenderer playing;
  flash::render::ViewSettings view;
  view.size = QSize(kStage, kStage);
  view.background = Qt::white;
  for (int frame = 0; frame < int(film->header.frameCount); ++frame) {
    if (frame > 0) player.tick();
    const QImage kept = playing.renderImage(player, view);
    const QImage fresh = FrameRenderer().renderImage(player, view);
    played.differences.push_back(LargestDifference(kept, fresh));
    played.picturesAfter.push_back(playing.pictures().pictureCount());
  }
  played.pictures = playing.pictures().pictureCount();
  return played;
}

SwfWriter Stage() {
  SwfWriter film;
  film.frameSize({0, kStage * 20, 0, kStage * 20}).frameRate(30).setBackgroundColor({255, 255, 255, 255});
  return film;
}

TEST(ShapePicturesTest, MovingStarsLookLikeStarsFilledAnew) {
  SwfWriter film = Stage();
  constexpr int kStars = 6;
  for (int i = 0; i < kStars; ++i) {
    film.defineShape(uint16_t(i + 1), Star({uint8_t(40 * i), 30, uint8_t(200 - 30 * i), 255}, 180 + 40 * i));
    film.place(uint16_t(i + 1), uint16_t(i + 1), Translate(300 + 330 * i, 400 + 250 * i));
  }
  film.showFrame();
  // Steps of odd twips put the stars on every quarter of a pixel and between.
  for (int frame = 1; frame < 16; ++frame) {
    for (int i = 0; i < kStars; ++i) {
      film.move(uint16_t(i + 1), Translate(300 + 330 * i + frame * (7 + 2 * i), 400 + 250 * i + frame * (11 - 3 * i)));
    }
    film.showFrame();
  }
  const Played played = PlayAndCompare(film.bytes());
  ASSERT_EQ(played.differences.size(), 16u);
  EXPECT_GT(played.pictures, size_t(kStars));  // the kept pictures were used
  for (size_t frame = 0; frame < played.differences.size(); ++frame) {
    EXPECT_LE(played.differences[frame], kEdgeTolerance) << "frame " << frame;
  }
  EXPECT_EQ(played.differences[0], 0);  // the first frame fills every path
}

// A star that stands still for a few frames (its picture is kept), then
// changes its look on the last frame without moving.
struct ChangeCase {
  std::string name;
  std::function<void(SwfWriter&)> change;
};

void PrintTo(const ChangeCase& change, std::ostream* out) { *out << change.name; }

class ShapePicturesChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ShapePicturesChangeTest, AChangedLookIsDrawnAnew) {
  SwfWriter film = Stage();
  film.defineShape(1, Star({200, 40, 30, 255}, 700));
  // A quarter-pixel position, where a kept picture is exact.
  film.place(1, 1, Translate(1205, 1195)).showFrame();
  for (int frame = 1; frame < 4; ++frame) film.showFrame();
  GetParam().change(film);
  film.showFrame();
  const Played played = PlayAndCompare(film.bytes());
  ASSERT_EQ(played.differences.size(), 5u);
  for (int difference : played.differences) EXPECT_LE(difference, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapePicturesChangeTest,
    testing::Values(ChangeCase{"ColourTransform",
                               [](SwfWriter& film) {
                                 swf::PlaceObjectTag tag;
                                 tag.depth = 1;
                                 tag.move = true;
                                 tag.colorTransform = swf::ColorTransform{0, 256, 256, 256, 0, 0, 200, 0};
                                 film.placeObject2(tag);
                               }},
                    ChangeCase{"TurnedOneDegree", [](SwfWriter& film) { film.move(1, Turned(1, 1205, 1195)); }},
                    ChangeCase{"ScaledALittle",
                               [](SwfWriter& film) { film.move(1, Scale(1.02, 1.02, 1205, 1195)); }},
                    ChangeCase{"AlphaHalved",
                               [](SwfWriter& film) {
                                 swf::PlaceObjectTag tag;
                                 tag.depth = 1;
                                 tag.move = true;
                                 tag.colorTransform = swf::ColorTransform{256, 256, 256, 128, 0, 0, 0, 0};
                                 film.placeObject2(tag);
                               }}),
    [](const testing::TestParamInfo<ChangeCase>& caseInfo) { return caseInfo.param.name; });

TEST(ShapePicturesTest, AMorphIsDrawnAnewAtEachRatio) {
  MorphBuilder morph(1);
  morph.addFill(SolidFill({220, 40, 40, 255}), SolidFill({40, 60, 220, 255}));
  morph.start().fill1(1).rectangle(205, 205, 600, 600);
  morph.end().rectangle(705, 505, 1200, 1400);
  SwfWriter film = Stage();
  DefineMorphShape(film, 1, morph);
  // Each ratio shown for two frames, so that its picture is kept and then
  // must give way to the next ratio's.
  for (int frame = 0; frame < 8; ++frame) {
    swf::PlaceObjectTag place;
    place.depth = 1;
    place.move = frame > 0;
    place.characterId = frame == 0 ? std::optional<uint16_t>(1) : std::nullopt;
    place.ratio = uint16_t(frame / 2 * 20000);
    film.placeObject2(place).showFrame();
  }
  const Played played = PlayAndCompare(film.bytes());
  ASSERT_EQ(played.differences.size(), 8u);
  for (int difference : played.differences) EXPECT_LE(difference, 2);
}

// A morph shown at a new ratio every frame fills the morph cache, which then
// drops the geometries it no longer shows; the pictures of the other shapes
// stay.
TEST(ShapePicturesTest, PicturesOutliveGeometriesDroppedBesideThem) {
  MorphBuilder morph(1);
  morph.addFill(SolidFill({220, 40, 40, 255}), SolidFill({40, 60, 220, 255}));
  morph.start().fill1(1).rectangle(100, 100, 300, 300);
  morph.end().rectangle(100, 100, 600, 600);
  SwfWriter film = Stage();
  DefineMorphShape(film, 1, morph);
  film.defineShape(2, Star({0, 0, 0, 255}, 400));
  constexpr int kFrames = 560;  // past the morph cache's bound of 512
  for (int frame = 0; frame < kFrames; ++frame) {
    swf::PlaceObjectTag place;
    place.depth = 1;
    place.move = frame > 0;
    place.characterId = frame == 0 ? std::optional<uint16_t>(1) : std::nullopt;
    place.ratio = uint16_t(frame * 100);
    film.placeObject2(place);
    const swf::Matrix at = Translate(1200 + frame % 8 * 5, 1200);  // quarter-pixel steps over two pixels
    if (frame == 0) {
      film.place(2, 2, at);
    } else {
      film.move(2, at);
    }
    film.showFrame();
  }
  const Played played = PlayAndCompare(film.bytes());
  ASSERT_EQ(played.differences.size(), size_t(kFrames));
  // From the fifth frame on: the star at its four quarter-pixel steps, the morph at none.
  for (size_t frame = 4; frame < played.picturesAfter.size(); ++frame) {
    ASSERT_EQ(played.picturesAfter[frame], 4u) << "frame " << frame;
  }
  EXPECT_LE(*std::max_element(played.differences.begin(), played.differences.end()), 2);
}

// A picture drawn once (a thumbnail, a single frame) fills its paths as before
// and keeps nothing.
TEST(ShapePicturesTest, ASingleFrameKeepsNoPictures) {
  SwfWriter film = Stage();
  film.defineShape(1, Star({0, 0, 0, 255}, 500)).place(1, 1, Translate(1203, 1207)).place(1, 2, Translate(600, 601));
  film.showFrame();
  const auto read = swf::ReadFilm(film.bytes()).film;
  ASSERT_TRUE(read);
  movie::Movie player(read);
  FrameRenderer renderer;
  flash::render::ViewSettings view;
  view.size = QSize(kStage, kStage);
  renderer.renderImage(player, view);
  EXPECT_EQ(renderer.pictures().pictureCount(), 0u);
}

// Shapes at ever new scales keep making pictures; together they stay within
// the budget, the least recently used going first.
TEST(ShapePicturesTest, PicturesStayWithinTheirBudget) {
  flash::render::ShapeGeometry square;
  flash::render::FillLayer fill;
  fill.style.type = swf::FillType::Solid;
  fill.style.color = {10, 20, 30, 255};
  fill.path.addRect(0, 0, 4000, 4000);
  fill.bounds = fill.path.boundingRect();
  square.bounds = fill.bounds;
  square.groups.push_back({{fill}, {}});

  ShapePictures pictures;
  const auto paint = [&fill](QPainter& painter) { painter.fillPath(fill.path, QColor(10, 20, 30)); };
  size_t largest = 0;
  int made = 0;
  for (int round = 0; round < 40; ++round) {
    const double scale = 0.05 + round * 0.0001;  // about 200 pixels a side, new every round
    for (int frame = 0; frame < 2; ++frame) {
      pictures.startFrame();
      for (int step = 0; step < 16; ++step) {
        const QTransform at(scale, 0, 0, scale, 10 + (step % 4) * 0.25, 10 + (step / 4) * 0.25);
        if (pictures.find(square, at, {}, true, paint).picture) ++made;
        largest = std::max(largest, pictures.bytes());
      }
    }
  }
  EXPECT_GT(made, 200);  // more than the budget holds at once
  EXPECT_LE(largest, ShapePictures::kMostBytes);
  EXPECT_GT(largest, ShapePictures::kMostBytes / 2);
}

}  // namespace
