// Layers: clips drawn off-screen, filtered and laid over what is below with a
// blend mode. Each picture is compared, within a stated tolerance, with the
// colour the blend or filter formula gives, worked out here on its own.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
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
using swf::BlendMode;
using swf::Filter;
using swf::FilterKind;
using swf::Rgba;

// Rounding in 8-bit steps adds up over a blend or a few box passes.
constexpr double kTolerance = 3.0 / 255;

// A colour with channels from 0 to 1, premultiplied.
struct Color {
  double r = 0, g = 0, b = 0, a = 0;
};

Color Premultiplied(Rgba c) {
  const double a = c.a / 255.0;
  return {c.r / 255.0 * a, c.g / 255.0 * a, c.b / 255.0 * a, a};
}

Color Over(Color top, Color bottom) {
  const double k = 1 - top.a;
  return {top.r + bottom.r * k, top.g + bottom.g * k, top.b + bottom.b * k, top.a + bottom.a * k};
}

Color Scaled(Color c, double k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

const Color kWhite{1, 1, 1, 1};
const Color kClear{0, 0, 0, 0};

// The stage is 100 by 100 pixels, white; the square covers pixels 30 to 69.
constexpr int kSquareLow = 30, kSquareHigh = 70;

ShapeBuilder Square(Rgba color, int32_t low = kSquareLow * 20, int32_t high = kSquareHigh * 20) {
  ShapeBuilder shape(3);
  shape.fill1(shape.addFill(SolidFill(color))).rectangle(low, low, high - low, high - low);
  return shape;
}

swf::PlaceObjectTag Place3(uint16_t character, uint16_t depth) {
  swf::PlaceObjectTag tag;
  tag.version = 3;
  tag.depth = depth;
  tag.characterId = character;
  return tag;
}

QImage Render(const SwfWriter& film, int size = 100) {
  const auto read = swf::ReadFilm(film.bytes()).film;
  if (!read) return {};
  movie::Movie player(read);
  flash::render::ViewSettings view;
  view.size = QSize(size, size);
  return flash::render::FrameRenderer().renderImage(player, view);
}

Color PixelAt(const QImage& picture, int x, int y) {
  const QRgb p = picture.pixel(x, y);  // premultiplied, as drawn
  return {qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0, qAlpha(p) / 255.0};
}

::testing::AssertionResult Near(const Color& got, const Color& want) {
  const double worst = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                                 std::abs(got.a - want.a)});
  if (worst <= kTolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r * 255 << ", " << got.g * 255 << ", " << got.b * 255 << ", "
                                       << got.a * 255 << ") want (" << want.r * 255 << ", " << want.g * 255 << ", "
                                       << want.b * 255 << ", " << want.a * 255 << ")";
}

// ---- Blend modes ------------------------------------------------------------

// The modes' formulas on premultiplied colour: `s` laid on `d`.
Color Blend(Color s, Color d, BlendMode mode) {
  const auto each = [&](auto f) { return Color{f(s.r, d.r), f(s.g, d.g), f(s.b, d.b), 0}; };
  const double unionAlpha = s.a + d.a - s.a * d.a;
  const auto separable = [&](auto mix) {
    Color c = each([&](double x, double y) { return mix(x, y) + x * (1 - d.a) + y * (1 - s.a); });
    c.a = unionAlpha;
    return c;
  };
  Color c;
  switch (mode) {
    case BlendMode::Normal:
    case BlendMode::Layer:
      return Over(s, d);
    case BlendMode::Multiply:
      return separable([](double x, double y) { return x * y; });
    case BlendMode::Screen:
      c = each([](double x, double y) { return x + y - x * y; });
      c.a = unionAlpha;
      return c;
    case BlendMode::Lighten:
      return separable([&](double x, double y) { return std::max(x * d.a, y * s.a); });
    case BlendMode::Darken:
      return separable([&](double x, double y) { return std::min(x * d.a, y * s.a); });
    case BlendMode::Difference:
      c = each([&](double x, double y) { return x + y - 2 * std::min(x * d.a, y * s.a); });
      c.a = unionAlpha;
      return c;
    case BlendMode::Add:
      c.a = std::min(1.0, s.a + d.a);
      return {std::min(s.r + d.r, c.a), std::min(s.g + d.g, c.a), std::min(s.b + d.b, c.a), c.a};
    case BlendMode::Subtract:
      return {std::max(d.r - s.r, 0.0), std::max(d.g - s.g, 0.0), std::max(d.b - s.b, 0.0), unionAlpha};
    case BlendMode::Invert:
      c = each([&](double, double y) { return (d.a - y) * s.a + y * (1 - s.a); });
      c.a = d.a;
      return c;
    case BlendMode::Alpha:
      return Scaled(d, s.a);
    case BlendMode::Erase:
      return Scaled(d, 1 - s.a);
    case BlendMode::Overlay:
    case BlendMode::Hardlight:
      return separable([&](double x, double y) {
        const bool low = mode == BlendMode::Overlay ? 2 * y <= d.a : 2 * x <= s.a;
        return low ? 2 * x * y : s.a * d.a - 2 * (d.a - y) * (s.a - x);
      });
  }
  return c;
}

struct BlendCase {
  const char* name;
  BlendMode mode;
};

const BlendCase kBlendCases[] = {
    {"Normal", BlendMode::Normal},     {"Layer", BlendMode::Layer},     {"Multiply", BlendMode::Multiply},
    {"Screen", BlendMode::Screen},     {"Lighten", BlendMode::Lighten}, {"Darken", BlendMode::Darken},
    {"Difference", BlendMode::Difference}, {"Add", BlendMode::Add},   {"Subtract", BlendMode::Subtract},
    {"Invert", BlendMode::Invert},     {"Alpha", BlendMode::Alpha},     {"Erase", BlendMode::Erase},
    {"Overlay", BlendMode::Overlay},   {"Hardlight", BlendMode::Hardlight},
};

class BlendModes : public ::testing::TestWithParam<BlendCase> {};

const Rgba kTop{200, 80, 40, 153};      // laid on with the mode
const Rgba kBelow{60, 140, 220, 204};   // already there

// On the stage: the lower square covers the whole stage over white, so what
// is below is opaque. Alpha and erase need a layer to work on and leave the
// stage as it is.
TEST_P(BlendModes, OnTheStageMatchTheFormula) {
  const BlendMode mode = GetParam().mode;
  swf::PlaceObjectTag top = Place3(2, 2);
  top.blendMode = uint8_t(mode);
  SwfWriter film;
  film.frameSize({0, 2000, 0, 2000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, Square(kBelow, 0, 2000)).defineShape(2, Square(kTop)).place(1, 1).placeObject3(top).showFrame();
  const QImage picture = Render(film);
  ASSERT_FALSE(picture.isNull());

  const Color below = Over(Premultiplied(kBelow), kWhite);
  const bool needsLayer = mode == BlendMode::Alpha || mode == BlendMode::Erase;
  const Color want = needsLayer ? below : Blend(Premultiplied(kTop), below, mode);
  EXPECT_TRUE(Near(PixelAt(picture, 50, 50), want));
  EXPECT_TRUE(Near(PixelAt(picture, 10, 10), below));  // outside the square nothing changed
}

// Inside a clip that is a layer of its own, over a translucent square: the
// layer's picture holds the blend, and is then laid on the white stage.
TEST_P(BlendModes, InsideALayerMatchTheFormula) {
  const BlendMode mode = GetParam().mode;
  TagWriter inside;
  swf::PlaceObjectTag top = Place3(2, 2);
  top.blendMode = uint8_t(mode);
  inside.place(1, 1).placeObject3(top).showFrame();
  swf::PlaceObjectTag group = Place3(3, 1);
  group.blendMode = uint8_t(BlendMode::Layer);
  SwfWriter film;
  film.frameSize({0, 2000, 0, 2000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, Square(kBelow, 0, 2000)).defineShape(2, Square(kTop)).defineSprite(3, inside);
  film.placeObject3(group).showFrame();
  const QImage picture = Render(film);
  ASSERT_FALSE(picture.isNull());

  const Color layer = Blend(Premultiplied(kTop), Premultiplied(kBelow), mode);
  EXPECT_TRUE(Near(PixelAt(picture, 50, 50), Over(layer, kWhite)));
  EXPECT_TRUE(Near(PixelAt(picture, 10, 10), Over(Premultiplied(kBelow), kWhite)));
}

// A frame for a screen scaled by two holds four pixels for each of the view's.
TEST(BlendModesOnScaledScreens, MixWithEveryPixelOfTheFrame) {
  swf::PlaceObjectTag top = Place3(2, 2);
  top.blendMode = uint8_t(BlendMode::Difference);
  SwfWriter film;
  film.frameSize({0, 2000, 0, 2000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, Square(kBelow, 0, 2000)).defineShape(2, Square(kTop)).place(1, 1).placeObject3(top).showFrame();
  const auto read = swf::ReadFilm(film.bytes()).film;
  ASSERT_TRUE(read);
  movie::Movie player(read);
  flash::render::ViewSettings view;
  view.size = QSize(100, 100);
  flash::render::FrameRenderer renderer;
  QImage frame(200, 200, QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(2);
  renderer.paintRegion(frame, renderer.collect(player, flash::render::ViewTransform(player, view)),
                       QRegion(0, 0, 100, 100), Qt::white, true);
  const Color below = Over(Premultiplied(kBelow), kWhite);
  for (const QPoint at : {QPoint(62, 62), QPoint(100, 100), QPoint(137, 137)}) {
    EXPECT_TRUE(Near(PixelAt(frame, at.x(), at.y()), Blend(Premultiplied(kTop), below, BlendMode::Difference)))
        << at.x();
  }
  EXPECT_TRUE(Near(PixelAt(frame, 20, 20), below));
  EXPECT_TRUE(Near(PixelAt(frame, 180, 180), below));
}

INSTANTIATE_TEST_SUITE_P(Modes, BlendModes, ::testing::ValuesIn(kBlendCases),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- Filters ------------------------------------------------------------------

const Rgba kRed{255, 0, 0, 255};

// The square's coverage along one axis after `passes` box blurs of odd
// `width`, by direct convolution (what lies outside the picture counts as 0).
std::vector<double> BoxBlurred(int size, int low, int high, int width, int passes) {
  std::vector<double> values(size_t(size), 0.0);
  for (int i = low; i < high; ++i) values[size_t(i)] = 1;
  const int half = width / 2;
  for (int pass = 0; pass < passes && width > 1; ++pass) {
    std::vector<double> next(values.size(), 0.0);
    for (int i = 0; i < size; ++i) {
      for (int k = -half; k <= half; ++k) {
        if (i + k >= 0 && i + k < size) next[size_t(i)] += values[size_t(i + k)] / width;
      }
    }
    values = std::move(next);
  }
  return values;
}

// The square drawn at `zoom`, blurred by the filter's box (the filter's blur
// grows with the view), as an alpha field over the device pixels.
struct Field {
  std::vector<double> x, y;
  int size;
  double at(int px, int py) const {
    if (px < 0 || py < 0 || px >= size || py >= size) return 0;
    return x[size_t(px)] * y[size_t(py)];
  }
};

Field BlurredSquare(const Filter& filter, int zoom) {
  const int size = 100 * zoom;
  const int widthX = int(std::lround(filter.blurX * zoom)), widthY = int(std::lround(filter.blurY * zoom));
  return {BoxBlurred(size, kSquareLow * zoom, kSquareHigh * zoom, widthX, filter.passes),
          BoxBlurred(size, kSquareLow * zoom, kSquareHigh * zoom, widthY, filter.passes), size};
}

bool InSquare(int x, int y, int zoom) {
  return x >= kSquareLow * zoom && x < kSquareHigh * zoom && y >= kSquareLow * zoom && y < kSquareHigh * zoom;
}

// A gradient filter's colour at a position from 0 to 255.
Color GradientAt(const std::vector<swf::GradientStop>& stops, double position) {
  size_t next = 0;
  while (next < stops.size() && stops[next].ratio < position) ++next;
  if (next == 0) return Premultiplied(stops.front().color);
  if (next == stops.size()) return Premultiplied(stops.back().color);
  const auto& a = stops[next - 1];
  const auto& b = stops[next];
  const double t = (position - a.ratio) / (b.ratio - a.ratio);
  const auto mix = [t](uint8_t from, uint8_t to) { return uint8_t(std::lround(from + (to - from) * t)); };
  return Premultiplied({mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                        mix(a.color.a, b.color.a)});
}

// What a red square with the filter looks like at a device pixel, over white.
Color Expected(const Filter& f, int zoom, int x, int y) {
  const Color object = InSquare(x, y, zoom) ? Premultiplied(kRed) : kClear;
  const double objectAlpha = object.a;
  const int dx = int(std::lround(std::cos(f.angle) * f.distance * zoom));
  const int dy = int(std::lround(std::sin(f.angle) * f.distance * zoom));
  const Field field = BlurredSquare(f, zoom);
  const auto strong = [&](double v) { return std::min(1.0, v * f.strength); };
  Color made;
  switch (f.kind) {
    case FilterKind::Blur:
      made = Scaled(Premultiplied(kRed), field.at(x, y));
      break;
    case FilterKind::DropShadow:
    case FilterKind::Glow:
    case FilterKind::GradientGlow: {
      const int sx = f.kind == FilterKind::Glow ? 0 : dx, sy = f.kind == FilterKind::Glow ? 0 : dy;
      // An inner shadow is the blurred outside of the object, seen inside it.
      double amount = f.inner ? strong(1 - field.at(x - sx, y - sy)) * objectAlpha : strong(field.at(x - sx, y - sy));
      const Color shadow = f.kind == FilterKind::GradientGlow ? GradientAt(f.gradient, amount * 255)
                                                              : Scaled(Premultiplied(f.color), amount);
      if (f.inner) {
        made = f.knockout || f.hideObject ? shadow : Over(shadow, object);
      } else if (f.hideObject) {
        made = shadow;
      } else if (f.knockout) {
        made = Scaled(shadow, 1 - objectAlpha);
      } else {
        made = Over(object, shadow);
      }
      break;
    }
    case FilterKind::Bevel:
    case FilterKind::GradientBevel: {
      // Light falls from the angle's far side: rising alpha toward it lights.
      const double rise = field.at(x + dx, y + dy) - field.at(x - dx, y - dy);
      const double lit = strong(std::max(rise, 0.0)), dark = strong(std::max(-rise, 0.0));
      Color bevel = f.kind == FilterKind::GradientBevel ? GradientAt(f.gradient, 128 - lit * 127.5 + dark * 127.5)
                    : lit > 0                           ? Scaled(Premultiplied(f.highlight), lit)
                                                        : Scaled(Premultiplied(f.color), dark);
      const bool outer = !f.inner && !f.onTop;
      if (f.inner) bevel = Scaled(bevel, objectAlpha);
      if (outer) bevel = Scaled(bevel, 1 - objectAlpha);
      made = f.knockout ? bevel : outer ? Over(object, bevel) : Over(bevel, object);
      break;
    }
    case FilterKind::ColorMatrix: {
      const auto& m = f.colorMatrix;
      const double r = objectAlpha > 0 ? 255 : 0, a = objectAlpha * 255;
      const auto row = [&](int i) { return std::clamp(m[size_t(i)] * r + m[size_t(i + 3)] * a + m[size_t(i + 4)], 0.0, 255.0) / 255; };
      const double alpha = row(15);
      made = {row(0) * alpha, row(5) * alpha, row(10) * alpha, alpha};
      break;
    }
    case FilterKind::Convolution: {
      // The filter keeps to the object's box. Kernels here are one row: each
      // output pixel sums its row's neighbours.
      if (!InSquare(x, y, zoom)) return kWhite;
      Color sum;
      for (int i = 0; i < f.matrixX; ++i) {
        const int sx = x + i - f.matrixX / 2;
        const double k = f.kernel[size_t(i)];
        if (InSquare(sx, y, zoom)) sum.r += k * 1.0;
        if (InSquare(sx, y, zoom)) sum.a += k * 1.0;
      }
      const double alpha = f.preserveAlpha ? objectAlpha : std::clamp(sum.a / f.divisor, 0.0, 1.0);
      made = {std::clamp(sum.r / f.divisor, 0.0, 1.0) * alpha, 0, 0, alpha};
      break;
    }
  }
  return Over(made, kWhite);
}

struct FilterCase {
  const char* name;
  std::function<Filter()> make;
  int zoom = 1;
};

Filter Make(FilterKind kind, std::function<void(Filter&)> settings) {
  Filter f;
  f.kind = kind;
  f.blurX = f.blurY = 1;
  f.passes = 1;
  f.strength = 1;
  settings(f);
  return f;
}

const Rgba kBlue{0, 0, 255, 255};
const std::vector<swf::GradientStop> kGlowStops = {{{0, 0, 0, 0}, 0}, {{0, 160, 0, 255}, 255}};
const std::vector<swf::GradientStop> kBevelStops = {
    {{255, 255, 255, 255}, 0}, {{128, 128, 128, 0}, 128}, {{0, 0, 0, 255}, 255}};

const FilterCase kFilterCases[] = {
    {"Blur", [] { return Make(FilterKind::Blur, [](Filter& f) { f.blurX = 9, f.blurY = 5; }); }},
    {"BlurThreePasses", [] { return Make(FilterKind::Blur, [](Filter& f) { f.blurX = 7, f.blurY = 3, f.passes = 3; }); }},
    {"BlurFollowsTheView", [] { return Make(FilterKind::Blur, [](Filter& f) { f.blurX = 4.5, f.blurY = 2.5; }); }, 2},
    {"DropShadow", [] { return Make(FilterKind::DropShadow, [](Filter& f) {
       f.color = kBlue, f.distance = 10, f.blurX = f.blurY = 5;
     }); }},
    {"DropShadowAtAnAngle", [] { return Make(FilterKind::DropShadow, [](Filter& f) {
       f.color = kBlue, f.distance = 8, f.angle = std::numbers::pi / 2, f.blurX = 3, f.blurY = 7, f.passes = 2;
     }); }},
    {"DropShadowKnockout", [] { return Make(FilterKind::DropShadow, [](Filter& f) {
       f.color = kBlue, f.distance = 10, f.blurX = f.blurY = 5, f.knockout = true;
     }); }},
    {"DropShadowHideObject", [] { return Make(FilterKind::DropShadow, [](Filter& f) {
       f.color = {0, 0, 255, 128}, f.distance = 10, f.blurX = f.blurY = 5, f.hideObject = true;
     }); }},
    {"InnerShadow", [] { return Make(FilterKind::DropShadow, [](Filter& f) {
       f.color = kBlue, f.distance = 6, f.blurX = f.blurY = 5, f.inner = true;
     }); }},
    {"InnerShadowKnockout", [] { return Make(FilterKind::DropShadow, [](Filter& f) {
       f.color = kBlue, f.distance = 6, f.blurX = f.blurY = 5, f.inner = true, f.knockout = true;
     }); }},
    {"Glow", [] { return Make(FilterKind::Glow, [](Filter& f) {
       f.color = {0, 200, 0, 255}, f.blurX = f.blurY = 9, f.strength = 2;
     }); }},
    {"InnerGlow", [] { return Make(FilterKind::Glow, [](Filter& f) {
       f.color = {0, 200, 0, 255}, f.blurX = f.blurY = 9, f.inner = true;
     }); }},
    {"GlowTwoPasses", [] { return Make(FilterKind::Glow, [](Filter& f) {
       f.color = {0, 200, 0, 255}, f.blurX = f.blurY = 5, f.passes = 2, f.strength = 1.5;
     }); }},
    {"InnerBevel", [] { return Make(FilterKind::Bevel, [](Filter& f) {
       f.highlight = {255, 255, 255, 255}, f.color = {0, 0, 0, 255}, f.distance = 3, f.angle = std::numbers::pi / 4;
       f.inner = true;
     }); }},
    {"OuterBevel", [] { return Make(FilterKind::Bevel, [](Filter& f) {
       f.highlight = {255, 255, 0, 255}, f.color = {0, 0, 128, 255}, f.distance = 3, f.angle = std::numbers::pi / 4;
       f.blurX = f.blurY = 3;
     }); }},
    {"FullBevelKnockout", [] { return Make(FilterKind::Bevel, [](Filter& f) {
       f.highlight = {255, 255, 255, 255}, f.color = {0, 0, 0, 255}, f.distance = 2, f.onTop = true,
       f.knockout = true;
     }); }},
    {"GradientGlow", [] { return Make(FilterKind::GradientGlow, [](Filter& f) {
       f.gradient = kGlowStops, f.blurX = f.blurY = 9;
     }); }},
    {"GradientBevel", [] { return Make(FilterKind::GradientBevel, [](Filter& f) {
       f.gradient = kBevelStops, f.distance = 3, f.angle = std::numbers::pi / 4, f.onTop = true;
     }); }},
    {"ColorMatrix", [] { return Make(FilterKind::ColorMatrix, [](Filter& f) {
       f.colorMatrix = {0, 0, 1, 0, 0, 0, 1, 0, 0, 100, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
     }); }},
    {"ConvolutionMoves", [] { return Make(FilterKind::Convolution, [](Filter& f) {
       f.matrixX = 3, f.matrixY = 1, f.kernel = {0, 0, 1}, f.preserveAlpha = false, f.clamp = false;
     }); }},
    {"ConvolutionDivides", [] { return Make(FilterKind::Convolution, [](Filter& f) {
       f.matrixX = 1, f.matrixY = 1, f.kernel = {1}, f.divisor = 2;
     }); }},
};

class Filters : public ::testing::TestWithParam<FilterCase> {};

// Every pixel along a horizontal and a diagonal line through the square
// and its surroundings.
TEST_P(Filters, MatchTheFormulaAcrossTheSquareAndAroundIt) {
  const Filter filter = GetParam().make();
  const int zoom = GetParam().zoom;
  swf::PlaceObjectTag placed = Place3(1, 1);
  placed.hasFilters = true;
  placed.filters = {filter};
  SwfWriter film;
  film.frameSize({0, 2000, 0, 2000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, Square(kRed)).placeObject3(placed).showFrame();
  const QImage picture = Render(film, 100 * zoom);
  ASSERT_FALSE(picture.isNull());

  for (int i = 10 * zoom; i < 90 * zoom; ++i) {
    const int middle = 47 * zoom;
    EXPECT_TRUE(Near(PixelAt(picture, i, middle), Expected(filter, zoom, i, middle))) << "at " << i << ", " << middle;
    EXPECT_TRUE(Near(PixelAt(picture, i, i), Expected(filter, zoom, i, i))) << "at " << i << ", " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Filters, ::testing::ValuesIn(kFilterCases),
                         [](const auto& param) { return std::string(param.param.name); });

// A mask cuts the layer's finished picture, its shadow included.
TEST(LayersUnderMasks, TheMaskCutsTheFilteredPicture) {
  const Filter shadow = kFilterCases[3].make();
  ShapeBuilder left(3);
  left.fill1(left.addFill(SolidFill({0, 0, 0, 255}))).rectangle(0, 0, 1000, 2000);
  swf::PlaceObjectTag mask;
  mask.depth = 1;
  mask.characterId = 2;
  mask.clipDepth = 2;
  swf::PlaceObjectTag placed = Place3(1, 2);
  placed.hasFilters = true;
  placed.filters = {shadow};
  placed.blendMode = uint8_t(BlendMode::Multiply);
  SwfWriter film;
  film.frameSize({0, 2000, 0, 2000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, Square(kRed)).defineShape(2, left).placeObject2(mask).placeObject3(placed).showFrame();
  const QImage picture = Render(film);
  ASSERT_FALSE(picture.isNull());
  for (int x = 10; x < 90; ++x) {
    // Multiplying with white changes nothing, so the formula for the filter holds where the mask shows it.
    const Color want = x < 50 ? Expected(shadow, 1, x, 47) : kWhite;
    EXPECT_TRUE(Near(PixelAt(picture, x, 47), want)) << "at " << x;
  }
}

// ---- Scripts --------------------------------------------------------------------

constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kSetMember = 0x4F;
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kNewMethod = 0x53;
constexpr uint8_t kInitArray = 0x42;

// `sq.<name> = <value pushed by `value`>`.
Actions SetOnSquare(const std::string& name, const Actions& value) {
  return Actions().pushString("sq").plain(kGetVariable).pushString(name).append(value).plain(kSetMember);
}

// `new flash.filters.<filter>(args...)`.
Actions NewFilter(const std::string& filter, const std::vector<double>& args) {
  Actions actions;
  for (auto arg = args.rbegin(); arg != args.rend(); ++arg) actions.pushNumber(*arg);
  actions.pushInteger(int32_t(args.size())).pushString("flash").plain(kGetVariable).pushString("filters");
  return actions.plain(kGetMember).pushString(filter).plain(kNewMethod);
}

Actions ListOf(const Actions& element) { return Actions().append(element).pushInteger(1).plain(kInitArray); }

// A clip "sq" holding the red square (and, when asked, a small one further
// on), over the stage; `script` runs in the first frame.
QImage RenderScripted(const Actions& script, bool secondSquare = false) {
  TagWriter inside;
  inside.place(1, 1);
  if (secondSquare) inside.place(2, 2);
  inside.showFrame();
  swf::PlaceObjectTag named;
  named.depth = 1;
  named.characterId = 3;
  named.name = "sq";
  SwfWriter film;
  film.frameSize({0, 2000, 0, 2000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, Square(kRed)).defineShape(2, Square(kBlue, 1600, 1800)).defineSprite(3, inside);
  film.placeObject2(named).tag(swf::DoAction, script.body(), true).showFrame();
  const auto read = swf::ReadFilm(film.bytes()).film;
  if (!read) return {};
  movie::Movie player(read);
  player.runPendingActions();
  flash::render::ViewSettings view;
  view.size = QSize(100, 100);
  return flash::render::FrameRenderer().renderImage(player, view);
}

// DefineButton2 records carry PlaceObject3's look: a record drawn with the
// invert blend mode turns the white stage black where its square lies, and
// one with a blur spreads past its square's edge.
TEST(ButtonRecordLooks, RecordsAreDrawnWithTheirBlendModeAndFilters) {
  Filter blur;
  blur.kind = FilterKind::Blur;
  blur.blurX = blur.blurY = 10;
  blur.passes = 1;
  ButtonBuilder button(2);
  button.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1, Translate(-400, 0)).look({}, uint8_t(BlendMode::Invert));
  button.record(swf::ButtonUp, 2, 2, Translate(1200, 0)).look({blur}, 0);
  SwfWriter film;
  film.frameSize({0, 4000, 0, 4000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, Square({0, 0, 255, 255})).defineShape(2, Square({0, 0, 255, 255}));
  film.tag(swf::DefineButton2, button.body(3)).place(3, 1).showFrame();
  const QImage picture = Render(film, 200);
  ASSERT_FALSE(picture.isNull());
  // The inverted square: pixels 10 to 49 across (30..69 moved 20 left) on a
  // 200-pixel view of a 200-pixel stage, 30 to 69 down.
  EXPECT_EQ(picture.pixel(30, 50), qRgb(0, 0, 0));
  EXPECT_EQ(picture.pixel(5, 50), qRgb(255, 255, 255));
  // The blurred square: 90 to 129 across; a box of 10 reaches 5 pixels past each edge.
  const QRgb inside = picture.pixel(110, 50);
  EXPECT_EQ(inside, qRgb(0, 0, 255));
  const QRgb past = picture.pixel(132, 50);
  EXPECT_LT(qRed(past), 250);
  EXPECT_GT(qRed(past), 5);
  EXPECT_EQ(picture.pixel(140, 50), qRgb(255, 255, 255));
}

TEST(LayersFromScripts, FiltersBlendModeAndOpaqueBackgroundAreDrawn) {
  // A blur set by a script draws as the same blur from a film.
  const QImage blurred = RenderScripted(SetOnSquare("filters", ListOf(NewFilter("BlurFilter", {9, 5, 1}))));
  ASSERT_FALSE(blurred.isNull());
  const Filter blur = kFilterCases[0].make();
  for (int x = 20; x < 80; ++x) EXPECT_TRUE(Near(PixelAt(blurred, x, 47), Expected(blur, 1, x, 47))) << "at " << x;

  // Difference with the white stage gives the square's complement.
  const QImage difference = RenderScripted(SetOnSquare("blendMode", Actions().pushString("difference")));
  ASSERT_FALSE(difference.isNull());
  EXPECT_TRUE(Near(PixelAt(difference, 50, 50), {0, 1, 1, 1}));

  // A number names a mode too (10 is invert); an unknown name changes nothing.
  const QImage inverted = RenderScripted(Actions()
                                             .append(SetOnSquare("blendMode", Actions().pushInteger(10)))
                                             .append(SetOnSquare("blendMode", Actions().pushString("sparkle"))));
  ASSERT_FALSE(inverted.isNull());
  EXPECT_TRUE(Near(PixelAt(inverted, 50, 50), {0, 0, 0, 1}));

  // The opaque background fills the clip's box, between its two squares too.
  const QImage backed = RenderScripted(Actions()
                                           .append(SetOnSquare("cacheAsBitmap", Actions().pushBool(true)))
                                           .append(SetOnSquare("opaqueBackground", Actions().pushInteger(0x00FF00))),
                                       true);
  ASSERT_FALSE(backed.isNull());
  EXPECT_TRUE(Near(PixelAt(backed, 75, 75), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(PixelAt(backed, 50, 50), Premultiplied(kRed)));
  EXPECT_TRUE(Near(PixelAt(backed, 20, 20), kWhite));
}

// The main timeline takes a look of its own too.
TEST(LayersFromScripts, TheMainTimelineIsDrawnThroughALayer) {
  const Actions script = Actions()
                             .pushString("this")
                             .plain(kGetVariable)
                             .pushString("blendMode")
                             .pushString("invert")
                             .plain(kSetMember);
  const QImage picture = RenderScripted(script);
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(Near(PixelAt(picture, 50, 50), {0, 0, 0, 1}));  // the white stage inverted under the square
  EXPECT_TRUE(Near(PixelAt(picture, 10, 10), kWhite));
}

// ---- Bad data -------------------------------------------------------------------

bool AllWhite(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != qRgb(255, 255, 255)) return false;
    }
  }
  return true;
}

TEST(LayersWithBadData, HugeBlursAndPassCountsAreClampedAndDrawn) {
  // From a film: far more blur than allowed, and 31 passes (the field's most).
  Filter huge = Make(FilterKind::Blur, [](Filter& f) { f.blurX = f.blurY = 20000, f.passes = 31; });
  swf::PlaceObjectTag placed = Place3(1, 1);
  placed.hasFilters = true;
  placed.filters = {huge};
  SwfWriter film;
  film.frameSize({0, 2000, 0, 2000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, Square(kRed)).placeObject3(placed).showFrame();
  const QImage fromFilm = Render(film);
  ASSERT_EQ(fromFilm.size(), QSize(100, 100));
  // The square is spread thin over a box hundreds of pixels wide.
  EXPECT_GT(qGreen(fromFilm.pixel(50, 50)), 200);

  // From a script: ten thousand passes of a blur of a hundred thousand.
  const QImage fromScript =
      RenderScripted(SetOnSquare("filters", ListOf(NewFilter("GlowFilter", {0xFF, 1, 100000, 100000, 2, 10000}))));
  ASSERT_EQ(fromScript.size(), QSize(100, 100));
  EXPECT_TRUE(Near(PixelAt(fromScript, 50, 50), Premultiplied(kRed)));  // the glow goes under the square
}

TEST(LayersWithBadData, EmptyAndFarAwayLayersDrawNothing) {
  const Filter shadow = Make(FilterKind::DropShadow, [](Filter& f) { f.blurX = f.blurY = 50, f.distance = 30; });
  TagWriter empty;
  empty.showFrame();
  swf::PlaceObjectTag nothing = Place3(2, 1);
  nothing.hasFilters = true;
  nothing.filters = {shadow};
  nothing.blendMode = uint8_t(BlendMode::Invert);
  nothing.cacheAsBitmap = true;
  swf::PlaceObjectTag far = Place3(1, 2);
  far.matrix = Translate(-2000000, 3000000);
  far.hasFilters = true;
  far.filters = {shadow};
  far.blendMode = uint8_t(BlendMode::Difference);
  swf::PlaceObjectTag huge = Place3(1, 3);  // a square a hundred thousand pixels wide, mostly off the stage
  huge.matrix = swf::Matrix{3000, 0, 0, 3000, -4000000, -4000000};
  huge.hasFilters = true;
  huge.filters = {Make(FilterKind::Blur, [](Filter& f) { f.blurX = f.blurY = 255, f.passes = 15; })};
  huge.blendMode = uint8_t(BlendMode::Erase);  // on the stage: leaves it as it is
  SwfWriter film;
  film.frameSize({0, 2000, 0, 2000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, Square(kRed)).defineSprite(2, empty);
  film.placeObject3(nothing).placeObject3(far).placeObject3(huge).showFrame();
  const QImage picture = Render(film);
  ASSERT_EQ(picture.size(), QSize(100, 100));
  EXPECT_TRUE(AllWhite(picture));
}

}  // namespace
