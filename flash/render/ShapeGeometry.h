#pragma once
// A shape turned into what QPainter draws: closed paths per fill style and
// open paths per line style, in the shape's own coordinates (twips). Built once
// per character and shared by every instance of it.
#include <QPainterPath>
#include <QRectF>
#include <vector>

#include "flash/swf/Records.h"

namespace flash::render {

struct FillLayer {
  swf::FillStyle style;
  QPainterPath path;  // closed contours
  QRectF bounds;      // the path's bounds
};

struct StrokeLayer {
  swf::LineStyle style;
  QPainterPath path;  // the edges drawn with this line style, joined where they meet
};

// A group of styles: the shape's first style arrays, and each set of new arrays
// a style-change record brings. Groups are drawn in order, each one's fills
// first and then its strokes.
struct StyleGroup {
  std::vector<FillLayer> fills;
  std::vector<StrokeLayer> strokes;
};

struct ShapeGeometry {
  std::vector<StyleGroup> groups;
  QRectF bounds;  // the shape's declared bounds (strokes included), twips
  // Every fill path in one, for using the shape as a mask.
  QPainterPath outline() const;
};

}  // namespace flash::render
