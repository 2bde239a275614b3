/*
 * Converts decoded planes into premultiplied ARGB32 images, one pixel at a time. YUV uses
 * fixed-point BT.601, and each chroma sample is shared by a 2x2 block of pixels. BGR rows become
 * opaque pixels.
 */
#include "flash/video/PictureConversion.h"

#include <algorithm>

namespace video {

namespace {

// Fixed-point BT.601 coefficients, scaled by 2^16.
constexpr int kLuma = 76309;      // 1.164
constexpr int kRedFromV = 104597;  // 1.596
constexpr int kGreenFromU = 25675;  // 0.392
constexpr int kGreenFromV = 53279;  // 0.813
constexpr int kBlueFromU = 132201;  // 2.017
// Added once into the luma term, so the shift in Clamp8 rounds to the nearest value rather than
// truncating.
constexpr int kHalf = 1 << 15;

// Drops the 16 fraction bits, then clamps out-of-range colours to 0..255.
inline uint32_t Clamp8(int value) { return static_cast<uint32_t>(std::clamp(value >> 16, 0, 255)); }

}  // namespace

QImage FromYuv420(const Plane& y, const Plane& u, const Plane& v, const Plane& alpha, int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  // A size QImage cannot allocate gives a null image, which callers treat as no new picture.
  if (picture.isNull()) return picture;
  for (int row = 0; row < height; ++row) {
    const uint8_t* luma = y.data + static_cast<ptrdiff_t>(row) * y.stride;
    // Halving the row, and x below, picks the chroma sample that covers this 2x2 block.
    const uint8_t* blue = u.data + static_cast<ptrdiff_t>(row / 2) * u.stride;
    const uint8_t* red = v.data + static_cast<ptrdiff_t>(row / 2) * v.stride;
    const uint8_t* opacity = alpha.data ? alpha.data + static_cast<ptrdiff_t>(row) * alpha.stride : nullptr;
    auto* out = reinterpret_cast<uint32_t*>(picture.scanLine(row));
    for (int x = 0; x < width; ++x) {
      // For luma 235 with neutral chroma, (219 × 76309 + 32768) >> 16 gives 255. Luma 16 gives 0.
      const int l = (luma[x] - 16) * kLuma + kHalf;
      const int cb = blue[x / 2] - 128;
      const int cr = red[x / 2] - 128;
      uint32_t r = Clamp8(l + kRedFromV * cr);
      uint32_t g = Clamp8(l - kGreenFromU * cb - kGreenFromV * cr);
      uint32_t b = Clamp8(l + kBlueFromU * cb);
      uint32_t a = 255;
      if (opacity) {
        a = opacity[x];
        // Premultiplied, rounded: (c * a + 127) / 255.
        r = (r * a + 127) / 255;
        g = (g * a + 127) / 255;
        b = (b * a + 127) / 255;
      }
      out[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return picture;
}

QImage FromBgr24(const Plane& bgr, int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull()) return picture;
  for (int row = 0; row < height; ++row) {
    const uint8_t* in = bgr.data + static_cast<ptrdiff_t>(row) * bgr.stride;
    auto* out = reinterpret_cast<uint32_t*>(picture.scanLine(row));
    for (int x = 0; x < width; ++x) {
      // Bytes are blue, green, red in that order. Alpha is fully opaque, so premultiplying leaves
      // the colours unchanged.
      out[x] = 0xFF000000u | (uint32_t(in[3 * x + 2]) << 16) | (uint32_t(in[3 * x + 1]) << 8) | in[3 * x];
    }
  }
  return picture;
}

}  // namespace video
