// Radial gradients: a plain one, a focal one with its bright point pushed to
// the right, one that reflects beyond half its radius, and the same colours
// interpolated in linear RGB (brighter in the middle of the ramp than sRGB).
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

// A gradient circle of `radius` twips around (cx, cy).
swf::Matrix Around(int32_t cx, int32_t cy, double radius) {
  const double scale = radius / 16384.0;
  return Scale(scale, scale, cx, cy);
}

ShapeBuilder Square(const swf::FillStyle& fill, int32_t x, int32_t y) {
  ShapeBuilder square(3);
  square.fill1(square.addFill(fill)).rectangle(x, y, 1600, 1200);
  return square;
}

goldentest::GoldenCase Make() {
  const std::vector<swf::GradientRecord> whiteToPurple{{0, {255, 255, 255, 255}}, {255, {90, 0, 140, 255}}};
  const std::vector<swf::GradientRecord> redToGreen{{0, {255, 0, 0, 255}}, {255, {0, 255, 0, 255}}};
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({0, 0, 0, 255});
  film.defineShape(1, Square(RadialGradientFill(Around(1000, 800, 800), whiteToPurple), 200, 200));
  film.defineShape(2, Square(FocalGradientFill(Around(3000, 800, 800), whiteToPurple, 0.7), 2200, 200));
  film.defineShape(3, Square(RadialGradientFill(Around(1000, 2200, 400), redToGreen, swf::SpreadMode::Reflect),
                             200, 1600));
  film.defineShape(4, Square(RadialGradientFill(Around(3000, 2200, 800), redToGreen, swf::SpreadMode::Pad,
                                                swf::InterpolationMode::Linear),
                             2200, 1600));
  film.place(1, 1).place(2, 2).place(3, 3).place(4, 4).showFrame();
  return goldentest::Case("radial_gradients", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
