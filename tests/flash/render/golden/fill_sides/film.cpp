// Edges with a fill on each side: two squares sharing their middle edge (one
// style left of it, the other right), written as a single path that uses both
// fill0 and fill1, and a ring whose hole is the inner contour traced with the
// fill on its other side. Loose edges in mixed order must join into closed
// contours per style.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

goldentest::GoldenCase Make() {
  ShapeBuilder pair(3);
  const uint32_t red = pair.addFill(SolidFill({220, 40, 40, 255}));
  const uint32_t blue = pair.addFill(SolidFill({40, 80, 220, 255}));
  // The shared edge first, going down the screen: blue (east of it) lies on its
  // left (fill0), red (west) on its right (fill1).
  pair.fill0(blue).fill1(red).moveTo(1200, 400).lineTo(1200, 1400);
  // Blue's outer edges, anticlockwise on screen: blue on their left.
  pair.fill0(blue).fill1(0).lineTo(2000, 1400).lineTo(2000, 400).lineTo(1200, 400);
  // Red's outer edges, also anticlockwise: red on their left.
  pair.fill0(red).moveTo(1200, 400).lineTo(400, 400).lineTo(400, 1400).lineTo(1200, 1400);

  ShapeBuilder ring(3);
  const uint32_t green = ring.addFill(SolidFill({30, 160, 60, 255}));
  ring.fill1(green).moveTo(2400, 1000).lineTo(3600, 1000).lineTo(3600, 2600).lineTo(2400, 2600).lineTo(2400, 1000);
  // The hole: traced the same way round (clockwise), so the ring's fill lies on its left.
  ring.fill1(0).fill0(green).moveTo(2800, 1400).lineTo(3200, 1400).lineTo(3200, 2200).lineTo(2800, 2200)
      .lineTo(2800, 1400);

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, pair).defineShape(2, ring).place(1, 1).place(2, 2).showFrame();
  return goldentest::Case("fill_sides", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
