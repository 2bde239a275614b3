/*
 * Builds the frames the video tests encode and checks decoded frames against them. TestPicture
 * colours each pixel from its quarter's base colour plus a per-frame brightening and a fixed
 * texture offset, clamped per channel. MeanColor averages a rectangle clipped to the picture.
 * ExpectFrame regenerates the expected picture and compares the mean of a 12×12 patch centred in
 * each quarter with the same patch of the shown image, and also requires the shown patch to be
 * fully opaque.
 */
#include "tests/flash/video/VideoPictures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace videotest {

namespace {

constexpr int kStep = 10;  // brightening per frame, well past the tests' tolerances

QColor QuarterBase(int quarter) {
  // Indexed 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right, matching how TestPicture and
  // Patch number quarters; the index must be 0..3.
  static const QColor kBases[4] = {{90, 30, 40}, {30, 80, 40}, {40, 40, 90}, {80, 70, 30}};
  return kBases[quarter];
}

// A luminance texture, the same in every frame.
int Texture(int x, int y) { return ((x * 7 + y * 13) % 5 - 2) * 8; }

QRect Patch(int quarter) {
  // Centres a 12-pixel square on the middle of the quarter: with kWidth 64 and kHeight 48, quarter
  // 0 starts at (16-6, 12-6) = (10, 6) and quarter 3 at (42, 30).
  const int x = (quarter % 2 == 0 ? kWidth / 4 : 3 * kWidth / 4) - 6;
  const int y = (quarter / 2 == 0 ? kHeight / 4 : 3 * kHeight / 4) - 6;
  return QRect(x, y, 12, 12);
}

}  // namespace

QImage TestPicture(int frame, int width, int height) {
  QImage picture(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      // Left half adds 0 and right half adds 1; the bottom half adds 2 more.
      const int quarter = (x < width / 2 ? 0 : 1) + (y < height / 2 ? 0 : 2);
      const QColor base = QuarterBase(quarter);
      // Texture gives -16..16 in steps of 8 for non-negative coordinates, so frame 3 at a -16
      // pixel adds 30 - 16 = 14 to each channel.
      const int add = frame * kStep + Texture(x, y);
      // Clamping makes bright frames saturate at 255 instead of wrapping round to dark values.
      const auto channel = [add](int value) { return std::clamp(value + add, 0, 255); };
      row[x] = qRgb(channel(base.red()), channel(base.green()), channel(base.blue()));
    }
  }
  return picture;
}

QColor MeanColor(const QImage& picture, const QRect& area) {
  // Converting to non-premultiplied ARGB32 first makes the sums straight colour whatever the input
  // format.
  const QImage straight = picture.convertToFormat(QImage::Format_ARGB32);
  long r = 0, g = 0, b = 0, a = 0;
  // Clipping keeps the loops inside the picture, so a patch past the edge averages only the pixels
  // that exist.
  const QRect inside = area & straight.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb p = straight.pixel(x, y);
      r += qRed(p), g += qGreen(p), b += qBlue(p), a += qAlpha(p);
    }
  }
  // An empty intersection counts as one pixel to avoid dividing by zero; the result is then all
  // zeros, alpha included.
  const long count = std::max(1LL, static_cast<long long>(inside.width()) * inside.height());
  return QColor(int(r / count), int(g / count), int(b / count), int(a / count));
}

void ExpectFrame(const QImage& shown, int frame, int tolerance) {
  // An ASSERT here returns from ExpectFrame only, skipping the patch checks that would read a
  // missing image.
  ASSERT_FALSE(shown.isNull());
  // The patches lie within the top-left kWidth × kHeight, so any larger picture is compared there.
  ASSERT_GE(shown.width(), kWidth);
  ASSERT_GE(shown.height(), kHeight);
  const QImage expected = TestPicture(frame);
  for (int quarter = 0; quarter < 4; ++quarter) {
    const QColor want = MeanColor(expected, Patch(quarter));
    const QColor got = MeanColor(shown, Patch(quarter));
    EXPECT_NEAR(got.red(), want.red(), tolerance) << "frame " << frame << " quarter " << quarter;
    EXPECT_NEAR(got.green(), want.green(), tolerance) << "frame " << frame << " quarter " << quarter;
    EXPECT_NEAR(got.blue(), want.blue(), tolerance) << "frame " << frame << " quarter " << quarter;
    // The decoded frame must be fully opaque, whatever the tolerance.
    EXPECT_EQ(got.alpha(), 255) << "frame " << frame << " quarter " << quarter;
  }
}

}  // namespace videotest
