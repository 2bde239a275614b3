// Playing timelines: frame counts, ticks with and without looping, sprites
// with their own frames, labels, and the change generation.
#include <gtest/gtest.h>

#include "MovieTestFilms.h"

namespace {

using movietest::Describe;
using movietest::Load;
using movietest::Square;
using swf::writer::SwfWriter;
using swf::writer::TagWriter;
using swf::writer::Translate;

// Depth 1 holds shape 1, moved to x = 100 * frame in every frame.
SwfWriter slidingFilm(int frames) {
  // Frame 0 places the square at x 0 and frame i moves it to 100 * i, so the checks read tx as 100
  // times the current frame.
  SwfWriter film;
  film.defineShape(1, Square(255)).place(1, 1).showFrame();
  for (int i = 1; i < frames; ++i) film.move(1, Translate(100 * i, 0)).showFrame();
  return film;
}

struct CountCase {
  const char* name;
  int showFrames;
  int expected;
};

class MovieFrameCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(MovieFrameCount, CountsTheFramesOfTheFilm) {
  SwfWriter film;
  film.setBackgroundColor({1, 1, 1, 255});
  // No showFrame at all still gives one frame, and every film starts at frame 0.
  for (int i = 0; i < GetParam().showFrames; ++i) film.showFrame();
  const auto movie = Load(film);
  EXPECT_EQ(movie->totalFrames(), GetParam().expected);
  EXPECT_EQ(movie->currentFrame(), 0);
}

const CountCase kCounts[] = {
    {"none_is_one", 0, 1},
    {"one", 1, 1},
    {"seven", 7, 7},
    {"many", 300, 300},
};

INSTANTIATE_TEST_SUITE_P(Cases, MovieFrameCount, ::testing::ValuesIn(kCounts),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(MovieFrameCount, AnEmptyMovieHasOneFrame) {
  // With no film the movie still reports one frame, and play followed by tick leaves it at frame
  // 0.
  movie::Movie empty(nullptr);
  EXPECT_EQ(empty.totalFrames(), 1);
  empty.play();
  empty.tick();
  EXPECT_EQ(empty.currentFrame(), 0);
}

TEST(MoviePlaying, StartsStoppedAtFrameZeroWithItsFirstFrameShown) {
  const auto movie = Load(slidingFilm(3));
  EXPECT_FALSE(movie->isPlaying());
  // Frame 0's placement is on the display list at load, before any tick.
  EXPECT_EQ(Describe(movie->displayList(), false), "1:c1 m(1,0,0,1,0,0); ");
  movie->tick();
  EXPECT_EQ(movie->currentFrame(), 0);
}

TEST(MoviePlaying, AdvancesOneFramePerTickAndLoops) {
  const auto movie = Load(slidingFilm(3));
  movie->play();
  // With three frames the ticks go 1, 2, back to 0 and round again, and playing stays on.
  const int expected[] = {1, 2, 0, 1, 2, 0};
  for (int frame : expected) {
    movie->tick();
    EXPECT_EQ(movie->currentFrame(), frame);
    EXPECT_EQ(movie->displayList().at(1)->matrix.tx, 100 * frame);
  }
  EXPECT_TRUE(movie->isPlaying());
}

TEST(MoviePlaying, WithoutLoopStopsAtTheLastFrame) {
  const auto movie = Load(slidingFilm(3));
  // With looping off, reaching the last frame ends playing; later ticks and a new play leave the
  // frame at 2.
  movie->setLoop(false);
  movie->play();
  movie->tick();
  EXPECT_TRUE(movie->isPlaying());
  movie->tick();
  EXPECT_EQ(movie->currentFrame(), 2);
  EXPECT_FALSE(movie->isPlaying());
  movie->tick();
  EXPECT_EQ(movie->currentFrame(), 2);
  movie->play();  // playing again at the end stays there
  movie->tick();
  EXPECT_EQ(movie->currentFrame(), 2);
  EXPECT_FALSE(movie->isPlaying());
}

TEST(MoviePlaying, StopHoldsTheFrame) {
  const auto movie = Load(slidingFilm(5));
  movie->play();
  movie->tick();
  // Stopping after one tick holds frame 1 through the ticks that follow.
  movie->stop();
  movie->tick();
  movie->tick();
  EXPECT_EQ(movie->currentFrame(), 1);
}

// Sprite 2: three frames moving shape 1 at its depth 1 to x = 10, 20.
SwfWriter filmWithSprite(int mainFrames) {
  TagWriter sprite;
  // The sprite's frames put its square at x 0, 10 and 20, so tx is 10 times the sprite's current
  // frame.
  sprite.place(1, 1).showFrame().move(1, Translate(10, 0)).showFrame().move(1, Translate(20, 0)).showFrame();
  SwfWriter film;
  film.defineShape(1, Square(255)).defineSprite(2, sprite).place(2, 1).showFrame();
  for (int i = 1; i < mainFrames; ++i) film.showFrame();
  return film;
}

TEST(MovieSprites, AdvanceWithEveryTickEvenWhenTheFilmIsStopped) {
  // The main film is never played and has one frame, yet each tick moves the sprite on: 1, 2,
  // wrapping to 0, then 1.
  const auto movie = Load(filmWithSprite(1));
  const movie::Clip* sprite = movie->displayList().at(1)->clip.get();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->currentFrame(), 0);
  EXPECT_EQ(sprite->totalFrames(), 3);
  const int expected[] = {1, 2, 0, 1};
  for (int frame : expected) {
    movie->tick();
    EXPECT_EQ(sprite->currentFrame(), frame);
    EXPECT_EQ(sprite->displayList().at(1)->matrix.tx, 10 * frame);
  }
  EXPECT_EQ(movie->currentFrame(), 0);
}

TEST(MovieSprites, ASpritePlacedByAFrameStartsAtItsFrameZero) {
  TagWriter sprite;
  sprite.place(1, 1).showFrame().showFrame().showFrame();
  SwfWriter film;
  // Depth 1's sprite is placed in frame 0 and depth 2's in frame 1; after one tick the first has
  // reached 1 while the new one starts at 0.
  film.defineShape(1, Square(1)).defineSprite(2, sprite).place(2, 1).showFrame().place(2, 2).showFrame();
  const auto movie = Load(film);
  movie->play();
  movie->tick();
  EXPECT_EQ(movie->displayList().at(1)->clip->currentFrame(), 1);
  EXPECT_EQ(movie->displayList().at(2)->clip->currentFrame(), 0);
}

TEST(MovieSprites, AMoveThatSwapsInASpriteStartsItsTimeline) {
  TagWriter sprite;
  sprite.place(1, 1).showFrame().move(1, Translate(10, 0)).showFrame();
  swf::PlaceObjectTag swap;
  swap.depth = 1;
  swap.move = true;
  swap.characterId = 2;
  SwfWriter film;
  // The move at depth 1 names character 2, putting the sprite in place of the shape; after
  // gotoFrame(1) the sprite is at f0, and one tick takes it to f1 with its square at x 10.
  film.defineShape(1, Square(1)).defineSprite(2, sprite).place(1, 1).showFrame().placeObject2(swap).showFrame();
  const auto movie = Load(film);
  movie->gotoFrame(1);
  EXPECT_EQ(Describe(movie->displayList(), true), "1:c2 m(1,0,0,1,0,0) f0{1:c1 m(1,0,0,1,0,0); }; ");
  movie->tick();
  EXPECT_EQ(Describe(movie->displayList(), true), "1:c2 m(1,0,0,1,0,0) f1{1:c1 m(1,0,0,1,10,0); }; ");
}

TEST(MovieSprites, AfterWrappingAroundAreAsInTheirFirstFrame) {
  TagWriter sprite;
  sprite.place(1, 1).showFrame();
  // Frame 1 moves depth 1 and adds a second square at depth 2; frame 2 removes depth 1. After
  // three ticks the sprite is back at frame 0 and its list must match the first exactly, with
  // nothing left at depth 2.
  sprite.move(1, Translate(50, 50)).place(1, 2).showFrame();
  sprite.removeObject2(1).showFrame();
  SwfWriter film;
  film.defineShape(1, Square(1)).defineSprite(2, sprite).place(2, 1).showFrame();
  const auto movie = Load(film);
  const std::string first = Describe(movie->displayList(), true);
  for (int i = 0; i < 3; ++i) movie->tick();
  EXPECT_EQ(Describe(movie->displayList(), true), first);
  // The sprite placed without a name is listed as 'instance1'.
  EXPECT_EQ(first, "1:c2 m(1,0,0,1,0,0) 'instance1' f0{1:c1 m(1,0,0,1,0,0); }; ");
}

TEST(MovieLabels, FindFramesByLabel) {
  SwfWriter film;
  film.frameLabel("intro").showFrame().showFrame().frameLabel("menu").showFrame();
  const auto movie = Load(film);
  // Labels match with case: "Menu" gives -1, and a failed gotoLabel leaves the frame where it was.
  EXPECT_EQ(movie->root().findLabel("menu"), 2);
  EXPECT_EQ(movie->root().findLabel("Menu"), -1);
  EXPECT_TRUE(movie->gotoLabel("menu"));
  EXPECT_EQ(movie->currentFrame(), 2);
  EXPECT_FALSE(movie->gotoLabel("missing"));
  EXPECT_EQ(movie->currentFrame(), 2);
  EXPECT_TRUE(movie->gotoLabel("intro"));
  EXPECT_EQ(movie->currentFrame(), 0);
}

TEST(MoviePlacing, AppliesEveryFieldOfAPlacementAndAMove) {
  swf::PlaceObjectTag place;
  place.depth = 3;
  place.characterId = 1;
  place.matrix = swf::writer::Scale(2, 2, 5, 6);
  place.colorTransform = swf::ColorTransform{128, 256, 256, 256, 0, 0, 0, 0};
  place.ratio = 7;
  place.name = "box";
  place.clipDepth = 10;
  swf::PlaceObjectTag recolour;
  recolour.depth = 3;
  recolour.move = true;
  recolour.colorTransform = swf::ColorTransform{256, 256, 256, 128, 0, 0, 0, 0};
  swf::PlaceObjectTag replace;
  replace.depth = 3;
  replace.move = true;
  replace.characterId = 2;
  SwfWriter film;
  film.defineShape(1, Square(1)).defineShape(2, Square(2)).placeObject2(place).showFrame();
  film.placeObject2(recolour).showFrame().placeObject2(replace).showFrame();
  const auto movie = Load(film);
  EXPECT_EQ(Describe(movie->displayList(), false), "3:c1 m(2,0,0,2,5,6) cx(128,256,0) r7 'box' clip10; ");
  movie->gotoFrame(1);
  // A move that only recolours keeps the matrix, ratio, name and clip depth and swaps the
  // transform, now cx(256,128,0).
  EXPECT_EQ(Describe(movie->displayList(), false), "3:c1 m(2,0,0,2,5,6) cx(256,128,0) r7 'box' clip10; ");
  movie->gotoFrame(2);
  // A move that names character 2 changes only the character; every other field stays from before.
  EXPECT_EQ(Describe(movie->displayList(), false), "3:c2 m(2,0,0,2,5,6) cx(256,128,0) r7 'box' clip10; ");
  // The instance's character points at the dictionary's entry for id 2.
  EXPECT_EQ(movie->displayList().at(3)->character, movie->film().dictionary.find(2));
}

TEST(MoviePlacing, ToleratesMovesOnEmptyDepthsAndUnknownCharacters) {
  SwfWriter film;
  film.move(4, Translate(1, 1)).place(99, 5).showFrame();
  swf::PlaceObjectTag moveWithCharacter;
  moveWithCharacter.depth = 6;
  moveWithCharacter.move = true;
  moveWithCharacter.characterId = 99;
  film.placeObject2(moveWithCharacter).removeObject2(77).showFrame();
  const auto movie = Load(film);
  // The move on empty depth 4 does nothing; the placement of unknown character 99 stays, with a
  // null character, so only depth 5 is listed.
  EXPECT_EQ(Describe(movie->displayList(), false), "5:c99 m(1,0,0,1,0,0); ");
  EXPECT_EQ(movie->displayList().at(5)->character, nullptr);
  // A move that names a character still finds nothing to move at an empty depth.
  movie->gotoFrame(1);
  // Removing depth 77, which holds nothing, leaves the list unchanged.
  EXPECT_EQ(Describe(movie->displayList(), false), "5:c99 m(1,0,0,1,0,0); ");
}

TEST(MovieChanges, AStillFilmDoesNotChangeWithTicks) {
  SwfWriter film;
  film.defineShape(1, Square(1)).place(1, 1).showFrame();
  const auto movie = Load(film);
  movie->play();
  // With nothing moving, ticks leave the generation where it was.
  const uint64_t before = movie->generation();
  for (int i = 0; i < 5; ++i) movie->tick();
  EXPECT_EQ(movie->generation(), before);
}

TEST(MovieChanges, AMoveMarksTheInstanceAndTheMovie) {
  SwfWriter film;
  film.defineShape(1, Square(1)).place(1, 1).place(1, 2).showFrame().move(2, Translate(5, 5)).showFrame();
  const auto movie = Load(film);
  const uint64_t before = movie->generation();
  // Only depth 2 moves in frame 1: its changedAt takes the movie's new generation while depth 1
  // keeps its old value.
  const uint64_t stillAt = movie->displayList().at(1)->changedAt;
  movie->gotoFrame(1);
  EXPECT_GT(movie->generation(), before);
  EXPECT_EQ(movie->displayList().at(2)->changedAt, movie->generation());
  EXPECT_EQ(movie->displayList().at(1)->changedAt, stillAt);
}

TEST(MovieBackground, ComesFromTheFilmAndChangesWithItsFrames) {
  SwfWriter film;
  film.showFrame().setBackgroundColor({0, 0, 255, 255}).showFrame().setBackgroundColor({0, 255, 0, 255}).showFrame();
  const auto movie = Load(film);
  // The first background of the film shows from the start.
  EXPECT_EQ(movie->backgroundColor(), (swf::Rgba{0, 0, 255, 255}));
  // Frame 2 applies the second color, green.
  movie->gotoFrame(2);
  EXPECT_EQ(movie->backgroundColor(), (swf::Rgba{0, 255, 0, 255}));

  SwfWriter plain;
  plain.showFrame();
  // A film that sets no background gives opaque white.
  EXPECT_EQ(Load(plain)->backgroundColor(), (swf::Rgba{255, 255, 255, 255}));
}

TEST(MovieBackground, SpritesDoNotSetIt) {
  TagWriter sprite;
  sprite.setBackgroundColor({9, 9, 9, 255}).showFrame();
  SwfWriter film;
  film.defineSprite(1, sprite).setBackgroundColor({1, 2, 3, 255}).place(1, 1).showFrame();
  // The sprite's own background tag has no effect; the film's color stands.
  EXPECT_EQ(Load(film)->backgroundColor(), (swf::Rgba{1, 2, 3, 255}));
}

}  // namespace
