// Curved edges: a circle made of eight quadratic curves, and a drop shape
// mixing curves and straight edges.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

#include <cmath>

namespace {

// Each of the eight quadratic curves spans 45 degrees, with its control point on the bisecting
// angle at radius r / cos(pi/8), where the two end tangents meet. For r = 900 that radius is about
// 974, and the int32_t casts truncate every point to whole twips.
void Circle(swf::writer::ShapeBuilder& shape, double cx, double cy, double r) {
  const double pi = std::acos(-1.0);
  const double controlRadius = r / std::cos(pi / 8);
  shape.moveTo(int32_t(cx + r), int32_t(cy));
  for (int i = 1; i <= 8; ++i) {
    const double middle = (i - 0.5) * pi / 4;
    const double end = i * pi / 4;
    shape.curveTo(int32_t(cx + controlRadius * std::cos(middle)), int32_t(cy + controlRadius * std::sin(middle)),
                  int32_t(cx + r * std::cos(end)), int32_t(cy + r * std::sin(end)));
  }
}

goldentest::GoldenCase Make() {
  using namespace swf::writer;
  ShapeBuilder circle(3);
  circle.fill1(circle.addFill(SolidFill({255, 140, 0, 255})));
  // Centred at (1200, 1500) with radius 900, the circle covers x 300..2100 and y 600..2400, clear
  // of the drop on the right.
  Circle(circle, 1200, 1500, 900);

  ShapeBuilder drop(3);
  drop.fill1(drop.addFill(SolidFill({60, 120, 230, 255})));
  // The path starts and ends at the tip (2900, 400). At its midpoint the bottom curve reaches y =
  // 0.25*2300 + 0.5*2800 + 0.25*2300 = 2550.
  drop.moveTo(2900, 400).curveTo(3700, 1600, 3300, 2300).curveTo(2900, 2800, 2500, 2300)
      .curveTo(2100, 1600, 2900, 400);

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, circle).defineShape(2, drop).place(1, 1).place(2, 2).showFrame();
  return goldentest::Case("curves", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
