#include "flash/render/ShapeGeometry.h"

namespace flash::render {

QPainterPath ShapeGeometry::outline() const {
  QPainterPath all;
  all.setFillRule(Qt::WindingFill);
  for (const StyleGroup& group : groups) {
    for (const FillLayer& fill : group.fills) all.addPath(fill.path);
  }
  return all;
}

}  // namespace flash::render
