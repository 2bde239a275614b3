#pragma once
// A shape turned into what QPainter draws: closed paths per fill style and
// open paths per line style, in the shape's own coordinates (twips). Built once
// per character and shared by every instance of it.
#include <QPainterPath>
#include <QRectF>
#include <cstdint>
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
  ShapeGeometry() = default;
  // A copy is another geometry; one moved from takes a new identity.
  ShapeGeometry(const ShapeGeometry& other);
  ShapeGeometry(ShapeGeometry&& other) noexcept;
  ShapeGeometry& operator=(const ShapeGeometry& other);
  ShapeGeometry& operator=(ShapeGeometry&& other) noexcept;
  ~ShapeGeometry() = default;

  std::vector<StyleGroup> groups;
  QRectF bounds;  // the shape's declared bounds (strokes included), twips
  // Every fill path in one, for using the shape as a mask.
  QPainterPath outline() const;

  // A number no other geometry has had or will have while the program runs,
  // unlike an address: what is kept for a geometry by it (pictures) can
  // never be taken for another's after the geometry is gone.
  uint64_t identity() const { return identity_; }

 private:
  static uint64_t NextIdentity();
  uint64_t identity_ = NextIdentity();
};

}  // namespace flash::render
