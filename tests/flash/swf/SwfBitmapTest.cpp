// Bitmap tags: how JPEG data is made whole, how lossless pixels are laid out,
// and what happens to bitmaps that are too large or broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flash/swf/BitmapPixels.h"
#include "flash/swf/Film.h"
#include "flash/swf/JpegStream.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/BitmapWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using swf::writer::LosslessBitmap;
using swf::writer::SwfWriter;

// Fake JPEG segments: enough structure for the joiner, which never decodes.
const std::vector<uint8_t> kSoi{0xFF, 0xD8};
const std::vector<uint8_t> kEoi{0xFF, 0xD9};
const std::vector<uint8_t> kQuantTable{0xFF, 0xDB, 0x00, 0x04, 0x11, 0x22};
const std::vector<uint8_t> kHuffmanTable{0xFF, 0xC4, 0x00, 0x03, 0x33};
const std::vector<uint8_t> kFrame{0xFF, 0xC0, 0x00, 0x03, 0x44};
// A scan whose data holds bytes that look like markers but are not (FF 00, a restart).
const std::vector<uint8_t> kScan{0xFF, 0xDA, 0x00, 0x02, 0x55, 0xFF, 0x00, 0xFF, 0xD0, 0x66, 0xFF, 0xD9};

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

struct JoinCase {
  std::string name;
  std::vector<uint8_t> tables;
  std::vector<uint8_t> picture;
};

class JpegJoining : public ::testing::TestWithParam<JoinCase> {};

// Whatever the stray markers, the result is one start marker, the tables,
// the frame header and the scan exactly as it was.
TEST_P(JpegJoining, GivesOneWellFormedStream) {
  const JoinCase& c = GetParam();
  const std::vector<uint8_t> expected = Join({kSoi, kQuantTable, kHuffmanTable, kFrame, kScan});
  EXPECT_EQ(swf::JoinJpegStream(c.tables, c.picture), expected);
}

const std::vector<uint8_t> kStrayHeader = Join({kEoi, kSoi});

INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegJoining,
    ::testing::Values(
        JoinCase{"TablesApart", Join({kSoi, kQuantTable, kHuffmanTable, kEoi}), Join({kSoi, kFrame, kScan})},
        JoinCase{"AllInThePicture", {}, Join({kSoi, kQuantTable, kHuffmanTable, kFrame, kScan})},
        JoinCase{"StrayHeaderBeforeThePicture", Join({kSoi, kQuantTable, kHuffmanTable, kEoi}),
                 Join({kStrayHeader, kSoi, kFrame, kScan})},
        JoinCase{"StrayHeaderBeforeTheTables", Join({kStrayHeader, kSoi, kQuantTable, kHuffmanTable, kEoi}),
                 Join({kSoi, kFrame, kScan})},
        JoinCase{"TablesAndPictureAsTwoImages", {},
                 Join({kSoi, kQuantTable, kHuffmanTable, kEoi, kSoi, kFrame, kScan})}),
    [](const auto& param) { return param.param.name; });

TEST(PictureFormat, TellsPngAndGifFromJpegBySignature) {
  EXPECT_EQ(swf::PictureFormat(std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0}),
            swf::BitmapFormat::Png);
  EXPECT_EQ(swf::PictureFormat(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a'}), swf::BitmapFormat::Gif);
  EXPECT_EQ(swf::PictureFormat(Join({kStrayHeader, kSoi})), swf::BitmapFormat::Jpeg);
  EXPECT_EQ(swf::PictureFormat(std::vector<uint8_t>{0x89, 'P'}), swf::BitmapFormat::Jpeg);
}

// ---- lossless pixels ----

// Reads a film with one lossless bitmap and decodes it.
swf::BitmapPixels DecodeOnly(const LosslessBitmap& bitmap, std::span<const uint8_t> compressed = {}) {
  SwfWriter film;
  swf::writer::DefineBitsLossless(film, 1, bitmap, compressed);
  const auto result = swf::ReadFilm(film.bytes());
  if (!result.film) return {};
  const swf::BitmapDefinition* definition = result.film->dictionary.bitmap(1);
  if (definition == nullptr) return {};
  return swf::DecodeLosslessBitmap(*definition);
}

struct LosslessCase {
  std::string name;
  LosslessBitmap bitmap;
  std::vector<uint32_t> argb;  // premultiplied 0xAARRGGBB, row by row
};

class LosslessLayouts : public ::testing::TestWithParam<LosslessCase> {};

TEST_P(LosslessLayouts, DecodeToTheirPixels) {
  const LosslessCase& c = GetParam();
  const swf::BitmapPixels pixels = DecodeOnly(c.bitmap);
  EXPECT_EQ(pixels.problem, "");
  EXPECT_EQ(pixels.width, c.bitmap.width);
  EXPECT_EQ(pixels.height, c.bitmap.height);
  EXPECT_EQ(pixels.argb, c.argb);
}

LosslessBitmap Lossless(int version, uint8_t layout, uint16_t width, uint16_t height, std::vector<uint8_t> pixels,
                        uint16_t tableEntries = 0) {
  return {version, layout, width, height, tableEntries, std::move(pixels)};
}

INSTANTIATE_TEST_SUITE_P(
    Bitmaps, LosslessLayouts,
    ::testing::Values(
        // Three pixels per row of a colour-mapped bitmap take four bytes: the
        // padding byte must not shift the second row.
        LosslessCase{"ColorMappedRowsArePadded",
                     Lossless(1, 3, 3, 2,
                              {255, 0, 0, /**/ 0, 0, 255,  // table: red, blue
                               0, 1, 0, 9,                 // row 0 and its padding
                               1, 1, 0, 9},
                              2),
                     {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000}},
        // Index 5 is past the two entries: transparent, not a read past the table.
        LosslessCase{"ColorMappedWithAlphaTable",
                     Lossless(2, 3, 2, 1, {0, 0, 128, 128, /**/ 255, 255, 255, 255, /**/ 0, 5, 0, 0}, 2),
                     {0x80000080, 0x00000000}},
        LosslessCase{"FifteenBitRowsArePadded",
                     Lossless(1, 4, 1, 2, {0x7C, 0x00, 0, 0, /**/ 0x00, 0x1F, 0, 0}), {0xFFFF0000, 0xFF0000FF}},
        LosslessCase{"TwentyFourBitIgnoresThePadByte", Lossless(1, 5, 2, 1, {7, 10, 20, 30, /**/ 0, 40, 50, 60}),
                     {0xFF0A141E, 0xFF28323C}},
        // A colour above its alpha cannot be premultiplied: it is held to the alpha.
        LosslessCase{"ThirtyTwoBitIsPremultiplied", Lossless(2, 5, 2, 1, {128, 100, 20, 128, /**/ 0, 0, 0, 0}),
                     {0x80641480, 0x00000000}},
        LosslessCase{"ColorTooStrongForItsAlpha", Lossless(2, 5, 1, 1, {100, 200, 50, 255}), {0x64643264}}),
    [](const auto& param) { return param.param.name; });

TEST(LosslessBitmaps, ShortOrBrokenPixelDataLeavesTheRestTransparent) {
  LosslessBitmap bitmap = Lossless(1, 5, 2, 2, {0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0});
  // Only the first row's bytes are compressed.
  const std::vector<uint8_t> firstRow(bitmap.pixels.begin(), bitmap.pixels.begin() + 8);
  const std::vector<uint8_t> shortData = swf::writer::ZlibCompress(firstRow);
  swf::BitmapPixels pixels = DecodeOnly(bitmap, shortData);
  EXPECT_NE(pixels.problem, "");
  EXPECT_EQ(pixels.argb, (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0, 0}));

  // The zlib stream itself cut in half.
  std::vector<uint8_t> cutStream = swf::writer::ZlibCompress(bitmap.pixels);
  cutStream.resize(cutStream.size() / 2);
  pixels = DecodeOnly(bitmap, cutStream);
  EXPECT_NE(pixels.problem, "");
  EXPECT_EQ(pixels.argb.size(), 4u);

  // Not zlib at all.
  pixels = DecodeOnly(bitmap, std::vector<uint8_t>{1, 2, 3, 4, 5});
  EXPECT_NE(pixels.problem, "");
  EXPECT_EQ(pixels.argb, std::vector<uint32_t>(4, 0));
}

// ---- the bitmap tags in a film ----

TEST(BitmapTags, AbsurdSizesAreRefusedWithANoteBeforeAnythingIsAllocated) {
  for (const auto& [width, height] : {std::pair{65535, 65535}, std::pair{9000, 10}, std::pair{5000, 5000}, std::pair{0, 10}}) {
    // Only a few bytes of pixel data: a reader that trusted the header would
    // have to allocate gigabytes to decode it.
    LosslessBitmap bitmap = Lossless(2, 5, uint16_t(width), uint16_t(height), {1, 2, 3, 4});
    SwfWriter film;
    swf::writer::DefineBitsLossless(film, 7, bitmap);
    film.showFrame();
    const auto result = swf::ReadFilm(film.bytes());
    ASSERT_TRUE(result.film);
    EXPECT_EQ(result.film->dictionary.bitmap(7), nullptr) << width << "x" << height;
    ASSERT_EQ(result.film->problems.size(), 1u) << width << "x" << height;
    EXPECT_NE(result.film->problems[0].find("DefineBitsLossless2"), std::string::npos) << result.film->problems[0];
  }
}

TEST(BitmapTags, UnknownLosslessLayoutIsRefused) {
  SwfWriter film;
  swf::writer::DefineBitsLossless(film, 1, Lossless(2, 4, 1, 1, {0, 0, 0, 0}));  // 15-bit has no alpha form
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  EXPECT_EQ(result.film->dictionary.bitmap(1), nullptr);
  EXPECT_EQ(result.film->problems.size(), 1u);
}

TEST(BitmapTags, DefineBitsTakesTheFilmsJpegTables) {
  const std::vector<uint8_t> tables = Join({kSoi, kQuantTable, kHuffmanTable, kEoi});
  SwfWriter film;
  swf::writer::JpegTables(film, tables);
  swf::writer::DefineBits(film, 3, Join({kStrayHeader, kSoi, kFrame, kScan}));
  swf::writer::DefineBitsJpeg2(film, 4, Join({kSoi, kFrame, kScan}));  // JPEG2 does not use them
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  const swf::BitmapDefinition* bits = result.film->dictionary.bitmap(3);
  const swf::BitmapDefinition* jpeg2 = result.film->dictionary.bitmap(4);
  ASSERT_TRUE(bits && jpeg2);
  EXPECT_EQ(bits->encoded, Join({kSoi, kQuantTable, kHuffmanTable, kFrame, kScan}));
  EXPECT_EQ(jpeg2->encoded, Join({kSoi, kFrame, kScan}));
  EXPECT_TRUE(result.film->unsupportedTagCodes.empty());
}

TEST(BitmapTags, Jpeg3KeepsItsAlphaPlaneOnlyForJpegPictures) {
  const std::vector<uint8_t> jpeg = Join({kSoi, kFrame, kScan});
  const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3};
  const std::vector<uint8_t> alpha = swf::writer::ZlibCompress(std::vector<uint8_t>(6, 200));
  SwfWriter film;
  swf::writer::DefineBitsJpeg3(film, 1, jpeg, alpha);
  swf::writer::DefineBitsJpeg3(film, 2, png, alpha);
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  const swf::BitmapDefinition* withAlpha = result.film->dictionary.bitmap(1);
  const swf::BitmapDefinition* pngPicture = result.film->dictionary.bitmap(2);
  ASSERT_TRUE(withAlpha && pngPicture);
  EXPECT_EQ(withAlpha->compressedAlpha, alpha);
  EXPECT_EQ(pngPicture->format, swf::BitmapFormat::Png);
  EXPECT_EQ(pngPicture->encoded, png);
  EXPECT_TRUE(pngPicture->compressedAlpha.empty());

  // The plane must cover the picture exactly: 2 x 3 fits, 3 x 3 does not.
  EXPECT_EQ(swf::InflateAlphaPlane(*withAlpha, 2, 3), std::vector<uint8_t>(6, 200));
  EXPECT_TRUE(swf::InflateAlphaPlane(*withAlpha, 3, 3).empty());
}

TEST(BitmapTags, Jpeg3WithAPictureLongerThanTheTagIsSkipped) {
  swf::writer::BitWriter body;
  body.u16(1);
  body.u32(1000);  // the picture's length, far past the tag
  body.bytes(Join({kSoi, kFrame}));
  SwfWriter film;
  film.tag(swf::DefineBitsJPEG3, body.data()).showFrame();
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  EXPECT_EQ(result.film->dictionary.bitmap(1), nullptr);
  EXPECT_EQ(result.film->problems.size(), 1u);
  EXPECT_EQ(result.film->frames.count(), 1);
}

}  // namespace
