// Bitmap pictures as the renderer decodes them: every tag and picture format,
// the stray JPEG markers of old films, alpha planes whole and short, and
// broken or oversized data that must give no picture rather than a crash.
#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "flash/movie/Movie.h"
#include "flash/render/BitmapBrush.h"
#include "flash/render/BitmapDecoder.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"
#include "tests/support/PictureFixtures.h"

namespace {

using namespace testsupport;
using namespace swf::writer;

constexpr int kWidth = 32;
constexpr int kHeight = 24;

std::shared_ptr<const swf::Film> ReadOne(const std::function<void(SwfWriter&)>& define) {
  SwfWriter film;
  define(film);
  film.showFrame();
  return swf::ReadFilm(film.bytes()).film;
}

// Colours at the middle of each quarter of TestPicture, straight (not premultiplied).
struct Expected {
  QColor topLeft, topRight, bottomLeft, bottomRight;
};

void ExpectQuarters(const QImage& picture, const Expected& expected, int tolerance) {
  ASSERT_FALSE(picture.isNull());
  ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));
  const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
  const auto check = [&](int x, int y, const QColor& want) {
    const QColor got = straight.pixelColor(x, y);
    EXPECT_NEAR(got.red(), want.red(), tolerance) << x << "," << y;
    EXPECT_NEAR(got.green(), want.green(), tolerance) << x << "," << y;
    EXPECT_NEAR(got.blue(), want.blue(), tolerance) << x << "," << y;
    EXPECT_NEAR(got.alpha(), want.alpha(), tolerance) << x << "," << y;
  };
  check(kWidth / 4, kHeight / 4, expected.topLeft);
  check(3 * kWidth / 4, kHeight / 4, expected.topRight);
  check(kWidth / 4, 3 * kHeight / 4, expected.bottomLeft);
  check(3 * kWidth / 4, 3 * kHeight / 4, expected.bottomRight);
}

const Expected kOpaque{{220, 30, 30}, {30, 180, 40}, {240, 200, 20}, {30, 60, 220}};
const Expected kHalfClearRight{{220, 30, 30}, {30, 180, 40, 128}, {240, 200, 20}, {30, 60, 220, 128}};

std::vector<uint8_t> StrayHeader(std::vector<uint8_t> data) {
  data.insert(data.begin(), {0xFF, 0xD9, 0xFF, 0xD8});
  return data;
}

struct DecodeCase {
  std::string name;
  std::function<void(SwfWriter&)> define;  // defines bitmap 1
  Expected expected;
  int tolerance;  // JPEG is lossy
};

class BitmapDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(BitmapDecoding, GivesThePicture) {
  const DecodeCase& c = GetParam();
  const auto film = ReadOne(c.define);
  ASSERT_TRUE(film);
  const swf::BitmapDefinition* bitmap = film->dictionary.bitmap(1);
  ASSERT_TRUE(bitmap);
  const QImage picture = flash::render::DecodeBitmap(*bitmap);
  EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
  ExpectQuarters(picture, c.expected, c.tolerance);
}

// A 1 x 1 red GIF, byte by byte (Qt reads GIF but does not write it).
const std::vector<uint8_t> kRedGif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0,
                                   0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};

INSTANTIATE_TEST_SUITE_P(
    Pictures, BitmapDecoding,
    ::testing::Values(
        DecodeCase{"Jpeg2", [](SwfWriter& f) { DefineBitsJpeg2(f, 1, EncodeJpeg(TestPicture(kWidth, kHeight))); },
                   kOpaque, 16},
        DecodeCase{"Jpeg2WithStrayHeader",
                   [](SwfWriter& f) { DefineBitsJpeg2(f, 1, StrayHeader(EncodeJpeg(TestPicture(kWidth, kHeight)))); },
                   kOpaque, 16},
        DecodeCase{"DefineBitsWithTablesApartAndStrayHeaders",
                   [](SwfWriter& f) {
                     const SplitJpeg split = SplitJpegTables(EncodeJpeg(TestPicture(kWidth, kHeight)));
                     JpegTables(f, StrayHeader(split.tables));
                     DefineBits(f, 1, StrayHeader(split.picture));
                   },
                   kOpaque, 16},
        DecodeCase{"Jpeg3WithAlphaPlane",
                   [](SwfWriter& f) {
                     const QImage picture = TestPicture(kWidth, kHeight, true);
                     DefineBitsJpeg3(f, 1, EncodeJpeg(picture), CompressedAlpha(picture));
                   },
                   kHalfClearRight, 16},
        // A short plane cannot be placed on the picture: the picture shows opaque.
        DecodeCase{"Jpeg3WithShortAlphaPlane",
                   [](SwfWriter& f) {
                     const QImage picture = TestPicture(kWidth, kHeight, true);
                     const std::vector<uint8_t> half(size_t(kWidth * kHeight / 2), 128);
                     DefineBitsJpeg3(f, 1, EncodeJpeg(picture), ZlibCompress(half));
                   },
                   kOpaque, 16},
        DecodeCase{"Jpeg3WithBrokenAlphaPlane",
                   [](SwfWriter& f) {
                     DefineBitsJpeg3(f, 1, EncodeJpeg(TestPicture(kWidth, kHeight)), std::vector<uint8_t>{1, 2, 3});
                   },
                   kOpaque, 16},
        DecodeCase{"PngInJpeg3KeepsItsOwnAlpha",
                   [](SwfWriter& f) {
                     DefineBitsJpeg3(f, 1, EncodePng(TestPicture(kWidth, kHeight, true)), std::vector<uint8_t>{});
                   },
                   kHalfClearRight, 1},
        DecodeCase{"Lossless", [](SwfWriter& f) { DefineBitsLossless(f, 1, LosslessArgb(TestPicture(kWidth, kHeight), 1)); },
                   kOpaque, 0},
        DecodeCase{"Lossless2",
                   [](SwfWriter& f) { DefineBitsLossless(f, 1, LosslessArgb(TestPicture(kWidth, kHeight, true), 2)); },
                   kHalfClearRight, 2}),
    [](const auto& param) { return param.param.name; });

TEST(BitmapDecoding, ReadsGifInJpeg2) {
  const auto film = ReadOne([](SwfWriter& f) { DefineBitsJpeg2(f, 1, kRedGif); });
  ASSERT_TRUE(film && film->dictionary.bitmap(1));
  const QImage picture = flash::render::DecodeBitmap(*film->dictionary.bitmap(1));
  ASSERT_EQ(picture.size(), QSize(1, 1));
  EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
}

// Broken pictures give a null picture or one of the right size, never a crash
// (the sanitizer build runs these too).
TEST(BitmapDecoding, BrokenPicturesDecodeSafely) {
  const std::vector<uint8_t> jpeg = EncodeJpeg(TestPicture(kWidth, kHeight));
  std::vector<std::vector<uint8_t>> broken;
  for (size_t cut : {size_t(2), size_t(40), jpeg.size() / 2, jpeg.size() - 3}) broken.emplace_back(jpeg.begin(), jpeg.begin() + long(cut));
  std::vector<uint8_t> noise = jpeg;
  for (size_t i = noise.size() / 2; i < noise.size(); i += 7) noise[i] = uint8_t(noise[i] * 31 + 7);
  broken.push_back(noise);
  std::vector<uint8_t> png = EncodePng(TestPicture(kWidth, kHeight));
  png.resize(png.size() / 2);
  broken.push_back(png);
  for (size_t i = 0; i < broken.size(); ++i) {
    const auto film = ReadOne([&](SwfWriter& f) { DefineBitsJpeg2(f, 1, broken[i]); });
    ASSERT_TRUE(film && film->dictionary.bitmap(1)) << i;
    const QImage picture = flash::render::DecodeBitmap(*film->dictionary.bitmap(1));
    EXPECT_TRUE(picture.isNull() || picture.size() == QSize(kWidth, kHeight)) << i;
  }
}

// A JPEG whose frame header claims 60000 x 60000 pixels is refused from its
// header, before any pixel memory is taken.
TEST(BitmapDecoding, OversizedJpegIsRefused) {
  std::vector<uint8_t> jpeg = EncodeJpeg(TestPicture(kWidth, kHeight));
  bool patched = false;
  for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // baseline frame header: height, width at +5
      jpeg[i + 5] = 0xEA;
      jpeg[i + 6] = 0x60;
      jpeg[i + 7] = 0xEA;
      jpeg[i + 8] = 0x60;
      patched = true;
      break;
    }
  }
  ASSERT_TRUE(patched);
  const auto film = ReadOne([&](SwfWriter& f) { DefineBitsJpeg2(f, 1, jpeg); });
  ASSERT_TRUE(film && film->dictionary.bitmap(1));
  EXPECT_TRUE(flash::render::DecodeBitmap(*film->dictionary.bitmap(1)).isNull());
}

TEST(BitmapCache, DecodesEachBitmapOnce) {
  const auto film = ReadOne([](SwfWriter& f) {
    DefineBitsJpeg2(f, 1, EncodeJpeg(TestPicture(kWidth, kHeight)));
    DefineBitsJpeg2(f, 2, std::vector<uint8_t>{0xFF, 0xD8, 0xFF});  // undecodable
  });
  ASSERT_TRUE(film);
  flash::render::BitmapCache cache;
  const QImage& first = cache.image(*film->dictionary.bitmap(1));
  EXPECT_EQ(&cache.image(*film->dictionary.bitmap(1)), &first);
  EXPECT_TRUE(cache.image(*film->dictionary.bitmap(2)).isNull());
  EXPECT_TRUE(cache.image(*film->dictionary.bitmap(2)).isNull());
  EXPECT_EQ(cache.size(), 2u);
}

// Clipped fills carry the edge pixels on outward; repeating fills tile. A 2 x 1
// picture (red, blue) at 10 twips a pixel, drawn across 60 x 10 twips.
TEST(BitmapFillBrush, ClippedFillsClampAndRepeatingFillsTile) {
  QImage picture(2, 1, QImage::Format_ARGB32_Premultiplied);
  picture.setPixel(0, 0, qRgb(255, 0, 0));
  picture.setPixel(1, 0, qRgb(0, 0, 255));
  const QRectF area(-20, 0, 60, 10);
  const auto paint = [&](swf::FillType type) {
    const swf::FillStyle style = BitmapFill(1, Scale(10, 10), type);
    QImage out(60, 10, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.translate(20, 0);
    painter.fillRect(area, flash::render::BitmapFillBrush(style, picture, {}, area));
    return out;
  };
  const QImage clipped = paint(swf::FillType::NonSmoothedClippedBitmap);
  const QImage repeating = paint(swf::FillType::NonSmoothedRepeatingBitmap);
  // Device x = shape x + 20: the picture covers device 20..39.
  EXPECT_EQ(clipped.pixel(25, 5), qRgb(255, 0, 0));
  EXPECT_EQ(clipped.pixel(35, 5), qRgb(0, 0, 255));
  EXPECT_EQ(clipped.pixel(5, 5), qRgb(255, 0, 0));    // left of it: its left edge
  EXPECT_EQ(clipped.pixel(55, 5), qRgb(0, 0, 255));   // right of it: its right edge
  EXPECT_EQ(repeating.pixel(5, 5), qRgb(255, 0, 0));  // -15: the red half of a tile
  EXPECT_EQ(repeating.pixel(15, 5), qRgb(0, 0, 255));
  EXPECT_EQ(repeating.pixel(45, 5), qRgb(255, 0, 0));
  EXPECT_EQ(repeating.pixel(55, 5), qRgb(0, 0, 255));
}

// A fill whose bitmap was refused (too large) or never defined draws
// nothing; the rest of the frame is drawn as usual.
TEST(BitmapFills, MissingOrRefusedBitmapsDrawNothing) {
  SwfWriter film;
  film.frameSize({0, 2000, 0, 1000}).setBackgroundColor({255, 255, 255, 255});
  DefineBitsLossless(film, 1, LosslessBitmap{2, 5, 65535, 65535, 0, {1, 2, 3, 4}});
  ShapeBuilder refused(3);
  refused.fill1(refused.addFill(BitmapFill(1, Scale(20, 20)))).rectangle(0, 0, 1000, 1000);
  ShapeBuilder missing(3);
  missing.fill1(missing.addFill(BitmapFill(9, Scale(20, 20)))).rectangle(1000, 0, 1000, 500);
  ShapeBuilder solid(3);
  solid.fill1(solid.addFill(SolidFill({0, 0, 255, 255}))).rectangle(1000, 500, 1000, 500);
  film.defineShape(2, refused).defineShape(3, missing).defineShape(4, solid).place(2, 1).place(3, 2).place(4, 3).showFrame();
  const auto read = swf::ReadFilm(film.bytes()).film;
  ASSERT_TRUE(read);
  movie::Movie player(read);
  flash::render::ViewSettings view;
  view.size = QSize(100, 50);
  const QImage picture = flash::render::FrameRenderer().renderImage(player, view);
  EXPECT_EQ(picture.pixel(25, 25), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(75, 10), qRgb(255, 255, 255));
  EXPECT_EQ(picture.pixel(75, 40), qRgb(0, 0, 255));
}

// A matrix that shrinks the picture to almost nothing makes the filled path
// reach millions of picture pixels past its edges; the grown picture stays
// bounded, and a matrix that cannot be inverted gives an empty brush.
TEST(BitmapFillBrush, ExtremeMatricesGiveBoundedBrushes) {
  const QImage picture = TestPicture(16, 16);
  const QRectF area(-1000, -1000, 3000, 3000);
  for (double scale : {1e-5, 1e-12, 1e-300, 0.0}) {
    const swf::FillStyle style = BitmapFill(1, Scale(scale, scale), swf::FillType::ClippedBitmap);
    const QBrush brush = flash::render::BitmapFillBrush(style, picture, {}, area);
    EXPECT_LE(qint64(brush.textureImage().width()) * brush.textureImage().height(), qint64(1) << 22) << scale;
  }
}

TEST(BitmapFillBrush, ColourTransformReachesThePixels) {
  QImage picture(1, 1, QImage::Format_ARGB32_Premultiplied);
  picture.setPixel(0, 0, qRgb(200, 100, 50));
  flash::render::ColorXform halfRed;
  halfRed.mult[0] = 0.5f;
  halfRed.add[2] = 100;
  const QImage out = flash::render::ColorTransformed(picture, halfRed);
  EXPECT_EQ(out.pixel(0, 0), qRgb(100, 100, 150));
}

}  // namespace
