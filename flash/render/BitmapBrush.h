#pragma once
// Brushes for bitmap fills. The fill's matrix maps the picture's pixels into
// the shape (twips: a matrix of scale 20 shows one pixel per pixel).
// Repeating fills tile the picture; clipped fills show it once and carry its
// edge pixels on outward, as far as the filled path reaches.
#include <QBrush>
#include <QImage>
#include <QRectF>

#include "flash/render/ColorXform.h"
#include "flash/swf/Records.h"

namespace flash::render {

// `picture` is premultiplied ARGB; `pathBounds` are the bounds of the path the
// brush fills, in shape coordinates. A fill whose matrix cannot be inverted
// gives a transparent brush.
QBrush BitmapFillBrush(const swf::FillStyle& style, const QImage& picture, const ColorXform& color,
                       const QRectF& pathBounds);

// Whether the fill type asks for smoothing when the picture is scaled.
bool IsSmoothedBitmap(swf::FillType type);

// The picture with the colour transform applied to every pixel.
QImage ColorTransformed(const QImage& picture, const ColorXform& color);

}  // namespace flash::render
