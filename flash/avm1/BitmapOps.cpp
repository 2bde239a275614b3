/*
 * Does the pixel work of the bitmap methods on BitmapPixels. Copy-style operations take a CopyArea
 * from ClipCopy, already cut to both bitmaps, so their loops index pixels without bounds checks;
 * the others clip with Cover, clamps or contains checks of their own. Pixels are handled either as
 * stored words through at and set or as straight ARGB through straightAt and setStraight, and each
 * operation picks the form its arithmetic needs, blending only stored words through BlendOver.
 * Noise and PixelDissolve give the same result for the same seed.
 */
#include "flash/avm1/BitmapOps.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace avm1 {

namespace {

uint32_t ChannelOf(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// Channels must already be 0 to 255; larger values would spill into the next byte.
uint32_t Pack(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// Where a channel bit sits in 0xAARRGGBB; -1 for anything that is not one channel.
int ShiftOf(uint32_t channel) {
  switch (channel) {
    case kRed:
      return 16;
    case kGreen:
      return 8;
    case kBlue:
      return 0;
    case kAlpha:
      return 24;
    default:
      return -1;
  }
}

// `top` drawn over `bottom`, both premultiplied.
uint32_t BlendOver(uint32_t bottom, uint32_t top) {
  // keep is how much of the bottom shows through: top alpha 255 gives 0, so the top replaces it,
  // and alpha 0 keeps all of the bottom.
  const uint32_t keep = 255 - (top >> 24);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t value = ChannelOf(top, shift) + ChannelOf(bottom, shift) * keep / 255;
    // The clamp holds a sum over 255 to 255, e.g. top 200 with alpha 100 over bottom 255 gives 200
    // + 255 * 155 / 255 = 355.
    out |= std::min<uint32_t>(value, 255) << shift;
  }
  return out;
}

struct Span {
  int64_t start, end;
};

// The pixels a rectangle covers inside `size`, whichever way its extent points.
Span Cover(int64_t position, int64_t extent, int size) {
  int64_t a = position, b = position + extent;
  // x 10 with width -4 gives a = 6 and b = 10, the half-open span 6..10, before clamping to
  // 0..size.
  if (a > b) std::swap(a, b);
  return {std::clamp<int64_t>(a, 0, size), std::clamp<int64_t>(b, 0, size)};
}

}  // namespace

CopyArea ClipCopy(const BitmapPixels& dest, const BitmapPixels& source, PixelRect sourceRect, int64_t destX,
                  int64_t destY) {
  // Both bitmaps seen from the copy's own origin, then cut to the copied size.
  const int64_t left = std::max({-destX, -sourceRect.x, int64_t{0}});
  const int64_t top = std::max({-destY, -sourceRect.y, int64_t{0}});
  // With dest width 100, destX 90, source width 50, sourceRect.x 0 and width 30, right is min(10,
  // 50, 30) = 10.
  const int64_t right = std::min({dest.width() - destX, source.width() - sourceRect.x, sourceRect.width});
  const int64_t bottom = std::min({dest.height() - destY, source.height() - sourceRect.y, sourceRect.height});
  CopyArea area;
  // A default CopyArea has zero size, so empty() is true and the copy loops run no times.
  if (right <= left || bottom <= top) return area;
  area.destX = static_cast<int>(left + destX);
  area.destY = static_cast<int>(top + destY);
  area.sourceX = static_cast<int>(left + sourceRect.x);
  area.sourceY = static_cast<int>(top + sourceRect.y);
  area.width = static_cast<int>(right - left);
  area.height = static_cast<int>(bottom - top);
  return area;
}

void FillRect(BitmapPixels& pixels, PixelRect rect, uint32_t argb) {
  const Span xs = Cover(rect.x, rect.width, pixels.width());
  const Span ys = Cover(rect.y, rect.height, pixels.height());
  // The colour is converted to the stored form once, outside the loops.
  const uint32_t word = pixels.stored(argb);
  for (int64_t y = ys.start; y < ys.end; ++y) {
    for (int64_t x = xs.start; x < xs.end; ++x) pixels.set(static_cast<int>(x), static_cast<int>(y), word);
  }
}

bool FloodFill(BitmapPixels& pixels, int64_t x, int64_t y, uint32_t argb) {
  if (!pixels.contains(x, y)) return false;
  const uint32_t from = pixels.at(static_cast<int>(x), static_cast<int>(y));
  const uint32_t to = pixels.stored(argb);
  // Without this, filling with the colour already there would re-queue pixels without end, since
  // each newly set one still equals from.
  if (from == to) return false;
  // Pixels are filled as they are queued, so each is queued once at most.
  std::vector<std::pair<int, int>> pending{{static_cast<int>(x), static_cast<int>(y)}};
  pixels.set(static_cast<int>(x), static_cast<int>(y), to);
  while (!pending.empty()) {
    const auto [px, py] = pending.back();
    pending.pop_back();
    for (const auto& [nx, ny] :
         {std::pair{px - 1, py}, std::pair{px, py - 1}, std::pair{px + 1, py}, std::pair{px, py + 1}}) {
      if (!pixels.contains(nx, ny) || pixels.at(nx, ny) != from) continue;
      pixels.set(nx, ny, to);
      pending.emplace_back(nx, ny);
    }
  }
  return true;
}

void Noise(BitmapPixels& pixels, int32_t seed, int low, int high, uint32_t channels, bool grayScale) {
  // A Park-Miller generator; seeds below 1 fold onto the positive ones.
  uint64_t state = seed <= 0 ? static_cast<uint64_t>(1 - static_cast<int64_t>(seed)) : static_cast<uint64_t>(seed);
  state &= 0xFFFFFFFFu;
  low = std::clamp(low, 0, 255);
  // high is raised to at least low, so range is 1 to 256 and the modulo has a non-zero divisor.
  high = std::clamp(high, low, 255);
  const uint32_t range = static_cast<uint32_t>(high - low) + 1;
  auto next = [&]() {
    state = (state * 16807) % 2147483647;
    return static_cast<uint32_t>(low) + static_cast<uint32_t>(state % range);
  };
  // Alpha takes a random value only on a transparent bitmap with kAlpha asked for; otherwise it is
  // 255 and draws nothing, which shifts the values the next pixels get.
  const bool alpha = pixels.transparent() && (channels & kAlpha);
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      uint32_t red = 0, green = 0, blue = 0, opacity = 255;
      if (grayScale) {
        // Grey scale draws one value for all three colour channels, whatever `channels` selects.
        red = green = blue = next();
      } else {
        if (channels & kRed) red = next();
        if (channels & kGreen) green = next();
        if (channels & kBlue) blue = next();
      }
      if (alpha) opacity = next();
      pixels.setStraight(x, y, Pack(opacity, red, green, blue));
    }
  }
}

void CopyChannel(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, uint32_t sourceChannel,
                 uint32_t destChannel) {
  const int from = ShiftOf(sourceChannel);
  const int to = ShiftOf(destChannel);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const int dx = area.destX + x, dy = area.destY + y;
      uint32_t color = dest.straightAt(dx, dy);
      // A source channel ShiftOf doesn't know copies 0; an unknown destination channel leaves the
      // colour as it was, though it is still written back.
      const uint32_t value = from < 0 ? 0 : ChannelOf(source.straightAt(area.sourceX + x, area.sourceY + y), from);
      if (to >= 0) color = (color & ~(0xFFu << to)) | (value << to);
      dest.setStraight(dx, dy, color);
    }
  }
}

void CopyPixels(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, bool mergeAlpha) {
  // An opaque source has nothing to blend; a transparent one always blends
  // into an opaque bitmap.
  const bool blend = source.transparent() && (mergeAlpha || !dest.transparent());
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const int dx = area.destX + x, dy = area.destY + y;
      uint32_t color = source.at(area.sourceX + x, area.sourceY + y);
      if (blend) color = BlendOver(dest.at(dx, dy), color);
      // An opaque destination keeps full alpha whatever was blended or copied in.
      if (!dest.transparent()) color |= 0xFF000000u;
      dest.set(dx, dy, color);
    }
  }
}

void CopyPixelsWithAlpha(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area,
                         const AlphaSource& alphaSource, bool mergeAlpha) {
  const BitmapPixels& alpha = *alphaSource.pixels;
  // The shift maps source coordinates into the alpha bitmap: sourceX 10 and alphaX 0 give -10, so
  // source column 12 reads alpha column 2.
  const int64_t shiftX = alphaSource.alphaX - alphaSource.sourceX;
  const int64_t shiftY = alphaSource.alphaY - alphaSource.sourceY;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const int sx = area.sourceX + x, sy = area.sourceY + y;
      if (!alpha.contains(sx + shiftX, sy + shiftY)) continue;
      const uint32_t color = source.straightAt(sx, sy);
      uint32_t opacity = source.transparent() ? color >> 24 : 255;
      if (alpha.transparent()) {
        // The stored word's top byte is the alpha, so it scales the source opacity directly: 255 *
        // 128 / 255 = 128.
        opacity = opacity * (alpha.at(static_cast<int>(sx + shiftX), static_cast<int>(sy + shiftY)) >> 24) / 255;
      }
      uint32_t word = Premultiply((opacity << 24) | (color & 0xFFFFFF));
      const int dx = area.destX + x, dy = area.destY + y;
      // Into an opaque bitmap the pixel is always blended, since the next line forces its alpha to
      // full.
      if (mergeAlpha || !dest.transparent()) word = BlendOver(dest.at(dx, dy), word);
      if (!dest.transparent()) word |= 0xFF000000u;
      dest.set(dx, dy, word);
    }
  }
}

void Merge(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, const int mults[4]) {
  // Index order is red, green, blue, alpha, the same order as PixelTransform's arrays.
  static constexpr int kShifts[4] = {16, 8, 0, 24};
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const int dx = area.destX + x, dy = area.destY + y;
      const uint32_t from = source.straightAt(area.sourceX + x, area.sourceY + y);
      const uint32_t into = dest.straightAt(dx, dy);
      uint32_t mixed = 0;
      for (int i = 0; i < 4; ++i) {
        // 256 takes the source channel whole, 0 keeps the destination, and 128 averages: (200 *
        // 128 + 100 * 128) / 256 = 150.
        const uint32_t mult = static_cast<uint32_t>(std::clamp(mults[i], 0, 256));
        const uint32_t value = (ChannelOf(from, kShifts[i]) * mult + ChannelOf(into, kShifts[i]) * (256 - mult)) / 256;
        mixed |= value << kShifts[i];
      }
      dest.setStraight(dx, dy, mixed);
    }
  }
}

void PaletteMap(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, const PaletteTables& tables) {
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const uint32_t color = source.straightAt(area.sourceX + x, area.sourceY + y);
      // Tables that put each value back in its own byte, such as red[v] = v << 16, copy the pixel
      // unchanged.
      const uint32_t mapped = tables.red[ChannelOf(color, 16)] + tables.green[ChannelOf(color, 8)] +
                              tables.blue[ChannelOf(color, 0)] + tables.alpha[ChannelOf(color, 24)];
      dest.setStraight(area.destX + x, area.destY + y, mapped);
    }
  }
}

uint32_t TransformColor(uint32_t argb, const PixelTransform& transform) {
  // A fully clear pixel is returned as is, so an add term cannot make it visible.
  if ((argb >> 24) == 0) return argb;
  static constexpr int kShifts[4] = {16, 8, 0, 24};
  uint32_t out = 0;
  for (int i = 0; i < 4; ++i) {
    const int32_t value =
        ((static_cast<int32_t>(ChannelOf(argb, kShifts[i])) * transform.mult[i]) >> 8) + transform.add[i];
    out |= static_cast<uint32_t>(std::clamp(value, 0, 255)) << kShifts[i];
  }
  return out;
}

void DrawBitmap(BitmapPixels& dest, const BitmapPixels& source, const DrawOptions& options) {
  const double* m = options.matrix;
  const double determinant = m[0] * m[3] - m[1] * m[2];
  // A zero or non-finite determinant means no inverse, so nothing is drawn.
  if (!std::isfinite(determinant) || determinant == 0) return;
  Span xs{0, dest.width()}, ys{0, dest.height()};
  if (options.clip) {
    xs = Cover(options.clip->x, options.clip->width, dest.width());
    ys = Cover(options.clip->y, options.clip->height, dest.height());
  }
  for (int64_t y = ys.start; y < ys.end; ++y) {
    for (int64_t x = xs.start; x < xs.end; ++x) {
      // The pixel centre back through the inverse matrix.
      const double px = static_cast<double>(x) + 0.5 - m[4], py = static_cast<double>(y) + 0.5 - m[5];
      // These are the rows of the 2x2 inverse; with the identity and tx 5, destination column 7
      // maps to floor(7.5 - 5) = 2.
      const double sx = std::floor((m[3] * px - m[2] * py) / determinant);
      const double sy = std::floor((m[0] * py - m[1] * px) / determinant);
      // Written as a negation so NaN coordinates fail and the pixel is skipped.
      if (!(sx >= 0 && sy >= 0 && sx < source.width() && sy < source.height())) continue;
      uint32_t color = source.straightAt(static_cast<int>(sx), static_cast<int>(sy));
      if (options.transform) color = TransformColor(color, *options.transform);
      const int dx = static_cast<int>(x), dy = static_cast<int>(y);
      // The source colour is premultiplied before blending since BlendOver works on stored words.
      uint32_t word = BlendOver(dest.at(dx, dy), Premultiply(color));
      if (!dest.transparent()) word |= 0xFF000000u;
      dest.set(dx, dy, word);
    }
  }
}

void TransformColors(BitmapPixels& pixels, int64_t left, int64_t top, int64_t right, int64_t bottom,
                     const PixelTransform& transform) {
  const bool identity = transform.mult[0] == 256 && transform.mult[1] == 256 && transform.mult[2] == 256 &&
                        transform.mult[3] >= 256 && transform.add[0] == 0 && transform.add[1] == 0 &&
                        transform.add[2] == 0 && transform.add[3] == 0;
  if (identity) return;
  // Left and top are inclusive, right and bottom exclusive, each clamped to the bitmap; right at
  // or below left covers nothing.
  const int64_t x0 = std::clamp<int64_t>(left, 0, pixels.width()), x1 = std::clamp<int64_t>(right, 0, pixels.width());
  const int64_t y0 = std::clamp<int64_t>(top, 0, pixels.height()), y1 = std::clamp<int64_t>(bottom, 0, pixels.height());
  for (int64_t y = y0; y < y1; ++y) {
    for (int64_t x = x0; x < x1; ++x) {
      const int px = static_cast<int>(x), py = static_cast<int>(y);
      pixels.setStraight(px, py, TransformColor(pixels.straightAt(px, py), transform));
    }
  }
}

std::optional<ThresholdTest> ParseThresholdTest(std::string_view text) {
  if (text == "<") return ThresholdTest::Less;
  if (text == "<=") return ThresholdTest::LessOrEqual;
  if (text == ">") return ThresholdTest::Greater;
  if (text == ">=") return ThresholdTest::GreaterOrEqual;
  if (text == "==") return ThresholdTest::Equal;
  if (text == "!=") return ThresholdTest::NotEqual;
  return std::nullopt;
}

namespace {

bool Passes(ThresholdTest test, uint32_t value, uint32_t threshold) {
  switch (test) {
    case ThresholdTest::Less:
      return value < threshold;
    case ThresholdTest::LessOrEqual:
      return value <= threshold;
    case ThresholdTest::Greater:
      return value > threshold;
    case ThresholdTest::GreaterOrEqual:
      return value >= threshold;
    case ThresholdTest::Equal:
      return value == threshold;
    case ThresholdTest::NotEqual:
      return value != threshold;
  }
  // Reached only for a value outside the six tests.
  return false;
}

}  // namespace

int Threshold(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, ThresholdTest test,
              uint32_t threshold, uint32_t color, uint32_t mask, bool copySource) {
  // The test reads the stored (premultiplied) words; the colour set keeps its alpha.
  const uint32_t wanted = threshold & mask;
  const uint32_t word = Premultiply(color);
  int count = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const int dx = area.destX + x, dy = area.destY + y;
      const uint32_t from = source.at(area.sourceX + x, area.sourceY + y);
      // Both sides are masked, so with mask 0xFF000000 only the alphas are compared.
      if (Passes(test, from & mask, wanted)) {
        ++count;
        dest.set(dx, dy, word);
      } else if (copySource) {
        // Failing pixels take the source word only with copySource; otherwise the destination
        // keeps its own.
        dest.set(dx, dy, from);
      }
    }
  }
  return count;
}

namespace {

// A bijection on the numbers below 2^bits: an odd multiplier then a
// xor-shift, each invertible modulo a power of two.
uint32_t Scramble(uint32_t index, int bits) {
  const uint32_t mask = bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  uint32_t value = (index * 0x9E3779B1u) & mask;
  // The shift is half the width rounded up: 5 bits shift by 3.
  value ^= value >> ((bits + 1) / 2);
  return value & mask;
}

}  // namespace

int32_t PixelDissolve(BitmapPixels& dest, const BitmapPixels& source, const CopyArea& area, bool sameBitmap,
                      int32_t seed, int32_t numPixels, uint32_t fill) {
  if (area.empty()) return seed;
  const uint32_t count = static_cast<uint32_t>(area.width) * static_cast<uint32_t>(area.height);
  const uint32_t word = dest.stored(fill);
  auto replace = [&](uint32_t index) {
    const int x = static_cast<int>(index % static_cast<uint32_t>(area.width));
    const int y = static_cast<int>(index / static_cast<uint32_t>(area.width));
    dest.set(area.destX + x, area.destY + y, sameBitmap ? word : source.at(area.sourceX + x, area.sourceY + y));
  };
  // The top left pixel is replaced up front, so the walk below skips index 0.
  replace(0);
  // The order walks a counter through a scrambled range of a power of two,
  // skipping what falls outside the area and the top left pixel.
  int bits = 1;
  while (bits < 32 && (1u << bits) < count) ++bits;
  // bits is the smallest from 1 with 2^bits at least count: a 3 by 3 area (count 9) gives bits 4
  // and period 16.
  const uint32_t period = 1u << bits;
  // The seed sets where the counter starts; the counter returned lets a later call carry on the
  // same order.
  uint32_t counter = static_cast<uint32_t>(seed) & (period - 1);
  const uint32_t steps = numPixels < 0 ? 0 : std::min(static_cast<uint32_t>(numPixels), count);
  // A one-pixel area stops here, as its only pixel is index 0.
  for (uint32_t i = 0; i < steps && count > 1; ++i) {
    uint32_t index = 0;
    // Index 0 and indexes past the area are skipped; tries stops the search after one full period.
    for (uint32_t tries = 0; (index == 0 || index >= count) && tries <= period; ++tries) {
      counter = (counter + 1) & (period - 1);
      index = Scramble(counter, bits);
    }
    replace(index);
  }
  return static_cast<int32_t>(counter);
}

void Scroll(BitmapPixels& pixels, int64_t dx, int64_t dy) {
  const int64_t width = pixels.width(), height = pixels.height();
  // A move by the full width or height or more leaves the bitmap as it is.
  if ((dx == 0 && dy == 0) || dx >= width || -dx >= width || dy >= height || -dy >= height) return;
  // Walk against the direction of the move so that no pixel is read after it was overwritten.
  const bool upward = dy > 0;
  // With dy non-zero each row is written into another row, so column order only matters for a
  // purely horizontal move.
  const bool leftward = dy == 0 && dx > 0;
  // Only rows whose target lands inside are walked: height 10 and dy 3 run from row 6 down to 0.
  const int64_t yFrom = upward ? height - dy - 1 : -dy, yTo = upward ? -1 : height, yStep = upward ? -1 : 1;
  const int64_t xFrom = leftward ? width - dx - 1 : std::max<int64_t>(-dx, 0);
  const int64_t xTo = leftward ? -1 : std::min(width, width - dx), xStep = leftward ? -1 : 1;
  for (int64_t y = yFrom; y != yTo; y += yStep) {
    if (y + dy < 0 || y + dy >= height || y < 0 || y >= height) continue;
    for (int64_t x = xFrom; x != xTo; x += xStep) {
      if (x + dx < 0 || x + dx >= width) continue;
      pixels.set(static_cast<int>(x + dx), static_cast<int>(y + dy),
                 pixels.at(static_cast<int>(x), static_cast<int>(y)));
    }
  }
}

std::optional<BitmapPixels> Compare(const BitmapPixels& a, const BitmapPixels& b) {
  // b is read with a's word indexes, so its size must match a's.
  BitmapPixels out(a.width(), a.height(), true, 0);
  bool different = false;
  for (size_t i = 0; i < a.words().size(); ++i) {
    const uint32_t left = Unmultiply(a.words()[i]);
    const uint32_t right = Unmultiply(b.words()[i]);
    uint32_t word = 0;
    if (left == right) {
      word = 0;
    } else if ((left & 0xFFFFFF) != (right & 0xFFFFFF)) {
      // Colour differences, wrapping per channel, fully opaque.
      word = Pack(255, (ChannelOf(left, 16) - ChannelOf(right, 16)) & 0xFF,
                  (ChannelOf(left, 8) - ChannelOf(right, 8)) & 0xFF, (ChannelOf(left, 0) - ChannelOf(right, 0)) & 0xFF);
    } else {
      // Only alpha differs: the wrapped difference fills all four bytes, e.g. alpha 200 against 50
      // gives 0x96969696.
      const uint32_t alpha = (ChannelOf(left, 24) - ChannelOf(right, 24)) & 0xFF;
      word = Pack(alpha, alpha, alpha, alpha);
    }
    different = different || left != right;
    out.words()[i] = word;
  }
  if (!different) return std::nullopt;
  return out;
}

bool HitTestPoint(const BitmapPixels& pixels, int alphaThreshold, int64_t x, int64_t y) {
  if (!pixels.contains(x, y)) return false;
  // A threshold below 1 is raised to 1, so a fully clear pixel never hits.
  return static_cast<int>(pixels.at(static_cast<int>(x), static_cast<int>(y)) >> 24) >= std::max(alphaThreshold, 1);
}

bool HitTestRect(const BitmapPixels& pixels, int alphaThreshold, PixelRect rect) {
  const Span xs = Cover(rect.x, rect.width, pixels.width());
  const Span ys = Cover(rect.y, rect.height, pixels.height());
  for (int64_t y = ys.start; y < ys.end; ++y) {
    for (int64_t x = xs.start; x < xs.end; ++x) {
      if (static_cast<int>(pixels.at(static_cast<int>(x), static_cast<int>(y)) >> 24) >= alphaThreshold) return true;
    }
  }
  return false;
}

bool HitTestBitmap(const BitmapPixels& a, int64_t ax, int64_t ay, int aThreshold, const BitmapPixels& b, int64_t bx,
                   int64_t by, int bThreshold) {
  // b's origin as seen from a's.
  const int64_t offsetX = bx - ax, offsetY = by - ay;
  // The overlap in a's coordinates: a 10 wide, b 5 wide and 8 to the right give columns 8 and 9.
  const int64_t left = std::max<int64_t>(0, offsetX), top = std::max<int64_t>(0, offsetY);
  const int64_t right = std::min<int64_t>(a.width(), b.width() + offsetX);
  const int64_t bottom = std::min<int64_t>(a.height(), b.height() + offsetY);
  for (int64_t y = top; y < bottom; ++y) {
    for (int64_t x = left; x < right; ++x) {
      const bool inA = static_cast<int>(a.at(static_cast<int>(x), static_cast<int>(y)) >> 24) >= aThreshold;
      const bool inB =
          static_cast<int>(b.at(static_cast<int>(x - offsetX), static_cast<int>(y - offsetY)) >> 24) >= bThreshold;
      if (inA && inB) return true;
    }
  }
  return false;
}

PixelRect ColorBounds(const BitmapPixels& pixels, uint32_t mask, uint32_t color, bool findColor) {
  // On an opaque bitmap the alpha bits are always part of the comparison.
  if (!pixels.transparent()) mask |= 0xFF000000u;
  const uint32_t wanted = pixels.stored(color);
  // With these starting values a search that matches nothing leaves maxX and maxY at 0, which the
  // check below catches.
  int minX = pixels.width(), minY = pixels.height(), maxX = 0, maxY = 0;
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      const bool same = (pixels.at(x, y) & mask) == wanted;
      if (same != findColor) continue;
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
    }
  }
  // A lone match in the top left corner reads as no match, as in the player.
  if (maxX == 0 && maxY == 0) return {};
  // Bounds are inclusive, so matches in columns 2 and 5 give width 4.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace avm1
