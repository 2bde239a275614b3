/*
 * Blends premultiplied ARGB pixels by blend mode, and masks pictures by a path's coverage.
 * BlendPixel handles Alpha, Erase and Invert by changing only what is below, and handles Add and
 * Subtract on raw sums. It sends the other modes through Channel, which mostly uses Separable to
 * add each side's part where the other is absent. Composite blends pixel by pixel over the
 * region's rectangles, each clipped to both images. MaskPicture paints the mask into an 8-bit
 * coverage image and scales each pixel by it.
 */
#include "flash/render/BlendModes.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace flash::render {

namespace {

// Example: Mul(255, 255) is 255 and Mul(128, 255) is 128; adding t >> 8 before the shift takes the
// place of a division by 255.
inline int Mul(int x, int y) {  // x * y / 255, rounded
  const int t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// A separable mode's colour for one channel: the mixed part where both are
// present, plus each side where the other is not.
template <typename Mix>
int Separable(int s, int sa, int d, int da, Mix mix) {
  // Clamped because the rounded parts can add up past 0..255.
  return std::clamp(mix(s, sa, d, da) + Mul(s, 255 - da) + Mul(d, 255 - sa), 0, 255);
}

int Channel(int s, int sa, int d, int da, swf::BlendMode mode) {
  using M = swf::BlendMode;
  switch (mode) {
    case M::Multiply:
      return Separable(s, sa, d, da, [](int x, int, int y, int) { return Mul(x, y); });
    case M::Screen:
      // Screen's premultiplied formula already holds both uncovered parts, so it is used whole, as
      // is Difference's below.
      return std::clamp(s + d - Mul(s, d), 0, 255);
    case M::Lighten:
      return Separable(s, sa, d, da, [](int x, int xa, int y, int ya) { return std::max(Mul(x, ya), Mul(y, xa)); });
    case M::Darken:
      return Separable(s, sa, d, da, [](int x, int xa, int y, int ya) { return std::min(Mul(x, ya), Mul(y, xa)); });
    case M::Difference:
      return std::clamp(s + d - 2 * std::min(Mul(s, da), Mul(d, sa)), 0, 255);
    case M::Overlay:
    case M::Hardlight:
      return Separable(s, sa, d, da, [mode](int x, int xa, int y, int ya) {
        // Overlay decides by the colour below against half its alpha, and Hardlight by the
        // source's; e.g. y = 100 under ya = 255 counts as low for Overlay, which gives 2 * Mul(x,
        // y).
        const bool low = mode == M::Overlay ? 2 * y <= ya : 2 * x <= xa;
        return low ? 2 * Mul(x, y) : Mul(xa, ya) - 2 * Mul(ya - y, xa - x);
      });
    default:
      // Any other mode reaching here is source over: s + d * (255 - sa) / 255.
      return std::clamp(s + Mul(d, 255 - sa), 0, 255);
  }
}

inline int Ch(uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

}  // namespace

uint32_t BlendPixel(uint32_t source, uint32_t below, swf::BlendMode mode) {
  using M = swf::BlendMode;
  const int sa = Ch(source, 24), da = Ch(below, 24);
  // For every other mode, a fully transparent source changes nothing.
  if (sa == 0 && mode != M::Add && mode != M::Subtract) return below;
  uint32_t out = 0;
  switch (mode) {
    case M::Alpha:  // what is below keeps as much as the picture covers
      for (int shift = 0; shift < 32; shift += 8) out |= uint32_t(Mul(Ch(below, shift), sa)) << shift;
      return out;
    case M::Erase:  // what is below loses what the picture covers
      for (int shift = 0; shift < 32; shift += 8) out |= uint32_t(Mul(Ch(below, shift), 255 - sa)) << shift;
      return out;
    case M::Invert: {  // what is below, inverted where the picture covers it
      out = uint32_t(da) << 24;
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = Ch(below, shift);
        // Each colour mixes its inverse within the alpha (da - d) with itself, weighted by sa;
        // e.g. da = 255, d = 55, sa = 255 gives 200. Clamping to da keeps the pixel premultiplied.
        out |= uint32_t(std::clamp(Mul(da - d, sa) + Mul(d, 255 - sa), 0, da)) << shift;
      }
      return out;
    }
    case M::Add:
    case M::Subtract: {
      // Add sums the alphas, capped at 255; Subtract takes the source-over alpha.
      const int alpha = std::min(255, sa + da - (mode == M::Subtract ? Mul(sa, da) : 0));
      out = uint32_t(alpha) << 24;
      for (int shift = 0; shift < 24; shift += 8) {
        const int s = Ch(source, shift), d = Ch(below, shift);
        const int value = mode == M::Add ? s + d : d - s;
        // Capping each colour at the alpha keeps the pixel premultiplied; e.g. at alpha 255, Add
        // of 200 onto 100 gives 255, and Subtract of 200 from 100 gives 0.
        out |= uint32_t(std::clamp(value, 0, alpha)) << shift;
      }
      return out;
    }
    default: {
      // The alpha is the union of both coverages, and each colour is capped at it.
      const int alpha = sa + da - Mul(sa, da);
      out = uint32_t(alpha) << 24;
      for (int shift = 0; shift < 24; shift += 8) {
        out |= uint32_t(std::min(Channel(Ch(source, shift), sa, Ch(below, shift), da, mode), alpha)) << shift;
      }
      return out;
    }
  }
}

void Composite(QImage& target, QPoint at, const QImage& picture, swf::BlendMode mode, const QRegion& within) {
  const bool targetFits =
      target.format() == QImage::Format_ARGB32_Premultiplied || target.format() == QImage::Format_RGB32;
  if (!targetFits || picture.format() != QImage::Format_ARGB32_Premultiplied) return;
  const QRect placed(at, picture.size());
  for (const QRect& part : within) {
    // Each rectangle is cut to the picture's placement and to the target, so no index leaves
    // either image.
    const QRect area = part & placed & target.rect();
    if (area.isEmpty()) continue;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      auto* below = reinterpret_cast<uint32_t*>(target.scanLine(y));
      const auto* source = reinterpret_cast<const uint32_t*>(picture.constScanLine(y - at.y()));
      for (int x = area.left(); x <= area.right(); ++x) below[x] = BlendPixel(source[x - at.x()], below[x], mode);
    }
  }
}

void MaskPicture(QImage& picture, QPoint at, const QPainterPath& mask, bool antialias) {
  QImage coverage(picture.size(), QImage::Format_Alpha8);
  coverage.fill(0);
  {
    // The painter ends when its block closes, before the coverage is read.
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    // Translating by -at moves the device path into the picture's own coordinates; pixels the path
    // misses keep coverage 0 and become transparent.
    painter.translate(-at);
    painter.fillPath(mask, Qt::black);
  }
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
    const uchar* cover = coverage.constScanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
      const int c = cover[x];
      // Full coverage leaves the pixel as it is; anything less scales all four channels, so the
      // pixel stays premultiplied.
      if (c == 255) continue;
      uint32_t out = 0;
      for (int shift = 0; shift < 32; shift += 8) out |= uint32_t(Mul(Ch(row[x], shift), c)) << shift;
      row[x] = out;
    }
  }
}

}  // namespace flash::render
