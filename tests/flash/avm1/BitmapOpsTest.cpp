// The pixel work behind BitmapData: colours through premultiplied storage,
// areas clipped to both bitmaps, and the operations whose edge cases a film
// would only show as a wrong number somewhere in a long trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "flash/avm1/BitmapOps.h"
#include "flash/avm1/BitmapPixels.h"

namespace {

using avm1::BitmapPixels;

// A bitmap from rows of straight ARGB colours.
BitmapPixels Make(std::initializer_list<std::initializer_list<uint32_t>> rows, bool transparent = true) {
  const int height = static_cast<int>(rows.size());
  const int width = static_cast<int>(rows.begin()->size());
  BitmapPixels pixels(width, height, transparent, 0);
  int y = 0;
  for (const auto& row : rows) {
    int x = 0;
    for (uint32_t color : row) pixels.setStraight(x++, y, color);
    ++y;
  }
  return pixels;
}

std::vector<uint32_t> Row(const BitmapPixels& pixels, int y) {
  std::vector<uint32_t> row;
  for (int x = 0; x < pixels.width(); ++x) row.push_back(pixels.straightAt(x, y));
  return row;
}

TEST(BitmapPixels, ColoursReadBackAsThePlayerRoundsThem) {
  const struct {
    uint32_t written, read;
  } cases[] = {
      {0xAABBCCDD, 0xAABBCCDC}, {0x12345678, 0x12395571}, {0x98765432, 0x98755432},
      {0xFF123456, 0xFF123456}, {0x00FFFFFF, 0x00000000}, {0x01FFFFFF, 0x01FFFFFF},
  };
  for (const auto& c : cases) {
    BitmapPixels pixels(1, 1, true, c.written);
    EXPECT_EQ(pixels.straightAt(0, 0), c.read) << std::hex << c.written;
  }
  // An opaque bitmap keeps every alpha at 255 and the colour exact.
  BitmapPixels opaque(1, 1, false, 0x12345678);
  EXPECT_EQ(opaque.straightAt(0, 0), 0xFF345678u);
}

TEST(BitmapOps, CopyAreasAreCutToBothBitmaps) {
  const BitmapPixels dest(4, 4, true, 0);
  const BitmapPixels source(3, 3, true, 0);
  const struct {
    avm1::PixelRect rect;
    int64_t destX, destY;
    avm1::CopyArea want;
  } cases[] = {
      {{0, 0, 3, 3}, 0, 0, {0, 0, 0, 0, 3, 3}},   {{0, 0, 3, 3}, 2, 3, {0, 0, 2, 3, 2, 1}},  // runs off the destination
      {{0, 0, 3, 3}, -1, -2, {1, 2, 0, 0, 2, 1}},  // starts above and left of it
      {{-1, 1, 3, 3}, 0, 0, {0, 1, 1, 0, 2, 2}},   // source rectangle starts outside
      {{0, 0, -2, 3}, 0, 0, {0, 0, 0, 0, 0, 0}},   // negative width copies nothing
      {{5, 0, 3, 3}, 0, 0, {0, 0, 0, 0, 0, 0}},    // source rectangle outside
  };
  for (const auto& c : cases) {
    const avm1::CopyArea got = avm1::ClipCopy(dest, source, c.rect, c.destX, c.destY);
    if (c.want.empty()) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    EXPECT_EQ(got.sourceX, c.want.sourceX);
    EXPECT_EQ(got.sourceY, c.want.sourceY);
    EXPECT_EQ(got.destX, c.want.destX);
    EXPECT_EQ(got.destY, c.want.destY);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
  }
}

TEST(BitmapOps, FillRectWithNegativeExtentFillsBackwardsAndClips) {
  BitmapPixels pixels(4, 1, false, 0);
  avm1::FillRect(pixels, {3, 0, -2, 1}, 0x00FF00);
  EXPECT_EQ(Row(pixels, 0), (std::vector<uint32_t>{0xFF000000, 0xFF00FF00, 0xFF00FF00, 0xFF000000}));
  avm1::FillRect(pixels, {-10, -10, 11, 20}, 0x0000FF);
  EXPECT_EQ(Row(pixels, 0), (std::vector<uint32_t>{0xFF0000FF, 0xFF00FF00, 0xFF00FF00, 0xFF000000}));
}

TEST(BitmapOps, FloodFillStaysInsideFourConnectedArea) {
  constexpr uint32_t W = 0xFFFFFFFF, B = 0xFF000000, R = 0xFFFF0000;
  BitmapPixels pixels = Make({{W, W, B}, {B, B, W}, {W, B, W}});
  EXPECT_TRUE(avm1::FloodFill(pixels, 0, 0, R));
  EXPECT_EQ(Row(pixels, 0), (std::vector<uint32_t>{R, R, B}));
  // Diagonal neighbours are not reached.
  EXPECT_EQ(Row(pixels, 1), (std::vector<uint32_t>{B, B, W}));
  EXPECT_EQ(Row(pixels, 2), (std::vector<uint32_t>{W, B, W}));
  EXPECT_FALSE(avm1::FloodFill(pixels, 0, 0, R));  // already that colour
  EXPECT_FALSE(avm1::FloodFill(pixels, 3, 0, R));  // outside
}

TEST(BitmapOps, ScrollMovesContentAndLeavesTheUncoveredPixels) {
  constexpr uint32_t A = 0xFF0000AA, B = 0xFF0000BB, C = 0xFF0000CC;
  struct Case {
    int64_t dx, dy;
    std::vector<uint32_t> top, bottom;
  };
  const Case cases[] = {
      {1, 0, {A, A, B}, {B, B, C}}, {-1, 0, {B, C, C}, {C, A, A}},
      {0, 1, {A, B, C}, {A, B, C}}, {0, -1, {B, C, A}, {B, C, A}},
      {1, 1, {A, B, C}, {B, A, B}}, {3, 0, {A, B, C}, {B, C, A}},  // a whole width or more does nothing
  };
  for (const Case& c : cases) {
    BitmapPixels pixels = Make({{A, B, C}, {B, C, A}});
    avm1::Scroll(pixels, c.dx, c.dy);
    EXPECT_EQ(Row(pixels, 0), c.top) << c.dx << "," << c.dy;
    EXPECT_EQ(Row(pixels, 1), c.bottom) << c.dx << "," << c.dy;
  }
}

TEST(BitmapOps, ThresholdCountsMatchesAndCanCopyTheRest) {
  const BitmapPixels source = Make({{0xFF000010, 0xFF000080, 0xFF0000F0}});
  BitmapPixels dest = Make({{0xFF111111, 0xFF222222, 0xFF333333}});
  const avm1::CopyArea all{0, 0, 0, 0, 3, 1};
  EXPECT_EQ(avm1::Threshold(dest, source, all, avm1::ThresholdTest::Less, 0x80, 0xFFFF0000, 0xFF, false), 1);
  EXPECT_EQ(Row(dest, 0), (std::vector<uint32_t>{0xFFFF0000, 0xFF222222, 0xFF333333}));
  EXPECT_EQ(avm1::Threshold(dest, source, all, avm1::ThresholdTest::GreaterOrEqual, 0x80, 0xFF00FF00, 0xFF, true), 2);
  EXPECT_EQ(Row(dest, 0), (std::vector<uint32_t>{0xFF000010, 0xFF00FF00, 0xFF00FF00}));
  EXPECT_FALSE(avm1::ParseThresholdTest("=<"));
}

TEST(BitmapOps, CompareTellsColourFromAlphaDifferences) {
  const BitmapPixels a = Make({{0xFF102030, 0x80FFFFFF, 0xFF000000}});
  EXPECT_FALSE(avm1::Compare(a, a));
  const BitmapPixels b = Make({{0xFF204010, 0x40FFFFFF, 0xFF000000}});
  const std::optional<BitmapPixels> difference = avm1::Compare(a, b);
  ASSERT_TRUE(difference);
  // Colour channels subtract with wraparound and show opaque; an alpha-only
  // difference shows as grey of that alpha.
  EXPECT_EQ(difference->at(0, 0), 0xFFF0E020u);
  EXPECT_EQ(difference->at(1, 0), 0x40404040u);
  EXPECT_EQ(difference->at(2, 0), 0u);
}

TEST(BitmapOps, ColorBoundsBoxTheMatchingPixels) {
  constexpr uint32_t O = 0x00000000, X = 0xFFFF0000;
  const BitmapPixels pixels = Make({{O, O, O, O}, {O, X, O, O}, {O, O, X, O}});
  const avm1::PixelRect found = avm1::ColorBounds(pixels, 0xFFFFFFFF, X, true);
  EXPECT_EQ(found.x, 1);
  EXPECT_EQ(found.y, 1);
  EXPECT_EQ(found.width, 2);
  EXPECT_EQ(found.height, 2);
  const avm1::PixelRect others = avm1::ColorBounds(pixels, 0xFFFFFFFF, X, false);
  EXPECT_EQ(others.width, 4);
  EXPECT_EQ(others.height, 3);
}

TEST(BitmapOps, HitTestsUseAlphaThresholds) {
  const BitmapPixels a = Make({{0x00000000, 0x80000000}, {0x00000000, 0x00000000}});
  EXPECT_TRUE(avm1::HitTestPoint(a, 0x80, 1, 0));
  EXPECT_FALSE(avm1::HitTestPoint(a, 0x81, 1, 0));
  EXPECT_FALSE(avm1::HitTestPoint(a, 0, 0, 0));  // a threshold of 0 still needs some alpha
  EXPECT_TRUE(avm1::HitTestRect(a, 0x10, {0, 0, 2, 1}));
  EXPECT_FALSE(avm1::HitTestRect(a, 0x10, {0, 1, 2, 1}));
  const BitmapPixels b = Make({{0xFF000000}});
  EXPECT_TRUE(avm1::HitTestBitmap(a, 0, 0, 1, b, 1, 0, 1));
  EXPECT_FALSE(avm1::HitTestBitmap(a, 0, 0, 1, b, 0, 1, 1));
  EXPECT_TRUE(avm1::HitTestBitmap(a, 5, 5, 1, b, 6, 5, 1));  // only the offset counts
}

TEST(BitmapOps, MergeAndCopyChannelWorkOnStraightColours) {
  const BitmapPixels source = Make({{0xFF00FF00}});
  BitmapPixels dest = Make({{0xFFFF0000}});
  const avm1::CopyArea one{0, 0, 0, 0, 1, 1};
  const int half[4] = {128, 128, 128, 300};
  avm1::Merge(dest, source, one, half);  // (255 * 128) / 256 rounds down
  EXPECT_EQ(dest.straightAt(0, 0), 0xFF7F7F00u);
  avm1::CopyChannel(dest, source, one, avm1::kGreen, avm1::kBlue);
  EXPECT_EQ(dest.straightAt(0, 0), 0xFF7F7FFFu);
}

TEST(BitmapOps, CopyPixelsWithAlphaTakesAlphaFromTheMatchingPlace) {
  const BitmapPixels source = Make({{0xFF00FF00, 0xFF00FF00, 0xFF00FF00}}, false);
  const BitmapPixels mask = Make({{0x00000000, 0xFF000000, 0x80000000, 0x00000000}});
  BitmapPixels dest = Make({{0x00000000, 0x00000000, 0x00000000}});
  // The source rectangle starts one pixel left of the bitmap: the destination
  // and alpha points match that corner, so source pixel 0 lands on dest 1
  // with the mask's pixel 2 (half alpha), and source pixel 1 meets a clear one.
  const avm1::PixelRect rect{-1, 0, 4, 1};
  const avm1::CopyArea area = avm1::ClipCopy(dest, source, rect, 0, 0);
  const avm1::AlphaSource alpha{&mask, 1, 0, rect.x, rect.y};
  avm1::CopyPixelsWithAlpha(dest, source, area, alpha, false);
  EXPECT_EQ(Row(dest, 0), (std::vector<uint32_t>{0x0, 0x8000FF00, 0x0}));
}

TEST(BitmapOps, PaletteMapAddsTheFourTableEntries) {
  const BitmapPixels source = Make({{0xFF102030}});
  BitmapPixels dest(1, 1, true, 0);
  avm1::PaletteTables tables;
  for (uint32_t i = 0; i < 256; ++i) {
    tables.red[i] = 0;              // red dropped
    tables.green[i] = i << 16;      // green moves to red
    tables.blue[i] = i;             // blue kept
    tables.alpha[i] = 0xFF000000u;  // always opaque
  }
  tables.blue[0x30] = 0xFFFFFFFFu;  // adds as minus one: 0x200000 - 1 = 0x1FFFFF
  avm1::PaletteMap(dest, source, {0, 0, 0, 0, 1, 1}, tables);
  EXPECT_EQ(dest.straightAt(0, 0), 0xFF1FFFFFu);
}

TEST(BitmapOps, DrawMapsPixelsBackThroughTheMatrixAndClips) {
  constexpr uint32_t A = 0xFFAA0000, B = 0xFF00BB00, O = 0xFF000000;
  const BitmapPixels source = Make({{A, B}});
  BitmapPixels dest(4, 2, false, 0);
  avm1::DrawOptions options;
  const double scaled[6] = {2, 0, 0, 2, 0, 0};  // twice as large
  std::copy(scaled, scaled + 6, options.matrix);
  options.clip = avm1::PixelRect{0, 0, 3, 2};
  avm1::DrawBitmap(dest, source, options);
  EXPECT_EQ(Row(dest, 0), (std::vector<uint32_t>{A, A, B, O}));
  EXPECT_EQ(Row(dest, 1), (std::vector<uint32_t>{A, A, B, O}));

  // Half-transparent pixels blend over what is there, through the colour transform.
  BitmapPixels over(1, 1, false, 0xFFFFFFFF);
  const BitmapPixels dark = Make({{0x80000000}});
  avm1::PixelTransform keepAll;
  avm1::DrawOptions plain;
  plain.transform = &keepAll;
  avm1::DrawBitmap(over, dark, plain);
  EXPECT_EQ(over.straightAt(0, 0), 0xFF7F7F7Fu);
  const double flat[6] = {1, 0, 0, 0, 0, 0};  // no inverse: nothing drawn
  std::copy(flat, flat + 6, plain.matrix);
  avm1::DrawBitmap(over, source, plain);
  EXPECT_EQ(over.straightAt(0, 0), 0xFF7F7F7Fu);
}

TEST(BitmapOps, NoiseRespectsRangeAndChannels) {
  BitmapPixels pixels(8, 8, true, 0);
  avm1::Noise(pixels, 7, 10, 20, avm1::kRed | avm1::kAlpha, false);
  for (uint32_t word : pixels.words()) {
    const uint32_t color = avm1::Unmultiply(word);
    EXPECT_GE(color >> 24, 10u);
    EXPECT_LE(color >> 24, 20u);
    EXPECT_EQ(color & 0xFFFF, 0u);  // green and blue were not asked for
  }
  BitmapPixels again(8, 8, true, 0);
  avm1::Noise(again, 7, 10, 20, avm1::kRed | avm1::kAlpha, false);
  EXPECT_EQ(again.words(), pixels.words());  // the seed decides everything
}

TEST(BitmapOps, PixelDissolveCoversEveryPixelOnceBeforeRepeating) {
  // Odd sizes leave most of the scrambled range outside the area.
  for (const auto& [width, height] : {std::pair{10, 10}, std::pair{7, 9}, std::pair{150, 2}, std::pair{1, 1}}) {
    BitmapPixels pixels(width, height, false, 0);
    const avm1::CopyArea all{0, 0, 0, 0, width, height};
    const int total = width * height;
    int32_t seed = 0;
    for (int round = 1; round < total; ++round) {
      seed = avm1::PixelDissolve(pixels, pixels, all, true, seed, 1, 0xFF0000);
      int replaced = 0;
      for (uint32_t word : pixels.words()) replaced += word == 0xFFFF0000u;
      ASSERT_EQ(replaced, round + 1) << width << "x" << height;
    }
  }
  BitmapPixels pixels(3, 3, false, 0);
  EXPECT_EQ(avm1::PixelDissolve(pixels, pixels, avm1::CopyArea{}, true, 77, 5, 0xFF0000), 77);
  EXPECT_EQ(pixels.words(), std::vector<uint32_t>(9, 0xFF000000u));
}

}  // namespace
