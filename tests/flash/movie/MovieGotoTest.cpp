// Going to frames: forward by applying the frames between, backward by
// building again from frame 0. Either way the main timeline shows what
// playing to that frame shows.
#include <gtest/gtest.h>

#include <vector>

#include "MovieTestFilms.h"

namespace {

using movietest::Describe;
using movietest::Load;
using movietest::Square;
using swf::writer::SwfWriter;
using swf::writer::TagWriter;
using swf::writer::Translate;

// Six frames with every kind of change: a sprite that lives throughout,
// shapes placed, moved, recoloured, removed, replaced and placed again.
SwfWriter busyFilm() {
  // The sprite has three frames of its own: it places shape 1 at its depth 1, moves it 10 twips on
  // the next frame, then removes it.
  TagWriter sprite;
  sprite.place(1, 1).showFrame().move(1, Translate(10, 0)).showFrame().removeObject2(1).showFrame();
  // A PlaceObject2 with the move flag and no character only alters the object already at depth 2,
  // here its colour transform, leaving its place alone.
  swf::PlaceObjectTag fade;
  fade.depth = 2;
  fade.move = true;
  fade.colorTransform = swf::ColorTransform{256, 256, 256, 128, 0, 0, 0, 0};
  SwfWriter film;
  film.defineShape(1, Square(1)).defineShape(2, Square(2)).defineSprite(3, sprite);
  film.place(3, 1).frameLabel("start").showFrame();                          // 0
  film.place(1, 2, Translate(100, 0)).showFrame();                           // 1
  // Frame 2 moves the square at depth 2, recolours it through `fade`, and puts shape 2 at depth 3.
  film.move(2, Translate(200, 0)).placeObject2(fade).place(2, 3).showFrame();  // 2
  // Depth 2 is emptied and the shape at depth 3 is moved, so frame 4 can place at depth 2 again.
  film.removeObject2(2).move(3, Translate(0, 300)).showFrame();               // 3
  film.place(2, 2, Translate(400, 0)).frameLabel("again").showFrame();       // 4
  // RemoveObject names character 2 at depth 3, and the sprite at depth 1 moves for the first time.
  film.removeObject(2, 3).move(1, Translate(5, 5)).showFrame();              // 5
  return film;
}

// Builds the reference that every goto is checked against: entry i is the display list after
// playing to frame i, one tick per frame, so six frames give six entries.
std::vector<std::string> playedFrames(const SwfWriter& film) {
  const auto movie = Load(film);
  movie->play();
  std::vector<std::string> frames{Describe(movie->displayList(), false)};
  for (int i = 1; i < movie->totalFrames(); ++i) {
    movie->tick();
    frames.push_back(Describe(movie->displayList(), false));
  }
  return frames;
}

// Each parameter is a run of targets sent to one movie in turn, so every jump starts from wherever
// the one before left it.
class MovieGoto : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(MovieGoto, ShowsWhatPlayingShowsInAnyOrder) {
  const SwfWriter film = busyFilm();
  const auto played = playedFrames(film);
  ASSERT_EQ(played.size(), 6u);
  const auto movie = Load(film);
  for (int frame : GetParam()) {
    movie->gotoFrame(frame);
    EXPECT_EQ(movie->currentFrame(), frame);
    EXPECT_EQ(Describe(movie->displayList(), false), played[static_cast<size_t>(frame)]) << "at frame " << frame;
  }
}

// These cover single steps forward, steps backward, scattered jumps, and jumps to the frame
// already shown (2 then 2, 5 after 3 then 0).
const std::vector<int> kOrders[] = {
    {1, 2, 3, 4, 5},
    {5, 4, 3, 2, 1, 0},
    {5, 0, 3, 1, 4, 2},
    {2, 2, 4, 1, 5, 3, 0, 5},
};

INSTANTIATE_TEST_SUITE_P(Orders, MovieGoto, ::testing::ValuesIn(kOrders));

// Five ticks reach frame 5 by playing; each later goto goes backward, so the timeline is rebuilt
// from frame 0 every time and must still match.
TEST(MovieGoto, BackwardAfterPlayingEqualsPlaying) {
  const SwfWriter film = busyFilm();
  const auto played = playedFrames(film);
  const auto movie = Load(film);
  movie->play();
  for (int i = 0; i < 5; ++i) movie->tick();
  for (int frame = 4; frame >= 0; --frame) {
    movie->gotoFrame(frame);
    EXPECT_EQ(Describe(movie->displayList(), false), played[static_cast<size_t>(frame)]) << "at frame " << frame;
  }
}

// 99 is past the last frame and clamps to 5, and -3 clamps to 0.
TEST(MovieGoto, ClampsToTheFramesThereAre) {
  const auto movie = Load(busyFilm());
  movie->gotoFrame(99);
  EXPECT_EQ(movie->currentFrame(), 5);
  movie->gotoFrame(-3);
  EXPECT_EQ(movie->currentFrame(), 0);
}

// A goto neither starts nor stops playing: an unplayed movie stays stopped, and a playing one
// ticks on from the target, 1 to 2.
TEST(MovieGoto, LeavesThePlayStateAlone) {
  const auto movie = Load(busyFilm());
  movie->gotoFrame(3);
  EXPECT_FALSE(movie->isPlaying());
  movie->play();
  movie->gotoFrame(1);
  EXPECT_TRUE(movie->isPlaying());
  movie->tick();
  EXPECT_EQ(movie->currentFrame(), 2);
}

// The sprite at depth 1 is placed in frame 0 and never removed, so rebuilding back to frame 1 must
// keep the same Clip object at the same frame, not make a new one.
TEST(MovieGoto, BackwardKeepsASpriteThatLivesThroughTheJump) {
  const auto movie = Load(busyFilm());
  movie->play();
  for (int i = 0; i < 4; ++i) movie->tick();
  const movie::Clip* sprite = movie->displayList().at(1)->clip.get();
  ASSERT_NE(sprite, nullptr);
  const int spriteFrame = sprite->currentFrame();
  movie->gotoFrame(1);
  EXPECT_EQ(movie->displayList().at(1)->clip.get(), sprite);
  EXPECT_EQ(sprite->currentFrame(), spriteFrame);
}

// The sprite is placed in frame 2; jumping to 3 passes that frame, yet the new sprite shows its
// frame 0 with the square unmoved.
TEST(MovieGoto, ForwardPlacesNewSpritesAtTheirFirstFrame) {
  TagWriter sprite;
  sprite.place(1, 1).showFrame().move(1, Translate(10, 0)).showFrame();
  SwfWriter film;
  film.defineShape(1, Square(1)).defineSprite(2, sprite).showFrame().showFrame().place(2, 1).showFrame().showFrame();
  const auto movie = Load(film);
  movie->gotoFrame(3);
  EXPECT_EQ(Describe(movie->displayList(), true), "1:c2 m(1,0,0,1,0,0) 'instance1' f0{1:c1 m(1,0,0,1,0,0); }; ");
}

// The sprite appears only in frame 1, so going back to frame 0 leaves nothing.
TEST(MovieGoto, BackwardPastASpritesPlacementRemovesIt) {
  TagWriter sprite;
  sprite.place(1, 1).showFrame().showFrame();
  SwfWriter film;
  film.defineShape(1, Square(1)).defineSprite(2, sprite).showFrame().place(2, 1).showFrame();
  const auto movie = Load(film);
  movie->gotoFrame(1);
  ASSERT_NE(movie->displayList().at(1), nullptr);
  movie->gotoFrame(0);
  EXPECT_TRUE(movie->displayList().empty());
}

TEST(MovieGoto, LabelsOfTheBusyFilm) {
  const auto movie = Load(busyFilm());
  EXPECT_TRUE(movie->gotoLabel("again"));
  EXPECT_EQ(movie->currentFrame(), 4);
  EXPECT_TRUE(movie->gotoLabel("start"));
  EXPECT_EQ(movie->currentFrame(), 0);
}

}  // namespace
