// One mask (a diamond with a clip depth of 3) over two shapes at depths 2 and
// 3: both are cut to the diamond, and the mask itself is not drawn. The bar
// at depth 4 lies beyond the mask's reach and is drawn whole.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

goldentest::GoldenCase Make() {
  ShapeBuilder diamond(3);
  diamond.fill1(diamond.addFill(SolidFill({0, 0, 0, 255})));
  diamond.moveTo(2000, 200).lineTo(3400, 1500).lineTo(2000, 2800).lineTo(600, 1500).lineTo(2000, 200);
  ShapeBuilder left(3);
  left.fill1(left.addFill(SolidFill({220, 40, 40, 255}))).rectangle(300, 300, 1800, 2400);
  ShapeBuilder right(3);
  right.fill1(right.addFill(SolidFill({40, 90, 220, 255}))).rectangle(1900, 800, 1800, 1400);
  ShapeBuilder bar(3);
  bar.fill1(bar.addFill(SolidFill({240, 170, 0, 255}))).rectangle(200, 1350, 3600, 300);

  swf::PlaceObjectTag mask;
  mask.depth = 1;
  mask.characterId = 1;
  mask.clipDepth = 3;

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, diamond).defineShape(2, left).defineShape(3, right).defineShape(4, bar);
  film.placeObject2(mask).place(2, 2).place(3, 3).place(4, 4).showFrame();
  return goldentest::Case("mask_two_shapes", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
