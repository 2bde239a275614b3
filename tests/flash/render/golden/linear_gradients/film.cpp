// Linear gradients in each spread mode. The top band's gradient spans the
// whole band (pad); the others span a third of their band, so reflect
// mirrors and repeat restarts it twice more. The last band is padded beyond a
// short gradient: flat colour on both sides.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

// A gradient from x0 to x1 (twips) along the x axis.
swf::Matrix Across(double x0, double x1, double y) {
  const double scale = (x1 - x0) / 32768.0;
  return Scale(scale, scale, int32_t((x0 + x1) / 2), int32_t(y));
}

ShapeBuilder Band(const swf::FillStyle& fill, int32_t top) {
  ShapeBuilder band(3);
  band.fill1(band.addFill(fill)).rectangle(200, top, 3600, 500);
  return band;
}

goldentest::GoldenCase Make() {
  const std::vector<swf::GradientRecord> redToBlue{{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}};
  const std::vector<swf::GradientRecord> threeStops{
      {0, {255, 255, 0, 255}}, {128, {0, 160, 0, 255}}, {255, {0, 0, 0, 255}}};
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, Band(LinearGradientFill(Across(200, 3800, 0), threeStops), 200));
  film.defineShape(2, Band(LinearGradientFill(Across(200, 1400, 0), redToBlue, swf::SpreadMode::Reflect), 900));
  film.defineShape(3, Band(LinearGradientFill(Across(200, 1400, 0), redToBlue, swf::SpreadMode::Repeat), 1600));
  film.defineShape(4, Band(LinearGradientFill(Across(1400, 2600, 0), redToBlue, swf::SpreadMode::Pad), 2300));
  film.place(1, 1).place(2, 2).place(3, 3).place(4, 4).showFrame();
  return goldentest::Case("linear_gradients", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
