#pragma once
// Decoded video planes into premultiplied ARGB pictures. Video is BT.601 with
// studio range (16..235), as the codecs of the format store it.
#include <QImage>
#include <cstdint>

namespace video {

struct Plane {
  const uint8_t* data = nullptr;
  int stride = 0;  // bytes from one row to the next
};

// 4:2:0 planes (chroma halved both ways); `alpha` may have no data (opaque).
// Only the top-left `width` x `height` pixels are converted.
QImage FromYuv420(const Plane& y, const Plane& u, const Plane& v, const Plane& alpha, int width, int height);

// Packed blue, green, red rows, as screen video decodes.
QImage FromBgr24(const Plane& bgr, int width, int height);

}  // namespace video
