/*
 * Does the arithmetic for Affine and Box: composing and inverting transforms in doubles, and
 * growing, mapping and testing boxes. Doubles go back to twips by rounding for boxes and by
 * truncation for pixel values.
 */
#include "flash/movie/Affine.h"
#include "flash/swf/FilmTwips.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace movie {

namespace {

int32_t ToTwips(double twips) {
  if (std::isnan(twips)) return 0;
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp(std::round(twips), kLow, kHigh));
}

}  // namespace

Affine Affine::operator*(const Affine& inner) const {
  return {a * inner.a + c * inner.b,           b * inner.a + d * inner.b,
          a * inner.c + c * inner.d,           b * inner.c + d * inner.d,
          a * inner.tx + c * inner.ty + tx,    b * inner.tx + d * inner.ty + ty};
}

std::optional<Affine> Affine::inverse() const {
  const double det = a * d - b * c;
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  // For a scale of 2 with tx 10, the inverse has a of 0.5 and tx of -5: the translation is put
  // through the inverted linear part and negated.
  Affine inv{d / det, -b / det, -c / det, a / det, 0, 0};
  inv.tx = -(inv.a * tx + inv.c * ty);
  inv.ty = -(inv.b * tx + inv.d * ty);
  return inv;
}

void Box::unite(const Box& other) {
  if (other.empty) return;
  if (empty) {
    *this = other;
    return;
  }
  xMin = std::min(xMin, other.xMin);
  yMin = std::min(yMin, other.yMin);
  xMax = std::max(xMax, other.xMax);
  yMax = std::max(yMax, other.yMax);
}

Box Box::transformed(const Affine& m) const {
  // All four corners are mapped because a rotated or skewed box can reach its extremes at any of
  // them; turning a box x 0..20, y 0..10 by 90 degrees (b 1, c -1) gives x -10..0 and y 0..20.
  if (empty) return *this;
  const double xs[] = {double(xMin), double(xMax)};
  const double ys[] = {double(yMin), double(yMax)};
  double left = std::numeric_limits<double>::infinity(), right = -left, top = left, bottom = -left;
  for (double x : xs) {
    for (double y : ys) {
      const double px = m.mapX(x, y), py = m.mapY(x, y);
      left = std::min(left, px);
      right = std::max(right, px);
      top = std::min(top, py);
      bottom = std::max(bottom, py);
    }
  }
  return {ToTwips(left), ToTwips(top), ToTwips(right), ToTwips(bottom), false};
}

bool Box::intersects(const Box& other) const {
  // Edges are inclusive, so boxes that only touch count as intersecting.
  return !empty && !other.empty && xMin <= other.xMax && other.xMin <= xMax && yMin <= other.yMax &&
         other.yMin <= yMax;
}

int32_t PixelsToTwips(double pixels) {
  if (std::isnan(pixels)) return 0;
  const double twips = pixels * swf::kFilmTwipsPerPixel;
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  // Truncation toward zero: 1.57 pixels gives 31.4 and so 31, and -1.57 gives -31.
  return static_cast<int32_t>(std::clamp(std::trunc(twips), kLow, kHigh));
}

}  // namespace movie
