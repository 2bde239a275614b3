// Line style 2: caps at each end, joins and the miter limit, lines that are
// not closed, widths that do not scale, pixel hinting and lines filled with a
// gradient or a bitmap. Each picture is compared with the area the line must
// cover, worked out here from its geometry.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"
#include "flash/swf/writer/BitmapWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;
using swf::CapStyle;
using swf::JoinStyle;

constexpr int kStage = 160;  // pixels a side, white
constexpr swf::Rgba kInk{0, 0, 0, 255};

swf::LineStyle Line(double widthPixels) {
  swf::LineStyle style = SolidLine(uint16_t(std::lround(widthPixels * 20)), kInk);
  return style;
}

QImage Render(SwfWriter& film) {
  const auto read = swf::ReadFilm(film.bytes()).film;
  if (!read) return {};
  movie::Movie player(read);
  flash::render::ViewSettings view;
  view.size = QSize(kStage, kStage);
  return flash::render::FrameRenderer().renderImage(player, view);
}

// A film with one shape at depth 1, optionally inside a sprite placed with `clip`.
QImage RenderShape(const ShapeBuilder& shape, std::optional<swf::Matrix> clip = std::nullopt) {
  SwfWriter film;
  film.frameSize({0, kStage * 20, 0, kStage * 20}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, shape);
  if (clip) {
    TagWriter inside;
    inside.place(1, 1).showFrame();
    film.defineSprite(2, inside).place(2, 1, *clip);
  } else {
    film.place(1, 1);
  }
  film.showFrame();
  return Render(film);
}

// How dark a pixel is, 0 (white) to 1 (ink).
double Coverage(const QImage& picture, int x, int y) { return 1.0 - qRed(picture.pixel(x, y)) / 255.0; }

using Area = std::function<bool(double x, double y)>;

// Every pixel that lies wholly inside or wholly outside `area` (its centre
// and four points 0.75 pixels away agree) must be ink or white.
void ExpectArea(const QImage& picture, const Area& area) {
  ASSERT_FALSE(picture.isNull());
  int wrong = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const bool in = area(cx, cy);
      if (area(cx - 0.75, cy - 0.75) != in || area(cx + 0.75, cy - 0.75) != in || area(cx - 0.75, cy + 0.75) != in ||
          area(cx + 0.75, cy + 0.75) != in) {
        continue;
      }
      const double coverage = Coverage(picture, x, y);
      if (std::abs(coverage - (in ? 1.0 : 0.0)) > 0.05) {
        if (++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y << " coverage " << coverage;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// ---- caps ----

struct CapCase {
  std::string name;
  CapStyle start;
  CapStyle end;
};
void PrintTo(const CapCase& c, std::ostream* out) { *out << c.name; }

// The line runs from (40, 80) to (120, 80), 20 pixels wide.
bool InCap(CapStyle cap, double x, double y, double endX, double outward) {
  const double past = (x - endX) * outward;
  if (past < 0) return false;
  switch (cap) {
    case CapStyle::Round:
      return std::hypot(x - endX, y - 80) <= 10;
    case CapStyle::Square:
      return past <= 10 && std::abs(y - 80) <= 10;
    case CapStyle::None:
      break;
  }
  return false;
}

class LineCaps : public testing::TestWithParam<CapCase> {};

TEST_P(LineCaps, EachEndHasItsOwnCap) {
  const CapCase& c = GetParam();
  swf::LineStyle style = Line(20);
  style.startCap = c.start;
  style.endCap = c.end;
  ShapeBuilder shape(4);
  shape.line(shape.addLine(style)).moveTo(800, 1600).lineTo(2400, 1600);
  ExpectArea(RenderShape(shape), [&c](double x, double y) {
    const bool body = x >= 40 && x <= 120 && std::abs(y - 80) <= 10;
    return body || InCap(c.start, x, y, 40, -1) || InCap(c.end, x, y, 120, 1);
  });
}

const CapCase kCaps[] = {
    {"RoundToNone", CapStyle::Round, CapStyle::None},   {"NoneToSquare", CapStyle::None, CapStyle::Square},
    {"SquareToRound", CapStyle::Square, CapStyle::Round}, {"NoneToNone", CapStyle::None, CapStyle::None},
    {"SquareToSquare", CapStyle::Square, CapStyle::Square},
};
INSTANTIATE_TEST_SUITE_P(Cases, LineCaps, testing::ValuesIn(kCaps),
                         [](const testing::TestParamInfo<CapCase>& param) { return param.param.name; });

// ---- joins ----

struct JoinCase {
  std::string name;
  JoinStyle join;
  double miterLimit;
  double tipBelowJoin;  // how far past the corner point the join reaches, pixels
  double tolerance = 1.0;
};
void PrintTo(const JoinCase& c, std::ostream* out) { *out << c.name; }

// A sharp V from (60, 20) down to (80, 100) and up to (100, 20), 20 pixels
// wide. Each side leans atan(1/4) from the vertical, so the outer edges meet
// 10 / sin(atan(1/4)) = 41.2 pixels below the corner point; a bevel cuts
// across at 10 * sin(atan(1/4)) = 2.4 pixels; a round join reaches 10; a
// miter longer than its limit times the width is cut off there (a limit
// under 1 counts as 1).
const double kSin = 1 / std::sqrt(17.0);

class LineJoins : public testing::TestWithParam<JoinCase> {};

TEST_P(LineJoins, TheCornerReachesAsFarAsTheJoinAllows) {
  const JoinCase& c = GetParam();
  swf::LineStyle style = Line(20);
  style.join = c.join;
  style.miterLimit = c.miterLimit;
  ShapeBuilder shape(4);
  shape.line(shape.addLine(style)).moveTo(1200, 400).lineTo(1600, 2000).lineTo(2000, 400);
  const QImage picture = RenderShape(shape);
  ASSERT_FALSE(picture.isNull());
  // How far the ink reaches below the corner, down the middle (the two
  // pixel columns either side of x = 80 together).
  double reach = 0;
  for (int y = 100; y < kStage; ++y) reach += (Coverage(picture, 79, y) + Coverage(picture, 80, y)) / 2;
  EXPECT_NEAR(reach, c.tipBelowJoin, c.tolerance);
}

const JoinCase kJoins[] = {
    {"Round", JoinStyle::Round, 3, 10},
    {"Bevel", JoinStyle::Bevel, 3, 10 * kSin},
    // The last pixels of so sharp a tip are thinner than the two columns measured.
    {"MiterWithinItsLimit", JoinStyle::Miter, 5, 10 / kSin, 2.5},
    {"MiterCutAtItsLimit", JoinStyle::Miter, 1.5, 30, 2.0},
    {"MiterLimitUnderOne", JoinStyle::Miter, 0.25, 20, 2.0},
};
INSTANTIATE_TEST_SUITE_P(Cases, LineJoins, testing::ValuesIn(kJoins),
                         [](const testing::TestParamInfo<JoinCase>& param) { return param.param.name; });

// ---- closing ----

TEST(LineClosing, AnOutlineBackAtItsStartIsJoinedUnlessItAsksNotToBe) {
  for (const bool noClose : {false, true}) {
    SCOPED_TRACE(noClose ? "no close" : "closed");
    swf::LineStyle style = Line(20);
    style.startCap = style.endCap = CapStyle::None;
    style.join = JoinStyle::Miter;
    style.noClose = noClose;
    ShapeBuilder shape(4);
    shape.line(shape.addLine(style)).moveTo(800, 800).lineTo(2400, 800).lineTo(2400, 2400).lineTo(800, 2400).lineTo(800, 800);
    ExpectArea(RenderShape(shape), [noClose](double x, double y) {
      const bool ring = x >= 30 && x <= 130 && y >= 30 && y <= 130 && !(x > 50 && x < 110 && y > 50 && y < 110);
      // Flat ends at the start leave the outer corner there empty.
      return ring && !(noClose && x < 40 && y < 40);
    });
  }
}

// ---- widths that do not scale ----

struct ScaleCase {
  std::string name;
  bool noHScale;
  bool noVScale;
  double scaleX;
  double scaleY;
  double width;  // pixels on the stage
};
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class LineScaling : public testing::TestWithParam<ScaleCase> {};

TEST_P(LineScaling, TheWidthFollowsOnlyTheScalesItMay) {
  const ScaleCase& c = GetParam();
  swf::LineStyle style = Line(2);
  style.noHScale = c.noHScale;
  style.noVScale = c.noVScale;
  ShapeBuilder shape(4);
  shape.line(shape.addLine(style)).moveTo(0, 0).lineTo(400, 0);  // 20 pixels long before scaling
  const QImage picture = RenderShape(shape, Scale(c.scaleX, c.scaleY, 400, 1600));
  ASSERT_FALSE(picture.isNull());
  double width = 0;
  for (int y = 0; y < kStage; ++y) width += Coverage(picture, 40, y);
  EXPECT_NEAR(width, c.width, 0.3);
}

const ScaleCase kScales[] = {
    {"ScalingLine", false, false, 4, 4, 8},
    {"NeitherWay", true, true, 4, 4, 2},
    {"NotHorizontally", true, false, 4, 1, 2},
    {"NotVertically", false, true, 4, 1, 8},
};
INSTANTIATE_TEST_SUITE_P(Cases, LineScaling, testing::ValuesIn(kScales),
                         [](const testing::TestParamInfo<ScaleCase>& param) { return param.param.name; });

// ---- pixel hinting ----

TEST(LineHinting, HintedLinesFillWholePixelsAndOthersStraddleThem) {
  struct Case {
    double widthPixels;
    int32_t yTwips;  // the line's middle: a pixel edge for the odd width, a pixel's middle for the even one
  };
  for (const Case& c : {Case{1, 1000}, Case{2, 1010}}) {
    for (const bool hinted : {false, true}) {
      SCOPED_TRACE(std::to_string(c.widthPixels) + (hinted ? " hinted" : " plain"));
      swf::LineStyle style = Line(c.widthPixels);
      style.pixelHinting = hinted;
      ShapeBuilder shape(4);
      shape.line(shape.addLine(style)).moveTo(400, c.yTwips).lineTo(2800, c.yTwips);
      const QImage picture = RenderShape(shape);
      ASSERT_FALSE(picture.isNull());
      double total = 0;
      int partial = 0;  // pixels the line only partly covers
      for (int y = 0; y < kStage; ++y) {
        const double coverage = Coverage(picture, 80, y);
        total += coverage;
        if (coverage > 0.05 && coverage < 0.95) ++partial;
      }
      EXPECT_NEAR(total, c.widthPixels, 0.2);
      if (hinted) {
        EXPECT_EQ(partial, 0);
      } else {
        EXPECT_EQ(partial, 2);
      }
    }
  }
}

// ---- filled lines ----

TEST(LineFills, AGradientRunsAlongTheLine) {
  swf::LineStyle style = Line(40);
  style.startCap = style.endCap = CapStyle::None;
  // Gradient space's -16384..16384 laid over the stage's 0..160 pixels.
  const double k = kStage * 20 / 32768.0;
  style.fill = LinearGradientFill(Scale(k, k, kStage * 10, 0), {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}});
  ShapeBuilder shape(4);
  shape.line(shape.addLine(style)).moveTo(0, 1600).lineTo(kStage * 20, 1600);
  const QImage picture = RenderShape(shape);
  ASSERT_FALSE(picture.isNull());
  for (int y : {62, 80, 97}) {
    for (int x = 2; x < kStage - 2; x += 5) {
      const double t = (x + 0.5) / kStage;
      const QRgb p = picture.pixel(x, y);
      EXPECT_NEAR(qRed(p), 255 * (1 - t), 6) << x << "," << y;
      EXPECT_NEAR(qBlue(p), 255 * t, 6) << x << "," << y;
      EXPECT_LE(qGreen(p), 3) << x << "," << y;
    }
  }
  // Outside the line's 40 pixels the stage stays white.
  EXPECT_EQ(picture.pixel(80, 55), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(80, 105), qRgb(255, 255, 255));
}

TEST(LineFills, ABitmapShowsThroughTheLine) {
  // Two pixels, red then green, each 40 stage pixels wide (20 twips a
  // picture pixel is its own size); a clipped fill
  // carries the green edge on past the picture.
  LosslessBitmap bitmap;
  bitmap.version = 2;
  bitmap.width = 2;
  bitmap.height = 1;
  bitmap.pixels = {255, 255, 0, 0, 255, 0, 255, 0};
  swf::LineStyle style = Line(20);
  style.startCap = style.endCap = CapStyle::None;
  style.fill = BitmapFill(7, Scale(800, 800), swf::FillType::NonSmoothedClippedBitmap);
  ShapeBuilder shape(4);
  shape.line(shape.addLine(style)).moveTo(0, 400).lineTo(kStage * 20, 400);
  SwfWriter film;
  film.frameSize({0, kStage * 20, 0, kStage * 20}).setBackgroundColor({255, 255, 255, 255});
  DefineBitsLossless(film, 7, bitmap);
  film.defineShape(1, shape).place(1, 1).showFrame();
  const QImage picture = Render(film);
  ASSERT_FALSE(picture.isNull());
  for (int x : {5, 20, 35}) EXPECT_EQ(picture.pixel(x, 20), qRgb(255, 0, 0)) << x;
  for (int x : {45, 80, 150}) EXPECT_EQ(picture.pixel(x, 20), qRgb(0, 255, 0)) << x;
  EXPECT_EQ(picture.pixel(80, 35), qRgb(255, 255, 255));
}

}  // namespace
