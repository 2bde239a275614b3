// Masks and sprites: a mask over a sprite cuts everything the sprite draws
// (its two shapes), and a sprite used as a mask masks with all of its shapes
// (two separate squares). Left: diamond mask over a sprite; right: a sprite of
// two squares masking a striped shape.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

goldentest::GoldenCase Make() {
  ShapeBuilder diamond(3);
  diamond.fill1(diamond.addFill(SolidFill({0, 0, 0, 255})));
  diamond.moveTo(1000, 300).lineTo(1800, 1500).lineTo(1000, 2700).lineTo(200, 1500).lineTo(1000, 300);
  ShapeBuilder red(3);
  red.fill1(red.addFill(SolidFill({220, 40, 40, 255}))).rectangle(0, 0, 1800, 1500);
  ShapeBuilder green(3);
  green.fill1(green.addFill(SolidFill({40, 170, 60, 255}))).rectangle(0, 1500, 1800, 1300);
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 0, 0, 255}))).rectangle(0, 0, 700, 700);
  ShapeBuilder stripes(3);
  stripes.fill1(stripes.addFill(SolidFill({40, 90, 220, 255})));
  for (int32_t y = 200; y < 2800; y += 300) stripes.rectangle(2100, y, 1800, 150);

  TagWriter content;  // the masked sprite
  content.place(2, 1, Translate(100, 100)).place(3, 2, Translate(100, 100)).showFrame();
  TagWriter squares;  // the masking sprite
  squares.place(4, 1, Translate(2200, 400)).place(4, 2, Translate(3000, 1700)).showFrame();

  swf::PlaceObjectTag diamondMask;
  diamondMask.depth = 1;
  diamondMask.characterId = 1;
  diamondMask.clipDepth = 2;
  swf::PlaceObjectTag spriteMask;
  spriteMask.depth = 3;
  spriteMask.characterId = 11;
  spriteMask.clipDepth = 4;

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, diamond).defineShape(2, red).defineShape(3, green).defineShape(4, square).defineShape(5, stripes);
  film.defineSprite(10, content).defineSprite(11, squares);
  film.placeObject2(diamondMask).place(10, 2).placeObject2(spriteMask).place(5, 4).showFrame();
  return goldentest::Case("mask_sprite", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
