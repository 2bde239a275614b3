// Colour-mapped lossless bitmaps, drawn large without smoothing so that each
// pixel is a square: on the left a DefineBitsLossless with an RGB table (and
// rows of 6 pixels, padded to 8 bytes), on the right a DefineBitsLossless2
// whose table holds a transparent and a half transparent colour, over a grey
// bar.
#include "tests/flash/render/GoldenCase.h"
#include "flash/swf/writer/BitmapWriter.h"

namespace {

using namespace swf::writer;

// A 6 x 4 pattern of table indices 0..3, padded to 8 bytes a row.
std::vector<uint8_t> Rows() {
  std::vector<uint8_t> rows;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) rows.push_back(uint8_t((x + y) % 4));
    rows.insert(rows.end(), {0xEE, 0xEE});  // padding: not pixels
  }
  return rows;
}

goldentest::GoldenCase Make() {
  LosslessBitmap rgb{1, 3, 6, 4, 4, {220, 40, 40, /**/ 40, 160, 40, /**/ 40, 60, 220, /**/ 250, 210, 0}};
  const std::vector<uint8_t> rows = Rows();
  rgb.pixels.insert(rgb.pixels.end(), rows.begin(), rows.end());
  // Premultiplied RGBA: opaque red, transparent, half transparent blue, opaque black.
  LosslessBitmap rgba{2, 3, 6, 4, 4, {220, 40, 40, 255, /**/ 0, 0, 0, 0, /**/ 20, 30, 110, 128, /**/ 0, 0, 0, 255}};
  rgba.pixels.insert(rgba.pixels.end(), rows.begin(), rows.end());

  ShapeBuilder bar(3);
  bar.fill1(bar.addFill(SolidFill({150, 150, 150, 255}))).rectangle(2000, 1000, 1900, 400);
  const auto pixelsOf = [](uint16_t id, int32_t x) {
    ShapeBuilder shape(3);
    shape.fill1(shape.addFill(BitmapFill(id, Scale(300, 300, x, 300), swf::FillType::NonSmoothedClippedBitmap)))
        .rectangle(x, 300, 1800, 1200);
    return shape;
  };

  SwfWriter film;
  film.frameSize({0, 4000, 0, 1800}).setBackgroundColor({255, 255, 255, 255});
  DefineBitsLossless(film, 1, rgb);
  DefineBitsLossless(film, 2, rgba);
  film.defineShape(10, bar).defineShape(11, pixelsOf(1, 100)).defineShape(12, pixelsOf(2, 2100));
  film.place(10, 1).place(11, 2).place(12, 3).showFrame();
  return goldentest::Case("bitmap_palette", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
