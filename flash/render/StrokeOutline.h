#pragma once
// Lines that a plain QPen cannot draw: different caps at the two ends, widths
// that do not follow the shape's scale, points snapped to whole pixels, and
// lines filled with a gradient or a bitmap. Such a line is turned into the
// outline of its area in device pixels and filled.
#include <QPainterPath>
#include <QTransform>

#include "flash/swf/Records.h"

namespace flash::render {

// Whether `style` must be drawn as an outline rather than with a pen.
bool NeedsStrokeOutline(const swf::LineStyle& style);

// The line's width in device pixels. A scaling line follows the shape's
// transform `toDevice`; one that keeps its width under scaling follows only
// the view (`stagePixelsPerTwip` device pixels a twip), or only the axis that
// may still scale it. Never under one pixel.
double StrokeDeviceWidth(const swf::LineStyle& style, const QTransform& toDevice, double devicePixelsPerTwip);

// The area the line covers, in device pixels, to be filled with the winding rule.
QPainterPath StrokeOutline(const QPainterPath& path, const swf::LineStyle& style, const QTransform& toDevice,
                           double devicePixelsPerTwip);

}  // namespace flash::render
