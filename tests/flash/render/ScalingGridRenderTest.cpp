// 9-slice scaling: a 40-pixel blue square with red 10-pixel corner squares,
// its grid 10 pixels in from every side, inside a sprite (or a button) that is
// placed scaled. The corners keep their 10 pixels, the edges stretch along
// their side and the centre takes the rest; the expected picture is worked out
// here from those rules.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

constexpr swf::Rgba kBlue{0, 0, 255, 255};
constexpr swf::Rgba kRed{255, 0, 0, 255};
constexpr swf::Rgba kWhite{255, 255, 255, 255};
constexpr int kSide = 40, kCorner = 10;   // pixels
constexpr int kAtX = 20, kAtY = 20;       // where the clip stands, pixels
constexpr int kStageW = 200, kStageH = 140;

enum class Holder { Sprite, Button };

struct GridCase {
  std::string name;
  double scaleX;
  double scaleY;
  Holder holder = Holder::Sprite;
  swf::Rect grid{kCorner * 20, (kSide - kCorner) * 20, kCorner * 20, (kSide - kCorner) * 20};
  bool gridApplies = true;  // false: the clip scales as a plain one
};

void PrintTo(const GridCase& c, std::ostream* out) { *out << c.name; }

// One axis of the bent square: where its content edge, the two corner lines
// and the far edge land on the stage, in pixels.
struct AxisLines {
  double start, cornerEnd, farCornerStart, end;
};

AxisLines Expected(double scale, int at, bool bent) {
  const double width = kSide * scale;
  double corner = bent ? kCorner : kCorner * scale;
  if (2 * corner > width) corner = width / 2;  // shrunk past its corners: they share what is left
  return {double(at), at + corner, at + width - corner, at + width};
}

std::vector<uint8_t> Film(const GridCase& c) {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill(kBlue))).rectangle(0, 0, kSide * 20, kSide * 20);
  ShapeBuilder corners(3);
  corners.fill1(corners.addFill(SolidFill(kRed)));
  corners.rectangle(0, 0, kCorner * 20, kCorner * 20);
  corners.rectangle((kSide - kCorner) * 20, (kSide - kCorner) * 20, kCorner * 20, kCorner * 20);

  SwfWriter film;
  film.frameSize({0, kStageW * 20, 0, kStageH * 20}).setBackgroundColor(kWhite);
  film.defineShape(1, square).defineShape(2, corners);
  if (c.holder == Holder::Sprite) {
    TagWriter inside;
    inside.place(1, 1).place(2, 2).showFrame();
    film.defineSprite(10, inside);
  } else {
    ButtonBuilder button(2);
    button.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).record(swf::ButtonUp, 2, 2);
    film.tag(swf::DefineButton2, button.body(10));
  }
  film.defineScalingGrid(10, c.grid);
  film.place(10, 1, Scale(c.scaleX, c.scaleY, kAtX * 20, kAtY * 20)).showFrame();
  return film.bytes();
}

QImage Render(const std::vector<uint8_t>& bytes) {
  const auto read = swf::ReadFilm(bytes).film;
  if (!read) return {};
  movie::Movie player(read);
  flash::render::ViewSettings view;
  view.size = QSize(kStageW, kStageH);
  return flash::render::FrameRenderer().renderImage(player, view);
}

// How far the pixel whose centre is `v` lies from the nearest of the lines.
double Clearance(double v, const AxisLines& lines) {
  return std::min({std::abs(v - lines.start), std::abs(v - lines.cornerEnd), std::abs(v - lines.farCornerStart),
                   std::abs(v - lines.end)});
}

QRgb ExpectedAt(double x, double y, const AxisLines& h, const AxisLines& v) {
  const bool inside = x > h.start && x < h.end && y > v.start && y < v.end;
  if (!inside) return qRgb(kWhite.r, kWhite.g, kWhite.b);
  const bool topLeft = x < h.cornerEnd && y < v.cornerEnd;
  const bool bottomRight = x > h.farCornerStart && y > v.farCornerStart;
  return topLeft || bottomRight ? qRgb(kRed.r, kRed.g, kRed.b) : qRgb(kBlue.r, kBlue.g, kBlue.b);
}

class ScalingGrid : public testing::TestWithParam<GridCase> {};

TEST_P(ScalingGrid, CornersKeepTheirSizeAndTheRestStretches) {
  const GridCase& c = GetParam();
  const QImage picture = Render(Film(c));
  ASSERT_FALSE(picture.isNull());
  const AxisLines h = Expected(c.scaleX, kAtX, c.gridApplies);
  const AxisLines v = Expected(c.scaleY, kAtY, c.gridApplies);
  int checked = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      // Pixels an edge crosses are anti-aliased: only whole pixels are compared.
      if (Clearance(cx, h) < 1 || Clearance(cy, v) < 1) continue;
      const QRgb want = ExpectedAt(cx, cy, h, v);
      const QRgb got = picture.pixel(x, y);
      ASSERT_LE(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                    std::abs(qBlue(got) - qBlue(want)),
                6)
          << "pixel " << x << "," << y;
      ++checked;
    }
  }
  EXPECT_GT(checked, kStageW * kStageH / 2);
}

const GridCase kCases[] = {
    {"ThreeTimesWide", 3, 1},
    {"TwiceTall", 1, 2},
    {"BothWays", 2.5, 1.5},
    {"ShrunkToItsCorners", 0.5, 1},
    {"ButtonThreeTimesWide", 3, 1, Holder::Button},
    // A grid reaching past the content is clamped to it: the corners it
    // leaves are the content's whole side along that axis, so nothing bends.
    {"GridOutsideTheClipScalesPlainly", 3, 2, Holder::Sprite, {-4000, 9000, -4000, 9000}, false},
    {"EmptyGridScalesPlainly", 3, 1, Holder::Sprite, {400, 400, 200, 600}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScalingGrid, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GridCase>& param) { return param.param.name; });

TEST(ScalingGridReading, TheGridIsKeptForItsCharacterAndTheTagIsUnderstood) {
  GridCase c{"read", 2, 2};
  const auto read = swf::ReadFilm(Film(c)).film;
  ASSERT_TRUE(read);
  const swf::Rect* grid = read->dictionary.scalingGrid(10);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(*grid, c.grid);
  EXPECT_EQ(read->dictionary.scalingGrid(1), nullptr);
  EXPECT_TRUE(read->unsupportedTagCodes.empty());
}

}  // namespace
