// JPEG bitmaps: on the left a DefineBits whose tables sit in JPEGTables, both
// behind the stray end/start markers old films carry; on the right the same
// picture as one DefineBitsJPEG2. Each fills a rectangle of its own size (a
// bitmap matrix of 20 twips per pixel), the right one scaled up by 1.5.
#include "tests/flash/render/GoldenCase.h"
#include "tests/support/PictureFixtures.h"

namespace {

using namespace testsupport;
using namespace swf::writer;

std::vector<uint8_t> WithStrayHeader(std::vector<uint8_t> jpeg) {
  jpeg.insert(jpeg.begin(), {0xFF, 0xD9, 0xFF, 0xD8});
  return jpeg;
}

goldentest::GoldenCase Make() {
  const std::vector<uint8_t> jpeg = EncodeJpeg(TestPicture(64, 48));
  const SplitJpeg split = SplitJpegTables(jpeg);

  ShapeBuilder left(3);
  left.fill1(left.addFill(BitmapFill(1, Scale(20, 20, 200, 400)))).rectangle(200, 400, 1280, 960);
  ShapeBuilder right(3);
  right.fill1(right.addFill(BitmapFill(2, Scale(30, 30, 1800, 400)))).rectangle(1800, 400, 1920, 1440);

  SwfWriter film;
  film.frameSize({0, 4000, 0, 2400}).setBackgroundColor({255, 255, 255, 255});
  JpegTables(film, WithStrayHeader(split.tables));
  DefineBits(film, 1, WithStrayHeader(split.picture));
  DefineBitsJpeg2(film, 2, jpeg);
  film.defineShape(10, left).defineShape(11, right).place(10, 1).place(11, 2).showFrame();
  return goldentest::Case("bitmap_jpeg", film.bytes());
}

const bool registered = goldentest::Register(&Make);

}  // namespace
