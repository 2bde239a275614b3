#pragma once
// Filters applied to a layer's picture (premultiplied ARGB, device pixels):
// blurs as box blurs repeated once per pass, shadows, glows and bevels made
// from the blurred alpha, convolution and colour matrix. The picture must
// already hold room for what a filter adds past the object (FilterReach).
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <vector>

#include "flash/swf/Filters.h"

namespace flash::render {

// A filter's blur in device pixels: a box `widthX` by `widthY` wide, run
// `passes` times. A width of 1 or less blurs nothing on that axis.
struct BlurSize {
  int widthX = 1, widthY = 1, passes = 0;
  int reachX() const { return widthX > 1 ? passes * (widthX / 2) : 0; }
  int reachY() const { return widthY > 1 ? passes * (widthY / 2) : 0; }
};

BlurSize BlurSizeOf(const swf::Filter& filter, double scaleX, double scaleY);
// Where a shadow lands, relative to the object, in whole device pixels.
QPoint FilterOffset(const swf::Filter& filter, double scaleX, double scaleY);

// Box blurs `passes` times a plane of `height` rows of `width` pixels of
// `channels` bytes each, rows `stride` bytes apart. What lies outside counts as 0.
void BoxBlur(uint8_t* data, int width, int height, int stride, int channels, const BlurSize& blur);

// Applies one filter to `picture` in place.
void ApplyFilter(QImage& picture, const swf::Filter& filter, double scaleX, double scaleY);

}  // namespace flash::render
