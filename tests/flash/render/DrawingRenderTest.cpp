// Shapes drawn by scripts: a square drawn with the drawing methods counts in
// the clip's bounds and is painted, under the clip's children; clear takes
// it away again.
#include <gtest/gtest.h>

#include <vector>

#include "flash/movie/Clip.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using swf::writer::Actions;
using swf::writer::ShapeBuilder;
using swf::writer::SwfWriter;

constexpr uint8_t kPop = 0x17;
constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kInitArray = 0x42;
constexpr uint8_t kInitObject = 0x43;

// Pushes an array of the numbers.
Actions& PushArray(Actions& actions, const std::vector<double>& items) {
  for (auto item = items.rbegin(); item != items.rend(); ++item) actions.pushNumber(*item);
  return actions.pushInteger(int32_t(items.size())).plain(kInitArray);
}

// `target.method(args...)`, its result dropped.
Actions Call(const char* target, const char* method, const std::vector<double>& args) {
  Actions actions;
  for (auto arg = args.rbegin(); arg != args.rend(); ++arg) actions.pushNumber(*arg);
  actions.pushInteger(int32_t(args.size())).pushString(target).plain(kGetVariable);
  return actions.pushString(method).plain(kCallMethod).plain(kPop);
}

// A red square from (10, 10) to (60, 60) pixels drawn into a new clip "sq",
// with a 2-pixel black outline.
Actions DrawSquare() {
  return Actions()
      .pushInteger(1)
      .pushString("sq")
      .pushInteger(2)
      .pushString("this")
      .plain(kGetVariable)
      .pushString("createEmptyMovieClip")
      .plain(kCallMethod)
      .plain(kPop)
      .append(Call("sq", "lineStyle", {2, 0x000000, 100}))
      .append(Call("sq", "beginFill", {0xFF0000, 100}))
      .append(Call("sq", "moveTo", {10, 10}))
      .append(Call("sq", "lineTo", {60, 10}))
      .append(Call("sq", "lineTo", {60, 60}))
      .append(Call("sq", "lineTo", {10, 60}))
      .append(Call("sq", "endFill", {}));
}

struct Drawn {
  std::unique_ptr<movie::Movie> player;
  const movie::Clip* square = nullptr;
};

// The film runs `script` in its first frame; `child`, when given, is a
// shape placed on the main timeline at depth 1.
Drawn Play(const Actions& script, const ShapeBuilder* child = nullptr) {
  SwfWriter film;
  film.frameSize({0, 2000, 0, 2000}).setBackgroundColor({255, 255, 255, 255});
  if (child) film.defineShape(1, *child).place(1, 1);
  film.tag(swf::DoAction, script.body(), true).showFrame();
  Drawn drawn;
  const auto read = swf::ReadFilm(film.bytes()).film;
  if (!read) return drawn;
  drawn.player = std::make_unique<movie::Movie>(read);
  drawn.player->runPendingActions();
  for (const auto& [depth, instance] : drawn.player->displayList().instances()) {
    if (instance.clip) drawn.square = instance.clip.get();
  }
  return drawn;
}

QImage Picture(const movie::Movie& player) {
  flash::render::ViewSettings view;
  view.size = QSize(100, 100);
  return flash::render::FrameRenderer().renderImage(player, view).convertToFormat(QImage::Format_RGB32);
}

TEST(ScriptDrawing, SquareCountsInBoundsAndIsPainted) {
  const Drawn drawn = Play(DrawSquare());
  ASSERT_TRUE(drawn.square);
  // The outline's half width (1 pixel = 20 twips) widens the box.
  const movie::Box box = drawn.square->contentBounds({});
  EXPECT_EQ(box.xMin, 180);
  EXPECT_EQ(box.yMin, 180);
  EXPECT_EQ(box.xMax, 1220);
  EXPECT_EQ(box.yMax, 1220);

  const QImage picture = Picture(*drawn.player);
  EXPECT_EQ(picture.pixel(35, 35), qRgb(255, 0, 0));      // inside: the fill
  EXPECT_EQ(picture.pixel(10, 35), qRgb(0, 0, 0));        // on the left edge: the outline
  EXPECT_EQ(picture.pixel(80, 80), qRgb(255, 255, 255));  // outside
  EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 255, 255));
}

TEST(ScriptDrawing, ClearTakesTheDrawingAway) {
  const Drawn drawn = Play(DrawSquare().append(Call("sq", "clear", {})));
  ASSERT_TRUE(drawn.square);
  EXPECT_TRUE(drawn.square->contentBounds({}).empty);
  EXPECT_EQ(Picture(*drawn.player).pixel(35, 35), qRgb(255, 255, 255));
}

// A fill left open is closed for painting; a curve bulges past its ends,
// and the box holds its control point.
TEST(ScriptDrawing, OpenFillsAndCurves) {
  const Drawn drawn = Play(DrawSquare()
                               .append(Call("sq", "clear", {}))
                               .append(Call("sq", "beginFill", {0x0000FF}))
                               .append(Call("sq", "moveTo", {10, 50}))
                               .append(Call("sq", "curveTo", {50, 0, 90, 50})));
  ASSERT_TRUE(drawn.square);
  const movie::Box box = drawn.square->contentBounds({});
  EXPECT_EQ(box.xMin, 200);
  EXPECT_EQ(box.yMin, 0);
  EXPECT_EQ(box.xMax, 1800);
  EXPECT_EQ(box.yMax, 1000);
  const QImage picture = Picture(*drawn.player);
  EXPECT_EQ(picture.pixel(50, 40), qRgb(0, 0, 255));
  EXPECT_EQ(picture.pixel(50, 10), qRgb(255, 255, 255));  // above the curve's peak (y 25)
  EXPECT_EQ(picture.pixel(50, 60), qRgb(255, 255, 255));  // below the closing line
}

// A linear gradient from red to blue across a box over the square.
TEST(ScriptDrawing, GradientFillRunsAcrossItsBox) {
  Actions script;
  script.pushInteger(1).pushString("sq").pushInteger(2).pushString("this").plain(kGetVariable);
  script.pushString("createEmptyMovieClip").plain(kCallMethod).plain(kPop);
  script.pushString("matrixType").pushString("box").pushString("x").pushNumber(10).pushString("y").pushNumber(10);
  script.pushString("w").pushNumber(50).pushString("h").pushNumber(50).pushString("r").pushNumber(0);
  script.pushInteger(6).plain(kInitObject);
  PushArray(script, {0, 255});              // ratios
  PushArray(script, {100, 100});            // alphas
  PushArray(script, {0xFF0000, 0x0000FF});  // colours
  script.pushString("linear").pushInteger(5).pushString("sq").plain(kGetVariable);
  script.pushString("beginGradientFill").plain(kCallMethod).plain(kPop);
  script.append(Call("sq", "moveTo", {10, 10}))
      .append(Call("sq", "lineTo", {60, 10}))
      .append(Call("sq", "lineTo", {60, 60}))
      .append(Call("sq", "lineTo", {10, 60}))
      .append(Call("sq", "endFill", {}));
  const Drawn drawn = Play(script);
  ASSERT_TRUE(drawn.player);
  const QImage picture = Picture(*drawn.player);
  const QColor left = picture.pixelColor(12, 35);
  const QColor right = picture.pixelColor(58, 35);
  EXPECT_GT(left.red(), 200);
  EXPECT_LT(left.blue(), 60);
  EXPECT_GT(right.blue(), 200);
  EXPECT_LT(right.red(), 60);
}

// The main timeline draws too, under what its timeline placed.
TEST(ScriptDrawing, ChildrenArePaintedOverTheDrawing) {
  ShapeBuilder blue(3);
  blue.fill1(blue.addFill(swf::writer::SolidFill({0, 0, 255, 255}))).rectangle(0, 0, 700, 700);
  const Drawn drawn = Play(Actions()
                               .append(Call("this", "beginFill", {0xFF0000}))
                               .append(Call("this", "moveTo", {10, 10}))
                               .append(Call("this", "lineTo", {60, 10}))
                               .append(Call("this", "lineTo", {60, 60}))
                               .append(Call("this", "lineTo", {10, 60})),
                           &blue);
  ASSERT_TRUE(drawn.player);
  const QImage picture = Picture(*drawn.player);
  EXPECT_EQ(picture.pixel(20, 20), qRgb(0, 0, 255));
  EXPECT_EQ(picture.pixel(50, 50), qRgb(255, 0, 0));
  EXPECT_EQ(drawn.player->root().contentBounds({}).xMax, 1200);
}

}  // namespace
