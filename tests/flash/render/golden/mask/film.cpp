// A mask: a circle placed with a clip depth cuts the stripes at the depths it
// covers; the stripe above the clip depth is drawn whole.
#include <cmath>

#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

goldentest::GoldenCase Make() {
  ShapeBuilder circle(3);
  circle.fill1(circle.addFill(SolidFill({0, 0, 0, 255})));
  const double pi = std::acos(-1.0);
  const double r = 1000;
  // The circle is built like the one in the curves case: eight 45-degree quadratic curves whose
  // control points lie at radius r / cos(pi/8), about 1082 for r = 1000.
  const double control = r / std::cos(pi / 8);
  circle.moveTo(int32_t(2000 + r), 1500);
  for (int i = 1; i <= 8; ++i) {
    circle.curveTo(int32_t(2000 + control * std::cos((i - 0.5) * pi / 4)),
                   int32_t(1500 + control * std::sin((i - 0.5) * pi / 4)), int32_t(2000 + r * std::cos(i * pi / 4)),
                   int32_t(1500 + r * std::sin(i * pi / 4)));
  }
  ShapeBuilder stripes(3);
  stripes.fill1(stripes.addFill(SolidFill({40, 90, 220, 255})));
  // This gives stripes at y 300, 700, ..., 2700, seven stripes 200 twips tall. The next start,
  // 3100, fails the bound.
  for (int32_t y = 300; y < 2800; y += 400) stripes.rectangle(200, y, 3600, 200);
  ShapeBuilder bar(3);
  bar.fill1(bar.addFill(SolidFill({230, 120, 0, 255}))).rectangle(1800, 200, 400, 2600);

  // A clip depth of 2 makes the circle at depth 1 cut only the stripes at depth 2. The bar at
  // depth 3 lies above the clip depth, so it draws whole across the circle.
  swf::PlaceObjectTag mask;
  mask.depth = 1;
  mask.characterId = 1;
  mask.clipDepth = 2;

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, circle).defineShape(2, stripes).defineShape(3, bar);
  film.placeObject2(mask).place(2, 2).place(3, 3).showFrame();
  return goldentest::Case("mask", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
