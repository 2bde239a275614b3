// Which button the pointer is over: hit areas tested in device space through
// every transform, the topmost button winning, and buttons without a hit
// area never found.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "flash/render/ButtonHitTest.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

// A 1000-twip square in each button; the view shows the stage at 2x
// (0.1 device pixels to the twip), so each square is 100 pixels wide.
std::shared_ptr<const swf::Film> ButtonsFilm() {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 0, 200, 255}))).rectangle(0, 0, 1000, 1000);
  ButtonBuilder plain(2);
  plain.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1);
  ButtonBuilder noHitArea(2);
  noHitArea.record(swf::ButtonUp | swf::ButtonOver | swf::ButtonDown, 1, 1);
  ButtonBuilder spriteHitArea(2);
  spriteHitArea.record(swf::ButtonUp, 1, 1).record(swf::ButtonHitTest, 21, 2);
  TagWriter holder;
  holder.place(10, 1).showFrame();
  TagWriter area;
  area.place(1, 1).showFrame();

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).defineShape(1, square);
  film.tag(swf::DefineButton2, plain.body(10)).tag(swf::DefineButton2, noHitArea.body(11));
  film.defineSprite(21, area).tag(swf::DefineButton2, spriteHitArea.body(12)).defineSprite(20, holder);
  film.place(10, 1).place(11, 2, Translate(2000, 0)).place(10, 3, Translate(500, 500));
  film.place(20, 4, Scale(0.5, 0.5, 0, 2000)).place(12, 5, Translate(3000, 2000)).showFrame();
  const auto result = swf::ReadFilm(film.bytes());
  EXPECT_TRUE(result.film && result.film->problems.empty());
  return result.film;
}

struct PointCase {
  QPointF point;
  std::vector<int32_t> depths;  // empty: no button
};

TEST(ButtonHitTest, FindsTheTopmostButtonWhoseHitAreaHoldsThePoint) {
  const movie::Movie movie(ButtonsFilm());
  flash::render::ButtonHitTest hitTest;
  const QTransform view = QTransform::fromScale(0.1, 0.1);
  const PointCase cases[] = {
      {{10, 10}, {1}},
      {{75, 75}, {3}},      // both squares: the later depth is on top
      {{140, 140}, {3}},
      {{250, 50}, {}},      // over a button without a hit area
      {{25, 225}, {4, 1}},  // a button in a sprite drawn at half size
      {{75, 225}, {}},      // where the full-size square would reach
      {{350, 250}, {5}},    // a hit area made of a sprite
      {{180, 180}, {}},
  };
  for (const PointCase& c : cases) {
    const auto found = hitTest.buttonAt(movie, view, c.point);
    EXPECT_EQ(found ? found->depths : std::vector<int32_t>{}, c.depths) << c.point.x() << ',' << c.point.y();
  }
}

TEST(ButtonHitTest, EndsOnHitAreasOfSpritesThatBranchWithoutEnd) {
  // Each sprite places the next one twice and the last places the first:
  // followed blindly, the hit area would take 2^64 steps.
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 0, 200, 255}))).rectangle(0, 0, 1000, 1000);
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).defineShape(1, square);
  constexpr uint16_t kFirst = 10;
  constexpr uint16_t kCount = 20;
  for (uint16_t id = kFirst; id < kFirst + kCount; ++id) {
    const uint16_t next = id + 1 < kFirst + kCount ? id + 1 : kFirst;
    TagWriter sprite;
    sprite.place(next, 1).place(next, 2).showFrame();
    film.defineSprite(id, sprite);
  }
  ButtonBuilder button(2);
  button.record(swf::ButtonUp, 1, 1).record(swf::ButtonHitTest, kFirst, 2);
  film.tag(swf::DefineButton2, button.body(5)).place(5, 1).showFrame();
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  const movie::Movie movie(result.film);
  flash::render::ButtonHitTest hitTest;
  EXPECT_FALSE(hitTest.buttonAt(movie, QTransform::fromScale(0.1, 0.1), {50, 50}));
}

TEST(ButtonHitTest, TheFoundPathLeadsBackToTheButton) {
  movie::Movie movie(ButtonsFilm());
  flash::render::ButtonHitTest hitTest;
  const auto found = hitTest.buttonAt(movie, QTransform::fromScale(0.1, 0.1), {25, 225});
  ASSERT_TRUE(found);
  const std::vector<movie::ButtonPath> all = movie.buttons();
  EXPECT_NE(std::find(all.begin(), all.end(), *found), all.end());
  EXPECT_TRUE(movie.showButtonLook(*found, movie::ButtonLook::Over));
}

TEST(ButtonHitTest, AClipWithPointerHandlersIsFoundByWhatItShows) {
  // Sprite 20 holds the square; "b" at depth 1 gets an onRelease handler, the
  // copy at depth 2 (on the right) has none and lets the pointer through.
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 0, 200, 255}))).rectangle(0, 0, 1000, 1000);
  TagWriter holder;
  holder.place(1, 1).showFrame();
  SwfWriter film;
  film.version(6).frameSize({0, 4000, 0, 3000}).defineShape(1, square).defineSprite(20, holder);
  swf::PlaceObjectTag named;
  named.depth = 1;
  named.characterId = 20;
  named.name = "b";
  film.placeObject2(named).place(20, 2, Translate(2000, 0));
  const Actions script = Actions()
                             .pushString("b")
                             .plain(0x1C)  // GetVariable
                             .pushString("onRelease")
                             .defineFunction("", {}, Actions())
                             .plain(0x4F);  // SetMember
  film.tag(swf::DoAction, script.body()).showFrame();
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  movie::Movie movie(result.film);
  movie.runPendingActions();
  flash::render::ButtonHitTest hitTest;
  const QTransform view = QTransform::fromScale(0.1, 0.1);
  const auto found = hitTest.buttonAt(movie, view, {50, 50});
  ASSERT_TRUE(found);
  EXPECT_TRUE(found->clip);
  EXPECT_EQ(found->depths, std::vector<int32_t>{1});
  EXPECT_FALSE(hitTest.buttonAt(movie, view, {250, 50}));  // the plain copy
  EXPECT_FALSE(hitTest.buttonAt(movie, view, {150, 50}));   // between the two
}

}  // namespace
