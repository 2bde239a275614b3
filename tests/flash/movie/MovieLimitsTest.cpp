// Films that would nest or multiply sprites without end: the movie stays
// within its limits and keeps playing.
#include <gtest/gtest.h>

#include "MovieTestFilms.h"

namespace {

using movietest::CountInstances;
using movietest::Load;
using movietest::NestingDepth;
using movietest::Square;
using swf::writer::SwfWriter;
using swf::writer::TagWriter;

// The sprite places itself at its depths 1 and 2. Both placements keep an instance but get no
// clip, so the movie holds three instances, and ticking never retries them.
TEST(MovieLimits, ASpriteThatPlacesItselfIsLeftEmpty) {
  TagWriter self;
  self.place(1, 1).place(1, 2).showFrame().showFrame();
  SwfWriter film;
  film.defineSprite(1, self).place(1, 1).showFrame();
  const auto movie = Load(film);
  const auto* outer = movie->displayList().at(1);
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(outer->clip, nullptr);
  // Inside, the two placements of itself stay empty instances.
  EXPECT_EQ(outer->clip->displayList().size(), 2u);
  EXPECT_EQ(outer->clip->displayList().at(1)->clip, nullptr);
  EXPECT_EQ(movie->placementsRefused(), 2);
  for (int i = 0; i < 5; ++i) movie->tick();
  EXPECT_EQ(CountInstances(movie->displayList()), 3);
}

// Sprite 1 places 2 and sprite 2 would place 1, which is already an ancestor. Only that second
// step is refused, so nesting stops at two.
TEST(MovieLimits, SpritesPlacingEachOtherStopAtTheFirstRepeat) {
  TagWriter a;
  a.place(2, 1).showFrame();
  TagWriter b;
  b.place(1, 1).showFrame();
  SwfWriter film;
  film.defineSprite(1, a).defineSprite(2, b).place(1, 1).showFrame();
  const auto movie = Load(film);
  EXPECT_EQ(NestingDepth(movie->displayList()), 2);
  EXPECT_EQ(movie->placementsRefused(), 1);
}

// Sprite i (1..count) places sprite i+1 at `copies` depths; the last places a shape.
SwfWriter spriteChain(int count, int copies) {
  SwfWriter film;
  // The shape's id is count + 1, one past the sprite ids 1..count, so the last sprite places it
  // like any other child.
  const auto shapeId = static_cast<uint16_t>(count + 1);
  film.defineShape(shapeId, Square(9));
  // Counting down defines each sprite after the one it places.
  for (int i = count; i >= 1; --i) {
    TagWriter sprite;
    for (int c = 1; c <= copies; ++c) sprite.place(static_cast<uint16_t>(i + 1), static_cast<uint16_t>(c));
    sprite.showFrame().showFrame();
    film.defineSprite(static_cast<uint16_t>(i), sprite);
  }
  // The main timeline places sprite 1 and has two frames, so ticks step every clip in the chain.
  film.place(1, 1).showFrame().showFrame();
  return film;
}

// The chain would nest 31 deep; at 10 levels one placement is refused and everything below it is
// never built.
TEST(MovieLimits, ADeepChainStopsAtTheNestingLimit) {
  movie::Limits limits;
  limits.maxNesting = 10;
  const auto movie = Load(spriteChain(30, 1), limits);
  EXPECT_EQ(NestingDepth(movie->displayList()), 10);
  EXPECT_EQ(movie->placementsRefused(), 1);
}

TEST(MovieLimits, MultiplyingSpritesStopAtTheInstanceBudget) {
  movie::Limits limits;
  limits.maxInstances = 1000;
  // 2 + 4 + ... + 2^12 instances if nothing stopped them.
  const auto movie = Load(spriteChain(12, 2), limits);
  // Growth halts with the budget exactly full, and neither ticking nor rebuilding from frame 0
  // through gotoFrame may exceed it.
  EXPECT_EQ(CountInstances(movie->displayList()), 1000);
  EXPECT_GT(movie->placementsRefused(), 0);
  movie->play();
  for (int i = 0; i < 4; ++i) {
    movie->tick();
    EXPECT_LE(CountInstances(movie->displayList()), 1000);
  }
  movie->gotoFrame(0);
  EXPECT_LE(CountInstances(movie->displayList()), 1000);
}

// With room for three, the fourth placement in frame 0 is refused. Frame 1 removes two and places
// two, and both fit because removal freed their share, leaving depths 3, 5 and 6.
TEST(MovieLimits, TheBudgetIsGivenBackWhenInstancesGo) {
  movie::Limits limits;
  limits.maxInstances = 3;
  SwfWriter film;
  film.defineShape(1, Square(1)).place(1, 1).place(1, 2).place(1, 3).place(1, 4).showFrame();
  film.removeObject2(1).removeObject2(2).place(1, 5).place(1, 6).showFrame();
  const auto movie = Load(film, limits);
  EXPECT_EQ(movie->displayList().size(), 3u);
  movie->gotoFrame(1);
  EXPECT_EQ(movie->displayList().size(), 3u);
  EXPECT_NE(movie->displayList().at(5), nullptr);
  EXPECT_NE(movie->displayList().at(6), nullptr);
}

}  // namespace
