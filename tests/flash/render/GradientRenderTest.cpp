// Gradients at their edges: stops at one ratio, stops out of order, stops
// past the first 15, the spread modes, linear-RGB mixing and focal radial
// gradients. Each picture is compared, pixel by pixel, with the colour the
// gradient's definition gives there, worked out here on its own.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/render/PaintStyles.h"
#include "flash/swf/Film.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;
using swf::GradientRecord;
using swf::InterpolationMode;
using swf::SpreadMode;

constexpr int kWidth = 256, kHeight = 128;  // pixels
// The gradient square (-16384..16384) covers 128 pixels.
constexpr double kSquareScale = 128 * 20 / 32768.0;
// Per channel: a gradient is a picture of 256 colours, smoothed between texels.
constexpr double kTolerance = 8;

constexpr swf::Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

enum class Kind { Linear, Radial, Focal };

struct GradientCase {
  std::string name;
  Kind kind;
  std::vector<GradientRecord> records;
  SpreadMode spread = SpreadMode::Pad;
  InterpolationMode interpolation = InterpolationMode::Normal;
  double focalPoint = 0;
};
void PrintTo(const GradientCase& c, std::ostream* out) { *out << c.name; }

QImage Render(const GradientCase& c) {
  swf::FillStyle fill;
  if (c.kind == Kind::Linear) {
    // Left to right over the stage's first 128 pixels.
    fill = LinearGradientFill(Scale(kSquareScale, kSquareScale, 64 * 20, 64 * 20), c.records, c.spread,
                              c.interpolation);
  } else if (c.kind == Kind::Radial) {
    fill = RadialGradientFill(Scale(kSquareScale, kSquareScale, 64 * 20, 64 * 20), c.records, c.spread,
                              c.interpolation);
  } else {
    fill = FocalGradientFill(Scale(kSquareScale, kSquareScale, 64 * 20, 64 * 20), c.records, c.focalPoint,
                             c.spread, c.interpolation);
  }
  ShapeBuilder shape(4);
  shape.fill1(shape.addFill(fill)).rectangle(0, 0, kWidth * 20, kHeight * 20);
  SwfWriter film;
  film.frameSize({0, kWidth * 20, 0, kHeight * 20}).setBackgroundColor(kWhite);
  film.defineShape(1, shape).place(1, 1).showFrame();
  const auto read = swf::ReadFilm(film.bytes()).film;
  if (!read) return {};
  movie::Movie player(read);
  flash::render::ViewSettings view;
  view.size = QSize(kWidth, kHeight);
  return flash::render::FrameRenderer().renderImage(player, view);
}

double Spread(double t, SpreadMode spread) {
  if (spread == SpreadMode::Repeat) return t - std::floor(t);
  if (spread == SpreadMode::Reflect) {
    const double period = std::fmod(std::abs(t), 2.0);
    return period <= 1 ? period : 2 - period;
  }
  return std::clamp(t, 0.0, 1.0);
}

double Linear(double srgb) {
  const double c = srgb / 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Srgb(double linear) {
  return 255 * (linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055);
}

struct Rgb {
  double r, g, b;
};

// The colour at `position` (0..255) along the stops: the first 15 stops in
// the film's order, a stop below the one before it moved up to it.
Rgb ColourAt(const GradientCase& c, double position) {
  std::vector<GradientRecord> stops(c.records.begin(), c.records.begin() + std::min<size_t>(c.records.size(), 15));
  for (size_t i = 1; i < stops.size(); ++i) stops[i].ratio = std::max(stops[i].ratio, stops[i - 1].ratio);
  const auto rgb = [](swf::Rgba x) { return Rgb{double(x.r), double(x.g), double(x.b)}; };
  if (position <= stops.front().ratio) return rgb(stops.front().color);
  for (size_t i = 1; i < stops.size(); ++i) {
    if (position > stops[i].ratio) continue;
    const Rgb a = rgb(stops[i - 1].color), b = rgb(stops[i].color);
    const double t = (position - stops[i - 1].ratio) / (stops[i].ratio - stops[i - 1].ratio);
    const auto mix = [&](double x, double y) {
      if (c.interpolation == InterpolationMode::Linear) return Srgb(Linear(x) + (Linear(y) - Linear(x)) * t);
      return x + (y - x) * t;
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
  }
  return rgb(stops.back().color);
}

// How far along the gradient (0 at its start or centre, 1 at its end or rim)
// the stage point (x, y) in pixels lies, before spreading.
double Along(const GradientCase& c, double x, double y) {
  const double gx = (x - 64) / 64, gy = (y - 64) / 64;  // the unit square / circle
  if (c.kind == Kind::Linear) return (gx + 1) / 2;
  if (c.kind == Kind::Radial) return std::hypot(gx, gy);
  // Focal: the point divides the ray from the focus through it to the rim.
  const double fx = c.focalPoint;
  const double dx = gx - fx, dy = gy;
  const double dd = dx * dx + dy * dy;
  if (dd == 0) return 0;
  // |(fx, 0) + s (dx, dy)| = 1, s > 0
  const double half = fx * dx;
  const double s = (-half + std::sqrt(half * half + dd * (1 - fx * fx))) / dd;
  return 1 / s;
}

// A gradient has 256 colours, one for each whole position along it.
Rgb ExpectedAt(const GradientCase& c, double x, double y) {
  return ColourAt(c, std::round(255 * Spread(Along(c, x, y), c.spread)));
}

double Difference(QRgb got, const Rgb& want) {
  return std::max({std::abs(qRed(got) - want.r), std::abs(qGreen(got) - want.g), std::abs(qBlue(got) - want.b)});
}

class Gradients : public testing::TestWithParam<GradientCase> {};

TEST_P(Gradients, EveryPixelHasTheColourItsPlaceAlongTheGradientGives) {
  const GradientCase& c = GetParam();
  const QImage picture = Render(c);
  ASSERT_FALSE(picture.isNull());
  // Linear gradients are checked along one row, radial ones everywhere.
  const int rows = c.kind == Kind::Linear ? 1 : kHeight;
  int wrong = 0, checked = 0;
  for (int row = 0; row < rows; ++row) {
    const int y = c.kind == Kind::Linear ? kHeight / 2 : row;
    for (int x = 0; x < kWidth; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const Rgb want = ExpectedAt(c, cx, cy);
      // Where the colour changes fast (a hard edge, the wrap of a repeat,
      // next to a focus) a pixel is a blend: only smooth places are compared.
      bool smooth = true;
      const auto changeWithin = [&](double reach) {
        double most = 0;
        for (const auto& [ox, oy] : {std::pair{-reach, 0.0}, {reach, 0.0}, {0.0, -reach}, {0.0, reach}}) {
          const Rgb near = ExpectedAt(c, cx + ox, cy + oy);
          most = std::max({most, std::abs(near.r - want.r), std::abs(near.g - want.g), std::abs(near.b - want.b)});
        }
        return most;
      };
      // Half a pixel off may not cost more than the tolerance, and no jump
      // may lie within a texel or two.
      if (changeWithin(1.0) > kTolerance || changeWithin(2.5) > 30) smooth = false;
      if (!smooth) continue;
      ++checked;
      if (Difference(picture.pixel(x, y), want) > kTolerance) {
        if (++wrong <= 5) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << picture.pixel(x, y) << std::dec
                        << ", want " << want.r << "," << want.g << "," << want.b;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(checked, rows * kWidth * 3 / 4);
}

const GradientCase kCases[] = {
    {"Pad", Kind::Linear, {{0, kRed}, {255, kBlue}}},
    {"Reflect", Kind::Linear, {{0, kRed}, {255, kBlue}}, SpreadMode::Reflect},
    {"Repeat", Kind::Linear, {{0, kRed}, {255, kBlue}}, SpreadMode::Repeat},
    {"LinearRgb", Kind::Linear, {{0, kRed}, {255, kBlue}}, SpreadMode::Pad, InterpolationMode::Linear},
    {"FirstStopPastZero", Kind::Linear, {{64, kRed}, {192, kBlue}}},
    {"EqualRatiosMakeAHardEdge", Kind::Linear, {{0, kRed}, {128, kGreen}, {128, kBlue}, {255, kWhite}}},
    {"DecreasingRatiosMoveUp", Kind::Linear, {{0, kRed}, {200, kGreen}, {100, kBlue}, {255, kWhite}}},
    {"AllAtOneRatio", Kind::Linear, {{100, kRed}, {100, kGreen}, {100, kBlue}}},
    {"Radial", Kind::Radial, {{0, kWhite}, {128, kGreen}, {255, kBlue}}},
    {"RadialRepeat", Kind::Radial, {{0, kRed}, {255, kBlue}}, SpreadMode::Repeat},
    {"FocalRight", Kind::Focal, {{0, kWhite}, {255, kBlue}}, SpreadMode::Pad, InterpolationMode::Normal, 0.5},
    {"FocalLeftReflect", Kind::Focal, {{0, kRed}, {255, kBlue}}, SpreadMode::Reflect, InterpolationMode::Normal, -0.75},
};

INSTANTIATE_TEST_SUITE_P(Cases, Gradients, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GradientCase>& param) { return param.param.name; });

// A film's shape holds at most 15 stops, but a morph shape or a script may
// bring more: those past the 15th are not drawn.
TEST(GradientStops, OnlyTheFirstFifteenAreDrawn) {
  swf::Gradient gradient;
  for (int i = 0; i < 16; ++i) {
    gradient.records.push_back({uint8_t(i * 17), i < 15 ? kRed : kBlue});  // the 16th, at 255, is blue
  }
  const std::vector<GradientRecord> drawn = flash::render::DrawnGradientRecords(gradient);
  ASSERT_EQ(drawn.size(), 15u);
  const std::array<QRgb, 256> colours = flash::render::GradientColors(gradient, flash::render::ColorXform{});
  for (const QRgb colour : colours) EXPECT_EQ(colour, qRgba(255, 0, 0, 255));
}

}  // namespace
