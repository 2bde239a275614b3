// The four bitmap fill types on one small picture (4 x 4 pixels, a bright
// edge around a dark middle) shown at 10 pixels a pixel inside rectangles
// larger than it. Top: repeating, smoothed then not; the picture tiles.
// Bottom: clipped, smoothed then not; the picture shows once and its edge
// pixels carry on to the rectangle's sides.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/BitmapWriter.h"

namespace {

using namespace swf::writer;

LosslessBitmap Picture() {
  LosslessBitmap bitmap{1, 5, 4, 4, 0, {}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool inner = x > 0 && x < 3 && y > 0 && y < 3;
      const uint8_t r = inner ? 30 : uint8_t(60 * x + 40);
      const uint8_t g = inner ? 30 : uint8_t(200 - 50 * y);
      const uint8_t b = inner ? 60 : 220;
      bitmap.pixels.insert(bitmap.pixels.end(), {0, r, g, b});
    }
  }
  return bitmap;
}

goldentest::GoldenCase Make() {
  const swf::FillType types[] = {swf::FillType::RepeatingBitmap, swf::FillType::NonSmoothedRepeatingBitmap,
                                 swf::FillType::ClippedBitmap, swf::FillType::NonSmoothedClippedBitmap};
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).setBackgroundColor({255, 255, 255, 255});
  DefineBitsLossless(film, 1, Picture());
  for (int i = 0; i < 4; ++i) {
    const int32_t x = 200 + (i % 2) * 2000;
    const int32_t y = 200 + (i / 2) * 1400;
    // The picture starts 400 twips into the rectangle, so both sides show
    // what lies beyond it.
    ShapeBuilder shape(3);
    shape.fill1(shape.addFill(BitmapFill(1, Scale(200, 200, x + 400, y + 200), types[i]))).rectangle(x, y, 1600, 1200);
    film.defineShape(uint16_t(10 + i), shape).place(uint16_t(10 + i), uint16_t(1 + i));
  }
  film.showFrame();
  return goldentest::Case("bitmap_fills", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
