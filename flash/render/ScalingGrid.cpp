/*
 * Builds and applies 9-slice warps. MakeGridWarp takes each axis's scale from the clip matrix and
 * builds a GridAxis for each axis when there is something to bend. WarpGeometry places every path
 * point of a shape in the clip and moves it through GridAxis::map, and it also moves fill matrices
 * by the placement. ScalingGridCache keeps the results and sweeps them between frames as
 * MorphCache does.
 */
#include "flash/render/ScalingGrid.h"

#include <algorithm>
#include <cmath>

namespace flash::render {

namespace {

// Scales this close to 1 show no difference a viewer could see.
constexpr double kUnscaled = 1e-6;
// Enough for a few dozen resizing 9-slice clips over a few dozen frames.
constexpr size_t kMostGeometries = 512;

GridAxis MakeAxis(double low, double high, double gridLow, double gridHigh, double scale) {
  GridAxis axis;
  axis.low = low;
  axis.high = high;
  // The grid is clamped into the content, and gridHigh is kept at or above gridLow, so the corner
  // and middle lengths are never negative.
  axis.gridLow = std::clamp(gridLow, low, high);
  axis.gridHigh = std::clamp(gridHigh, axis.gridLow, high);
  axis.scale = scale;
  return axis;
}

QPainterPath WarpPath(const QPainterPath& path, const QTransform& placement, const GridWarp& warp) {
  QPainterPath bent = path;
  for (int i = 0; i < bent.elementCount(); ++i) {
    const QPainterPath::Element element = bent.elementAt(i);
    // Each element, curve control points included, is placed first and then warped, so the result
    // is in the clip's coordinates.
    const QPointF point = warp.map(placement.map(QPointF(element.x, element.y)));
    bent.setElementPositionAt(i, point.x(), point.y());
  }
  return bent;
}

QRectF WarpRect(const QRectF& rect, const QTransform& placement, const GridWarp& warp) {
  const QRectF placed = placement.mapRect(rect);
  // Only the placed box's two corners are warped; normalized keeps the width and height
  // non-negative.
  return QRectF(warp.map(placed.topLeft()), warp.map(placed.bottomRight())).normalized();
}

}  // namespace

double GridAxis::map(double v) const {
  const double width = high - low;
  const double before = gridLow - low;  // the corner sides, in the clip's units
  const double after = high - gridHigh;
  // After the clip's scale the corners must keep their size; when the clip is
  // shrunk below the corners' total, they shrink together to fit.
  double keptBefore = before / scale;
  double keptAfter = after / scale;
  // On [0, 100] with grid [10, 90] at scale 2, each corner keeps 5 clip units, which the scale
  // doubles back to 10. At scale 0.1 each would need 100, more than the width, so both are cut to
  // 50 and the middle shrinks to nothing.
  if (keptBefore + keptAfter > width && keptBefore + keptAfter > 0) {
    const double fit = width / (keptBefore + keptAfter);
    keptBefore *= fit;
    keptAfter *= fit;
  }
  if (v <= gridLow) {
    // A point 4 units left of the content at scale 2 lands 2 units out, which the scale brings
    // back to 4.
    if (v < low) return low + (v - low) / scale;
    return before > 0 ? low + (v - low) * keptBefore / before : low;
  }
  if (v >= gridHigh) {
    if (v > high) return high + (v - high) / scale;
    return after > 0 ? high - (high - v) * keptAfter / after : high;
  }
  const double middle = gridHigh - gridLow;
  const double keptMiddle = width - keptBefore - keptAfter;
  // The middle takes what the corners leave, and it is positive for any warp MakeGridWarp returns.
  // In the scale-2 example, v = 50 maps to 5 + 40 · 90 / 80 = 50, still half of the scaled 200.
  return low + keptBefore + (v - gridLow) * keptMiddle / middle;
}

std::optional<GridWarp> MakeGridWarp(const swf::Rect& grid, const QRectF& content, const swf::Matrix& clipMatrix) {
  // The length of each matrix column gives that axis's scale, so a rotation alone leaves both at
  // 1.
  const double scaleX = std::hypot(clipMatrix.a, clipMatrix.b);
  const double scaleY = std::hypot(clipMatrix.c, clipMatrix.d);
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || scaleX <= 0 || scaleY <= 0) return std::nullopt;
  if (std::abs(scaleX - 1) < kUnscaled && std::abs(scaleY - 1) < kUnscaled) return std::nullopt;
  if (content.isEmpty() || grid.xMax <= grid.xMin || grid.yMax <= grid.yMin) return std::nullopt;
  GridWarp warp;
  warp.x = MakeAxis(content.left(), content.right(), grid.xMin, grid.xMax, scaleX);
  warp.y = MakeAxis(content.top(), content.bottom(), grid.yMin, grid.yMax, scaleY);
  // A grid clamped to a line along an axis leaves no centre to stretch there.
  if (warp.x.gridHigh <= warp.x.gridLow || warp.y.gridHigh <= warp.y.gridLow) return std::nullopt;
  return warp;
}

ShapeGeometry WarpGeometry(const ShapeGeometry& geometry, const QTransform& placement, const GridWarp& warp) {
  ShapeGeometry bent;
  bent.bounds = WarpRect(geometry.bounds, placement, warp);
  bent.groups.reserve(geometry.groups.size());
  for (const StyleGroup& group : geometry.groups) {
    StyleGroup bentGroup;
    for (const FillLayer& fill : group.fills) {
      FillLayer layer{fill.style, WarpPath(fill.path, placement, warp), {}};
      // Gradients and bitmaps were laid out in the shape's coordinates; they
      // follow the shape's placement and stretch with the centre.
      if (!placement.isIdentity()) {
        const QTransform& m = placement;
        // The placement becomes an SWF matrix with its translation rounded to whole units. It is
        // applied after each fill's own matrix (place × inner).
        const swf::Matrix place{m.m11(), m.m12(), m.m21(), m.m22(), int32_t(std::lround(m.dx())),
                                int32_t(std::lround(m.dy()))};
        const auto after = [&place](const swf::Matrix& inner) {
          swf::Matrix out;
          out.a = place.a * inner.a + place.c * inner.b;
          out.b = place.b * inner.a + place.d * inner.b;
          out.c = place.a * inner.c + place.c * inner.d;
          out.d = place.b * inner.c + place.d * inner.d;
          out.tx = int32_t(std::lround(place.a * inner.tx + place.c * inner.ty + place.tx));
          out.ty = int32_t(std::lround(place.b * inner.tx + place.d * inner.ty + place.ty));
          return out;
        };
        layer.style.gradient.matrix = after(fill.style.gradient.matrix);
        layer.style.bitmapMatrix = after(fill.style.bitmapMatrix);
      }
      // Bounds are taken again from the bent path, since the warp moved its points.
      layer.bounds = layer.path.boundingRect();
      bentGroup.fills.push_back(std::move(layer));
    }
    for (const StrokeLayer& stroke : group.strokes) {
      bentGroup.strokes.push_back({stroke.style, WarpPath(stroke.path, placement, warp)});
    }
    bent.groups.push_back(std::move(bentGroup));
  }
  return bent;
}

const ShapeGeometry& ScalingGridCache::geometry(const ShapeGeometry& shape, const QTransform& placement,
                                                const GridWarp& warp) {
  // Placement coefficients and the warp are compared exactly, so a clip whose scale changes every
  // frame adds an entry every frame until a sweep.
  const Key key{&shape,         placement.m11(), placement.m12(), placement.m21(),
                placement.m22(), placement.dx(),  placement.dy(),  warp};
  Entry& entry = entries_[key];
  if (!entry.geometry) entry.geometry = std::make_unique<ShapeGeometry>(WarpGeometry(shape, placement, warp));
  entry.usedInFrame = frame_;
  return *entry.geometry;
}

// This is the same sweep as MorphCache::startFrame: it runs only past 512 entries and drops only
// what the frame just collected left unused.
void ScalingGridCache::startFrame() {
  const uint64_t previous = frame_++;
  if (entries_.size() <= kMostGeometries) return;
  const size_t before = entries_.size();
  std::erase_if(entries_, [previous](const auto& item) { return item.second.usedInFrame < previous; });
  if (entries_.size() != before) ++drops_;
}

void ScalingGridCache::clear() {
  entries_.clear();
  ++drops_;
}

}  // namespace flash::render
