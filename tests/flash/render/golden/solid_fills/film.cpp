// Solid fills: opaque and half-transparent shapes over the film's background,
// one overlapping another.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

goldentest::GoldenCase Make() {
  using namespace swf::writer;
  ShapeBuilder red(3);
  red.fill1(red.addFill(SolidFill({220, 30, 30, 255}))).rectangle(400, 400, 1600, 1200);

  ShapeBuilder triangle(3);
  triangle.fill1(triangle.addFill(SolidFill({20, 200, 40, 128})));
  // The path ends back at its start point, closing the triangle so its fill has a closed outline;
  // its alpha of 128 makes it about half transparent.
  triangle.moveTo(1200, 600).lineTo(3400, 1400).lineTo(1600, 2600).lineTo(1200, 600);

  ShapeBuilder square(1);
  square.fill1(square.addFill(SolidFill({250, 220, 0, 255}))).rectangle(2800, 200, 800, 800);

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({40, 60, 120, 255});
  film.defineShape(1, red).defineShape(2, triangle).defineShape(3, square);
  // Depth sets the stacking: the triangle at depth 2 is drawn over the red shape at depth 1, which
  // shows through where they overlap, and the square at depth 3 goes on top.
  film.place(1, 1).place(2, 2).place(3, 3).showFrame();
  return goldentest::Case("solid_fills", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
