#pragma once
// Finds the button under the pointer: the topmost placed button whose hit
// area (the characters of its hit-test records, never drawn) holds the point,
// tested in device space through every transform down to it. A button with
// no hit-test record is never found. Hit areas are shapes, and sprites by
// the shapes of their first frame.
#include <QPointF>
#include <QTransform>
#include <optional>

#include "flash/movie/Movie.h"
#include "flash/render/ShapeCache.h"

namespace flash::render {

class ButtonHitTest {
 public:
  std::optional<movie::ButtonPath> buttonAt(const movie::Movie& movie, const QTransform& stageToDevice,
                                            const QPointF& point);
  // Forgets the converted hit shapes (another film is coming).
  void clear() { shapes_.clear(); }

 private:
  ShapeCache shapes_;
};

}  // namespace flash::render
