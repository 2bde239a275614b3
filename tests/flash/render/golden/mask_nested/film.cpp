// Nested masks: a wide band masks a sprite, and inside the sprite a circle
// masks a checkerboard. Only the part of the checkerboard that lies in both
// the circle and the band is drawn; the sprite's unmasked square shows within
// the band only.
#include <cmath>

#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

void Circle(ShapeBuilder& shape, double cx, double cy, double r) {
  const double pi = std::acos(-1.0);
  const double control = r / std::cos(pi / 8);
  shape.moveTo(int32_t(cx + r), int32_t(cy));
  for (int i = 1; i <= 8; ++i) {
    shape.curveTo(int32_t(cx + control * std::cos((i - 0.5) * pi / 4)), int32_t(cy + control * std::sin((i - 0.5) * pi / 4)),
                  int32_t(cx + r * std::cos(i * pi / 4)), int32_t(cy + r * std::sin(i * pi / 4)));
  }
}

goldentest::GoldenCase Make() {
  ShapeBuilder band(3);
  band.fill1(band.addFill(SolidFill({0, 0, 0, 255}))).rectangle(0, 900, 4000, 1200);
  ShapeBuilder circle(3);
  circle.fill1(circle.addFill(SolidFill({0, 0, 0, 255})));
  Circle(circle, 1300, 1500, 1100);
  ShapeBuilder board(3);
  const auto dark = board.addFill(SolidFill({30, 30, 30, 255}));
  const auto light = board.addFill(SolidFill({240, 200, 60, 255}));
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 6; ++column) {
      board.fill1((row + column) % 2 ? dark : light).rectangle(200 + 400 * column, 300 + 400 * row, 400, 400);
    }
  }
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({40, 90, 220, 255}))).rectangle(2800, 400, 900, 2200);

  swf::PlaceObjectTag innerMask;
  innerMask.depth = 1;
  innerMask.characterId = 2;
  innerMask.clipDepth = 2;
  TagWriter inner;
  inner.placeObject2(innerMask).place(3, 2).place(4, 3).showFrame();

  swf::PlaceObjectTag outerMask;
  outerMask.depth = 1;
  outerMask.characterId = 1;
  outerMask.clipDepth = 5;

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, band).defineShape(2, circle).defineShape(3, board).defineShape(4, square);
  film.defineSprite(10, inner).placeObject2(outerMask).place(10, 3).showFrame();
  return goldentest::Case("mask_nested", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
