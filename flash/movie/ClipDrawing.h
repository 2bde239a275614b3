#pragma once
// What scripts draw into a clip with the drawing methods (beginFill, lineTo,
// curveTo...). The drawing is kept as paths per fill and per line style and
// handed to the renderer as an ordinary shape definition, painted under the
// clip's children. Coordinates are twips in the clip's own space.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "flash/movie/Affine.h"
#include "flash/swf/Definitions.h"

namespace movie {

class ClipDrawing {
 public:
  struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
  };

  // Starts a fill at the pen's position, ending the open one; none only ends it.
  void beginFill(std::optional<swf::FillStyle> fill);
  // Closes the open fill back to where it started.
  void endFill();
  // The style of the lines drawn from now on; none draws no lines.
  void setLineStyle(std::optional<swf::LineStyle> line);
  void moveTo(Point to);
  void lineTo(Point to);
  void curveTo(Point control, Point anchor);
  // Forgets everything drawn and every style.
  void clear();

  bool isEmpty() const { return fills_.empty() && lines_.empty(); }
  // The drawing as a shape; null when nothing is drawn. Every change makes a
  // new one, so a renderer may key what it converts by the address.
  std::shared_ptr<const swf::ShapeDefinition> shape() const;
  // The box around the edges drawn, lines counted with their width.
  const Box& bounds() const { return bounds_; }

 private:
  struct Segment {
    Point to;
    std::optional<Point> control;  // set for curves
    bool move = false;             // starts a new contour at `to`
  };
  template <typename Style>
  struct Path {
    Style style;
    std::vector<Segment> segments;
  };

  void addEdge(const Segment& segment);
  void grow(Point point, int32_t margin);
  void changed() { shape_.reset(); }

  std::vector<Path<swf::FillStyle>> fills_;
  std::vector<Path<swf::LineStyle>> lines_;
  bool fillOpen_ = false;
  bool lineOpen_ = false;
  Point pen_;
  Point fillStart_;
  Box bounds_;
  mutable std::shared_ptr<const swf::ShapeDefinition> shape_;
};

}  // namespace movie
