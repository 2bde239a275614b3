#pragma once
// What BitmapData's methods do to pixels, apart from the script values:
// areas are clipped to both bitmaps, colours go in and out as straight ARGB.
#include <cstdint>
#include <optional>
#include <string_view>

#include "flash/avm1/BitmapPixels.h"

namespace avm1 {

// A rectangle as a script gives it, in whole pixels; width and height may be negative.
struct PixelRect {
  int64_t x = 0, y = 0, width = 0, height = 0;
};

// A block copied from a source area to a destination point, cut down to what
// lies inside both bitmaps.
struct CopyArea {
  int sourceX = 0, sourceY = 0, destX = 0, destY = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};
CopyArea ClipCopy(const BitmapPixels& dest, const BitmapPixels& source, PixelRect sourceRect, int64_t destX,
                  int64_t destY);

// Channel bits as scripts name them.
enum Channel : uint32_t { kRed = 1, kGreen = 2, kBlue = 4, kAlpha = 8 };

void FillRect(BitmapPixels& pixels, PixelRect rect, uint32_t argb);
// Fills the 4-connected area of the colour at (x, y); false when there is
// nothing to do (outside, or already that colour).
bool FloodFill(BitmapPixels& pixels, int64_t x, int64_t y, uint32_t argb);
// Random channel values from low to high (inclusive) from a seeded generator.
void Noise(BitmapPixels& pixels, int32_t seed, int low, int high, uint32_t channels, bool grayScale);
void CopyChannel(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, uint32_t sourceChannel,
                 uint32_t destChannel);
// Copies the block; with mergeAlpha a transparent source blends over what is there.
void CopyPixels(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, bool mergeAlpha);
// Copies the block with each pixel's alpha scaled by the alpha of `alpha`:
// (alphaX, alphaY) there matches the corner of the source rectangle the
// script asked for (sourceX, sourceY). Pixels that fall outside the alpha
// bitmap stay as they are. With mergeAlpha, or into an opaque bitmap, the
// result is drawn over what is there.
struct AlphaSource {
  const BitmapPixels* pixels = nullptr;
  int64_t alphaX = 0, alphaY = 0, sourceX = 0, sourceY = 0;
};
void CopyPixelsWithAlpha(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, const AlphaSource& alpha,
                         bool mergeAlpha);
// Per channel: source * mult + dest * (256 - mult), over 256.
void Merge(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, const int mults[4]);

// A colour transform in the fixed point pixels use: multipliers in 1/256.
struct PixelTransform {
  int32_t mult[4] = {256, 256, 256, 256};  // red, green, blue, alpha
  int32_t add[4] = {0, 0, 0, 0};
};
// Each channel of a source pixel picks an entry of its table; the four
// entries, added with 32-bit wraparound, make the new colour.
struct PaletteTables {
  uint32_t red[256], green[256], blue[256], alpha[256];
};
void PaletteMap(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, const PaletteTables& tables);

// A straight colour through the transform (a clear pixel stays clear).
uint32_t TransformColor(uint32_t argb, const PixelTransform& transform);

// Draws `source` over `dest` through an affine matrix (a, b, c, d, tx, ty),
// each destination pixel taking the source pixel its centre maps back to;
// only pixels inside `clip` (when given) change.
struct DrawOptions {
  double matrix[6] = {1, 0, 0, 1, 0, 0};
  const PixelTransform* transform = nullptr;
  std::optional<PixelRect> clip;
};
void DrawBitmap(BitmapPixels& dest, const BitmapPixels& source, const DrawOptions& options);

void TransformColors(BitmapPixels& pixels, int64_t left, int64_t top, int64_t right, int64_t bottom,
                     const PixelTransform& transform);

enum class ThresholdTest { Less, LessOrEqual, Greater, GreaterOrEqual, Equal, NotEqual };
// The test a script names ("<", "==", ...); none for other text.
std::optional<ThresholdTest> ParseThresholdTest(std::string_view text);
// Sets the pixels whose masked source value passes the test to `color`;
// answers how many did.
int Threshold(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, ThresholdTest test,
              uint32_t threshold, uint32_t color, uint32_t mask, bool copySource);

// Replaces numPixels pixels of the area, chosen in an order that visits each
// once before any repeats, with the source's (or with `fill` when the source
// is the bitmap itself). The top left pixel is always replaced. Answers the
// seed that continues the order; an empty area changes nothing and answers
// the seed it was given.
int32_t PixelDissolve(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, bool sameBitmap,
                      int32_t seed, int32_t numPixels, uint32_t fill);

void Scroll(BitmapPixels& pixels, int64_t dx, int64_t dy);
// Differences as a new bitmap; none when both are the same (sizes must match).
std::optional<BitmapPixels> Compare(const BitmapPixels& a, const BitmapPixels& b);

bool HitTestPoint(const BitmapPixels& pixels, int alphaThreshold, int64_t x, int64_t y);
bool HitTestRect(const BitmapPixels& pixels, int alphaThreshold, PixelRect rect);
bool HitTestBitmap(const BitmapPixels& a, int64_t ax, int64_t ay, int aThreshold, const BitmapPixels& b, int64_t bx,
                   int64_t by, int bThreshold);

// The box around the pixels whose (pixel & mask) equals colour, or that
// differ when findColor is false.
PixelRect ColorBounds(const BitmapPixels& pixels, uint32_t mask, uint32_t color, bool findColor);

}  // namespace avm1
