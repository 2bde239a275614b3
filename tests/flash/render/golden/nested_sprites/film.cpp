// Sprites inside sprites, each with its own timeline and matrix. The inner
// sprite moves a square one step per frame; the outer one places the inner
// one twice (once turned by 90 degrees); the main film places the outer sprite
// twice with a colour transform on the second. The picture is taken after two
// ticks, so the inner timelines show their third frame.
#include <cmath>

#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

swf::Matrix Rotate(double degrees, int32_t x, int32_t y) {
  const double r = degrees * std::acos(-1.0) / 180.0;
  return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), x, y};
}

goldentest::GoldenCase Make() {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({230, 50, 50, 255}))).rectangle(0, 0, 200, 200);
  ShapeBuilder track(3);
  track.line(track.addLine(SolidLine(20, {0, 0, 0, 255}))).moveTo(0, 100).lineTo(900, 100);

  TagWriter inner;
  inner.place(1, 1).place(2, 2, Translate(0, 0)).showFrame();  // track below, square above
  inner.move(2, Translate(300, 0)).showFrame();
  inner.move(2, Translate(600, 0)).showFrame();

  TagWriter outer;
  outer.place(10, 1).place(10, 2, Rotate(90, 300, 300)).showFrame();

  swf::PlaceObjectTag tinted;
  tinted.depth = 2;
  tinted.characterId = 11;
  tinted.matrix = Translate(2000, 1300);
  swf::ColorTransform toBlue;
  toBlue.redMult = 0;
  toBlue.blueAdd = 200;
  tinted.colorTransform = toBlue;

  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({250, 250, 240, 255});
  film.defineShape(1, track).defineShape(2, square);
  film.defineSprite(10, inner).defineSprite(11, outer);
  film.place(11, 1, Translate(400, 300)).placeObject2(tinted).showFrame();
  goldentest::GoldenCase golden = goldentest::Case("nested_sprites", film.bytes());
  golden.ticks = 2;
  return golden;
}

const bool registered = goldentest::Register(&Make);

}  // namespace
