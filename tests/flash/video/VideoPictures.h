#pragma once
// Pictures the video tests encode and then expect back: four quarters of a
// fixed texture whose colours brighten a little from frame to frame. The
// texture makes encoders code later frames as changes to earlier ones, so a
// frame decoded on the wrong one shows the wrong brightness.
#include <QImage>
#include <QRect>

namespace videotest {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

QImage TestPicture(int frame, int width = kWidth, int height = kHeight);

// The mean straight colour of `area` of a picture.
QColor MeanColor(const QImage& picture, const QRect& area);

// Compares the mean colour of a patch in the middle of each quarter of
// `shown` with that of the picture of `frame`, within `tolerance` per
// channel. `shown` may be larger, with the video at its top-left corner.
void ExpectFrame(const QImage& shown, int frame, int tolerance);

}  // namespace videotest
