// A DefineBitsJPEG3 picture whose alpha plane makes its right half half
// transparent, over black stripes: the stripes show through on the right
// only. Beside it, the same picture without its alpha plane (DefineBitsJPEG2).
#include "tests/flash/render/GoldenCase.h"
#include "tests/support/PictureFixtures.h"

namespace {

using namespace testsupport;
using namespace swf::writer;

goldentest::GoldenCase Make() {
  const QImage picture = TestPicture(64, 48, true);
  const std::vector<uint8_t> jpeg = EncodeJpeg(picture);

  ShapeBuilder stripes(3);
  stripes.fill1(stripes.addFill(SolidFill({0, 0, 0, 255})));
  for (int32_t y = 200; y < 2200; y += 300) stripes.rectangle(100, y, 3800, 120);
  ShapeBuilder withAlpha(3);
  withAlpha.fill1(withAlpha.addFill(BitmapFill(1, Scale(25, 25, 200, 300)))).rectangle(200, 300, 1600, 1200);
  ShapeBuilder opaque(3);
  opaque.fill1(opaque.addFill(BitmapFill(2, Scale(25, 25, 2100, 300)))).rectangle(2100, 300, 1600, 1200);

  SwfWriter film;
  film.frameSize({0, 4000, 0, 2400}).setBackgroundColor({235, 235, 235, 255});
  DefineBitsJpeg3(film, 1, jpeg, CompressedAlpha(picture));
  DefineBitsJpeg2(film, 2, jpeg);
  film.defineShape(10, stripes).defineShape(11, withAlpha).defineShape(12, opaque);
  film.place(10, 1).place(11, 2).place(12, 3).showFrame();
  return goldentest::Case("bitmap_jpeg_alpha", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
