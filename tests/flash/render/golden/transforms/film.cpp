// Character matrices and colour transforms: one striped square placed five
// times, plain, turned, skewed and mirrored, and with colour transforms that
// multiply, add and make it half transparent over a dark bar.
#include <cmath>

#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

swf::PlaceObjectTag Placed(uint16_t depth, const swf::Matrix& matrix, std::optional<swf::ColorTransform> color = {}) {
  swf::PlaceObjectTag tag;
  tag.depth = depth;
  tag.characterId = 1;
  tag.matrix = matrix;
  tag.colorTransform = color;
  return tag;
}

goldentest::GoldenCase Make() {
  // A square centred on its origin: red left half, green right half.
  ShapeBuilder square(3);
  const uint32_t red = square.addFill(SolidFill({220, 40, 40, 255}));
  const uint32_t green = square.addFill(SolidFill({40, 180, 40, 255}));
  square.fill1(red).rectangle(-300, -300, 300, 600);
  square.fill1(green).rectangle(0, -300, 300, 600);

  ShapeBuilder bar(3);
  bar.fill1(bar.addFill(SolidFill({30, 30, 30, 255}))).rectangle(0, 2000, 4000, 400);

  const double turn = std::acos(-1.0) / 6;  // 30 degrees
  swf::ColorTransform halfRedPlusBlue;
  halfRedPlusBlue.redMult = 128;
  halfRedPlusBlue.blueAdd = 180;
  swf::ColorTransform halfTransparent;
  halfTransparent.alphaMult = 128;

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, square).defineShape(2, bar);
  film.place(2, 1);
  film.placeObject2(Placed(2, Translate(600, 700)));
  film.placeObject2(Placed(3, {std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn), 2000, 700}));
  film.placeObject2(Placed(4, {1.0, 0.0, 0.6, 1.0, 3300, 700}));  // skewed
  film.placeObject2(Placed(5, {-1.0, 0.0, 0.0, 0.5, 900, 2200}, halfRedPlusBlue));  // mirrored, flattened
  film.placeObject2(Placed(6, Translate(2600, 2200), halfTransparent));
  film.showFrame();
  return goldentest::Case("transforms", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
