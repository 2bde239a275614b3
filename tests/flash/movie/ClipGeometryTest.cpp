// Clip geometry as scripts see it: sizes from the bounds of what a clip
// draws, scales and rotations that remember what scripts set, positions
// kept in whole twips, and bounds carried between clips' coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MovieTestFilms.h"

namespace {

using avm1::ClipProperty;
using movietest::Load;
using movietest::Square;
using swf::writer::SwfWriter;
using swf::writer::TagWriter;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A sprite holding a 100-twip square 100 twips to the right of its origin,
// placed twice as wide and three times as tall at (10, 20) pixels.
class ClipGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    SwfWriter film;
    TagWriter sprite;
    sprite.place(1, 1, swf::writer::Translate(100, 0)).showFrame();
    film.defineShape(1, Square(200)).defineSprite(2, sprite).place(2, 1, swf::writer::Scale(2, 3, 200, 400));
    film.showFrame();
    movie = Load(film);
    clip = movie->root().displayList().at(1)->clip.get();
    ASSERT_NE(clip, nullptr);
  }

  double get(ClipProperty property) const { return clip->number(property); }

  std::unique_ptr<movie::Movie> movie;
  movie::Clip* clip = nullptr;
};

TEST_F(ClipGeometry, SizeIsTheBoxOfTheContentInTheParent) {
  EXPECT_DOUBLE_EQ(get(avm1::PropWidth), 10);
  EXPECT_DOUBLE_EQ(get(avm1::PropHeight), 15);
  clip->setNumber(avm1::PropRotation, 90);
  EXPECT_NEAR(get(avm1::PropWidth), 15, 0.05);
  EXPECT_NEAR(get(avm1::PropHeight), 10, 0.05);
}

TEST_F(ClipGeometry, SettingTheWidthScalesAlongX) {
  clip->setNumber(avm1::PropWidth, 20);
  EXPECT_DOUBLE_EQ(get(avm1::PropXScale), 400);
  EXPECT_DOUBLE_EQ(get(avm1::PropYScale), 300);
  clip->setNumber(avm1::PropHeight, 5);
  EXPECT_DOUBLE_EQ(get(avm1::PropYScale), 100);
}

TEST_F(ClipGeometry, ScaleAndRotationReadBackAsSet) {
  // A negative scale would read back as a half turn if worked out from the matrix.
  clip->setNumber(avm1::PropXScale, -50);
  EXPECT_DOUBLE_EQ(get(avm1::PropXScale), -50);
  EXPECT_DOUBLE_EQ(get(avm1::PropRotation), 0);
  clip->setNumber(avm1::PropRotation, 450);
  EXPECT_DOUBLE_EQ(get(avm1::PropRotation), 90);
  EXPECT_DOUBLE_EQ(get(avm1::PropXScale), -50);
  clip->setNumber(avm1::PropRotation, -190);
  EXPECT_DOUBLE_EQ(get(avm1::PropRotation), 170);
}

TEST_F(ClipGeometry, PositionsAreWholeTwipsAndInfinityGoesFarLeft) {
  struct Case {
    double set;
    double read;
  };
  const Case cases[] = {
      {1.5, 1.5}, {1.26, 1.25}, {-1.26, -1.25}, {kInfinity, -107374182.4}, {-kInfinity, -107374182.4},
  };
  for (const Case& c : cases) {
    clip->setNumber(avm1::PropX, c.set);
    EXPECT_DOUBLE_EQ(get(avm1::PropX), c.read) << c.set;
  }
  clip->setNumber(avm1::PropY, 7);
  clip->setNumber(avm1::PropY, std::nan(""));
  EXPECT_DOUBLE_EQ(get(avm1::PropY), 7);
}

TEST_F(ClipGeometry, AlphaAndVisibilityChangeThePlacement) {
  clip->setNumber(avm1::PropAlpha, 50);
  EXPECT_EQ(clip->placement()->colorTransform.alphaMult, 128);
  EXPECT_DOUBLE_EQ(get(avm1::PropAlpha), 50);
  clip->setNumber(avm1::PropVisible, 0);
  EXPECT_FALSE(clip->placement()->visible);
  EXPECT_DOUBLE_EQ(get(avm1::PropVisible), 0);
}

TEST_F(ClipGeometry, BoundsAreCarriedIntoTheSpaceAsked) {
  const avm1::StageRect own = clip->boundsIn(clip);
  EXPECT_DOUBLE_EQ(own.xMin, 5);
  EXPECT_DOUBLE_EQ(own.xMax, 10);
  const avm1::StageRect onRoot = clip->boundsIn(clip->rootClip());
  EXPECT_DOUBLE_EQ(onRoot.xMin, 20);  // 10 + 2 * 5
  EXPECT_DOUBLE_EQ(onRoot.xMax, 30);
  EXPECT_DOUBLE_EQ(onRoot.yMin, 20);
  EXPECT_DOUBLE_EQ(onRoot.yMax, 35);
  // The main timeline moved by a script moves what lies on it.
  clip->rootClip()->setNumber(avm1::PropX, 100);
  EXPECT_DOUBLE_EQ(clip->boundsIn(nullptr).xMin, 120);
  EXPECT_DOUBLE_EQ(clip->boundsIn(clip->rootClip()).xMin, 20);
}

TEST_F(ClipGeometry, HitTestUsesTheBoxOnTheStage) {
  EXPECT_TRUE(clip->hitTest(25, 30, false));
  EXPECT_FALSE(clip->hitTest(15, 30, false));
  EXPECT_FALSE(clip->hitTest(25, 36, true));
}

TEST(ClipGeometryTimeline, AClipAScriptMovedNoLongerFollowsTheTimelinesMoves) {
  SwfWriter film;
  TagWriter sprite;
  sprite.showFrame();
  film.defineSprite(2, sprite).place(2, 1).place(2, 2).showFrame();
  film.move(1, swf::writer::Translate(400, 0)).move(2, swf::writer::Translate(400, 0)).showFrame();
  auto movie = Load(film);
  movie->play();
  movie::Clip* moved = movie->root().displayList().at(1)->clip.get();
  movie::Clip* hidden = movie->root().displayList().at(2)->clip.get();
  moved->setNumber(avm1::PropAlpha, 50);
  hidden->setNumber(avm1::PropVisible, 0);  // hiding is not moving
  movie->tick();
  ASSERT_EQ(movie->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(moved->number(avm1::PropX), 0);
  EXPECT_DOUBLE_EQ(hidden->number(avm1::PropX), 20);
}

TEST_F(ClipGeometry, AnEmptyClipHasNoSize) {
  SwfWriter film;
  TagWriter empty;
  empty.showFrame();
  film.defineSprite(2, empty).place(2, 1, swf::writer::Scale(2, 2)).showFrame();
  auto movie = Load(film);
  movie::Clip* clip = movie->root().displayList().at(1)->clip.get();
  EXPECT_DOUBLE_EQ(clip->number(avm1::PropWidth), 0);
  EXPECT_TRUE(clip->boundsIn(clip).empty);
  // Sizing nothing leaves the scale at 0 rather than dividing by it.
  clip->setNumber(avm1::PropWidth, 100);
  EXPECT_DOUBLE_EQ(clip->number(avm1::PropXScale), 0);
}

}  // namespace
