#pragma once
// Lays a layer's picture over what is below it with a blend mode, in
// premultiplied colour.
#include <QImage>
#include <QPoint>
#include <QRegion>
#include <cstdint>

#include "flash/swf/Filters.h"

namespace flash::render {

// One premultiplied ARGB pixel `source` blended onto `below`.
uint32_t BlendPixel(uint32_t source, uint32_t below, swf::BlendMode mode);

// Blends `picture`, whose top left corner stands at `at` in `target`, onto
// `target`, changing only the pixels in `within` (target coordinates). Both
// are premultiplied ARGB32 (the target may be RGB32); other formats are left
// as they are.
void Composite(QImage& target, QPoint at, const QImage& picture, swf::BlendMode mode, const QRegion& within);

// Multiplies `picture` (whose top left corner is `at` in device pixels) by
// the coverage of `mask` (a device path), anti-aliased when asked.
void MaskPicture(QImage& picture, QPoint at, const class QPainterPath& mask, bool antialias);

}  // namespace flash::render
