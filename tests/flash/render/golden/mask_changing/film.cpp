// A mask that moves and is replaced over frames: frame 1 moves the square
// mask right, frame 2 swaps it for a tall bar at another place. The picture
// is taken at frame 2 (after two ticks): only the stripes inside the bar show,
// and nothing of the first mask's places remains.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

goldentest::GoldenCase Make() {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 0, 0, 255}))).rectangle(0, 0, 1200, 1200);
  ShapeBuilder bar(3);
  bar.fill1(bar.addFill(SolidFill({0, 0, 0, 255}))).rectangle(0, 0, 600, 2600);
  ShapeBuilder stripes(3);
  stripes.fill1(stripes.addFill(SolidFill({200, 60, 40, 255})));
  for (int32_t y = 100; y < 2900; y += 400) stripes.rectangle(100, y, 3800, 200);

  swf::PlaceObjectTag mask;
  mask.depth = 1;
  mask.characterId = 1;
  mask.clipDepth = 2;
  mask.matrix = Translate(300, 300);
  swf::PlaceObjectTag swap;
  swap.depth = 1;
  swap.move = true;
  swap.characterId = 2;
  swap.matrix = Translate(2600, 200);

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  film.defineShape(1, square).defineShape(2, bar).defineShape(3, stripes);
  film.placeObject2(mask).place(3, 2).showFrame();
  film.move(1, Translate(1400, 1400)).showFrame();
  film.placeObject2(swap).showFrame();
  goldentest::GoldenCase golden = goldentest::Case("mask_changing", film.bytes());
  golden.ticks = 2;
  return golden;
}

const bool registered = goldentest::Register(&Make);

}  // namespace
