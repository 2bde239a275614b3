#pragma once
// 9-slice scaling. A sprite or button with a scaling grid keeps the parts of
// its shapes outside the grid at their own size when the clip is scaled: the
// corners do not scale, the edges stretch along their side only and the centre
// takes up the rest. This is done by moving every point of the clip's direct
// shapes, in the clip's own coordinates, before the clip's transform applies.
#include <QPainterPath>
#include <QTransform>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "flash/render/ShapeGeometry.h"
#include "flash/swf/Records.h"

namespace flash::render {

// How one axis is bent: the clip's content spans [low, high], the grid's
// inner part [gridLow, gridHigh] (clamped into the content), and the clip is
// scaled by `scale` along the axis.
struct GridAxis {
  double low = 0;
  double high = 0;
  double gridLow = 0;
  double gridHigh = 0;
  double scale = 1;

  // Where a coordinate of the clip goes so that, after the clip's scale, the
  // parts outside the grid keep their size. Points past the content keep
  // their distance from its edge too.
  double map(double v) const;
  auto operator<=>(const GridAxis&) const = default;
};

struct GridWarp {
  GridAxis x;
  GridAxis y;
  QPointF map(QPointF point) const { return {x.map(point.x()), y.map(point.y())}; }
  auto operator<=>(const GridWarp&) const = default;
};

// The warp for a clip whose own matrix is `clipMatrix`, whose content (in its
// coordinates) is `content` and whose grid is `grid`. None when nothing is
// to bend: the clip is not scaled, its content is empty, or the grid has no
// inside (a grid that lies wholly outside the content is clamped to its edge).
std::optional<GridWarp> MakeGridWarp(const swf::Rect& grid, const QRectF& content, const swf::Matrix& clipMatrix);

// `geometry` placed in the clip by `placement`, bent by `warp`: the result is
// in the clip's coordinates.
ShapeGeometry WarpGeometry(const ShapeGeometry& geometry, const QTransform& placement, const GridWarp& warp);

// Bent geometries, kept per shape, placement and warp while frames use them.
class ScalingGridCache {
 public:
  const ShapeGeometry& geometry(const ShapeGeometry& shape, const QTransform& placement, const GridWarp& warp);
  // As MorphCache: unused geometries go between frames once past a bound,
  // and `drops` tells the brush cache when they went.
  void startFrame();
  uint64_t drops() const { return drops_; }
  size_t size() const { return entries_.size(); }
  void clear();

 private:
  using Key = std::tuple<const ShapeGeometry*, qreal, qreal, qreal, qreal, qreal, qreal, GridWarp>;
  struct Entry {
    std::unique_ptr<ShapeGeometry> geometry;
    uint64_t usedInFrame = 0;
  };
  std::map<Key, Entry> entries_;
  uint64_t frame_ = 1;
  uint64_t drops_ = 0;
};

}  // namespace flash::render
