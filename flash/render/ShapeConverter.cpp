#include "flash/render/ShapeConverter.h"

#include <QPointF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <variant>

namespace flash::render {

namespace {

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Point&) const = default;
  uint64_t key() const { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }
  QPointF toQt() const { return {double(x), double(y)}; }
};

// Coordinates are added in 64 bits and kept within 32: a hostile film can make
// its edges run off any range, and an overflow must not be undefined.
int32_t Add(int32_t a, int32_t b) {
  const int64_t sum = int64_t(a) + int64_t(b);
  return int32_t(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

struct Edge {
  Point from;
  std::optional<Point> control;  // set for curves
  Point to;
  Edge reversed() const { return {to, control, from}; }
};

void AppendEdge(QPainterPath& path, const Edge& edge) {
  if (edge.control) {
    path.quadTo(edge.control->toQt(), edge.to.toQt());
  } else {
    path.lineTo(edge.to.toQt());
  }
}

// Chains a style's loose edges into closed contours. Each edge is used once:
// from the end of a contour we continue with an unused edge starting there,
// until the contour is back at its start or nothing continues it.
QPainterPath JoinEdges(const std::vector<Edge>& edges, Qt::FillRule rule) {
  QPainterPath path;
  path.setFillRule(rule);
  std::unordered_multimap<uint64_t, size_t> startingAt;
  startingAt.reserve(edges.size());
  for (size_t i = 0; i < edges.size(); ++i) startingAt.emplace(edges[i].from.key(), i);
  std::vector<bool> used(edges.size(), false);

  const auto takeEdgeFrom = [&](const Point& point) -> std::optional<size_t> {
    auto [first, last] = startingAt.equal_range(point.key());
    for (auto it = first; it != last; ++it) {
      if (!used[it->second]) {
        const size_t index = it->second;
        startingAt.erase(it);
        return index;
      }
    }
    return std::nullopt;
  };

  for (size_t start = 0; start < edges.size(); ++start) {
    if (used[start]) continue;
    used[start] = true;
    const Point origin = edges[start].from;
    path.moveTo(origin.toQt());
    AppendEdge(path, edges[start]);
    Point end = edges[start].to;
    while (!(end == origin)) {
      const std::optional<size_t> next = takeEdgeFrom(end);
      if (!next) break;  // an open contour: closing it below is the best we can do
      used[*next] = true;
      AppendEdge(path, edges[*next]);
      end = edges[*next].to;
    }
    path.closeSubpath();
  }
  return path;
}

// Collects the edges of one style group and turns them into paths.
class GroupBuilder {
 public:
  GroupBuilder(const std::vector<swf::FillStyle>& fills, const std::vector<swf::LineStyle>& lines)
      : fillStyles_(fills), lineStyles_(lines), fillEdges_(fills.size()), strokes_(lines.size()) {}

  void addEdge(const Edge& edge, uint32_t fill0, uint32_t fill1, uint32_t line) {
    // A style index past the arrays is the film's fault; the edge is not drawn with it.
    if (fill1 != 0 && fill1 <= fillEdges_.size()) fillEdges_[fill1 - 1].push_back(edge);
    if (fill0 != 0 && fill0 <= fillEdges_.size()) fillEdges_[fill0 - 1].push_back(edge.reversed());
    if (line != 0 && line <= strokes_.size()) {
      StrokeBuild& stroke = strokes_[line - 1];
      if (!stroke.hasPoints || !(stroke.last == edge.from)) {
        closeIfBack(stroke, lineStyles_[line - 1].noClose);
        stroke.path.moveTo(edge.from.toQt());
        stroke.subpathStart = edge.from;
        stroke.hasPoints = true;
      }
      AppendEdge(stroke.path, edge);
      stroke.last = edge.to;
    }
  }

  StyleGroup finish(Qt::FillRule rule) {
    StyleGroup group;
    for (size_t i = 0; i < fillEdges_.size(); ++i) {
      if (fillEdges_[i].empty()) continue;
      QPainterPath path = JoinEdges(fillEdges_[i], rule);
      const QRectF bounds = path.boundingRect();
      group.fills.push_back({fillStyles_[i], std::move(path), bounds});
    }
    for (size_t i = 0; i < strokes_.size(); ++i) {
      if (!strokes_[i].hasPoints) continue;
      closeIfBack(strokes_[i], lineStyles_[i].noClose);
      group.strokes.push_back({lineStyles_[i], strokes_[i].path});
    }
    return group;
  }

  bool empty() const {
    for (const auto& edges : fillEdges_) {
      if (!edges.empty()) return false;
    }
    for (const auto& stroke : strokes_) {
      if (stroke.hasPoints) return false;
    }
    return true;
  }

 private:
  struct StrokeBuild {
    QPainterPath path;
    Point subpathStart;
    Point last;
    bool hasPoints = false;
  };

  // A line that comes back to where it began is a closed outline: closing it
  // gives a proper join at that point instead of two caps. A style that asks
  // not to be closed keeps its caps there: its last point is moved back a
  // hundredth of a twip, since a line meeting its own start counts as
  // closed when stroked.
  static void closeIfBack(StrokeBuild& stroke, bool noClose) {
    if (!stroke.hasPoints || !(stroke.last == stroke.subpathStart) || stroke.path.elementCount() <= 2) return;
    if (!noClose) {
      stroke.path.closeSubpath();
      return;
    }
    const int last = stroke.path.elementCount() - 1;
    const QPainterPath::Element before = stroke.path.elementAt(last - 1);
    const QPointF end(stroke.path.elementAt(last).x, stroke.path.elementAt(last).y);
    QPointF back(before.x - end.x(), before.y - end.y());
    const double length = std::hypot(back.x(), back.y());
    if (length > 0) back *= 0.01 / length;
    stroke.path.setElementPositionAt(last, end.x() + back.x(), end.y() + back.y());
  }

  const std::vector<swf::FillStyle>& fillStyles_;
  const std::vector<swf::LineStyle>& lineStyles_;
  std::vector<std::vector<Edge>> fillEdges_;
  std::vector<StrokeBuild> strokes_;
};

}  // namespace

ShapeGeometry ConvertShape(const swf::ShapeDefinition& shape) {
  ShapeGeometry geometry;
  geometry.bounds = QRectF(QPointF(shape.bounds.xMin, shape.bounds.yMin), QPointF(shape.bounds.xMax, shape.bounds.yMax));
  const Qt::FillRule rule = shape.usesFillWindingRule ? Qt::WindingFill : Qt::OddEvenFill;

  // The builder refers to the style arrays in force, which the shape's
  // records hold.
  const std::vector<swf::FillStyle>* fills = &shape.fillStyles;
  const std::vector<swf::LineStyle>* lines = &shape.lineStyles;
  auto builder = std::make_unique<GroupBuilder>(*fills, *lines);

  Point position;
  uint32_t fill0 = 0;
  uint32_t fill1 = 0;
  uint32_t line = 0;
  for (const swf::ShapeRecord& record : shape.records) {
    if (const auto* change = std::get_if<swf::StyleChangeRecord>(&record)) {
      if (change->newStyles) {
        if (!builder->empty()) geometry.groups.push_back(builder->finish(rule));
        fills = &change->newStyles->fills;
        lines = &change->newStyles->lines;
        builder = std::make_unique<GroupBuilder>(*fills, *lines);
        // New arrays make the old indices meaningless.
        fill0 = fill1 = line = 0;
      }
      if (change->moveTo) position = {change->moveTo->first, change->moveTo->second};
      if (change->fillStyle0) fill0 = *change->fillStyle0;
      if (change->fillStyle1) fill1 = *change->fillStyle1;
      if (change->lineStyle) line = *change->lineStyle;
    } else if (const auto* straight = std::get_if<swf::StraightEdgeRecord>(&record)) {
      const Point to{Add(position.x, straight->dx), Add(position.y, straight->dy)};
      builder->addEdge({position, std::nullopt, to}, fill0, fill1, line);
      position = to;
    } else if (const auto* curve = std::get_if<swf::CurvedEdgeRecord>(&record)) {
      const Point control{Add(position.x, curve->controlDx), Add(position.y, curve->controlDy)};
      const Point to{Add(control.x, curve->anchorDx), Add(control.y, curve->anchorDy)};
      builder->addEdge({position, control, to}, fill0, fill1, line);
      position = to;
    }
  }
  if (!builder->empty()) geometry.groups.push_back(builder->finish(rule));
  return geometry;
}

}  // namespace flash::render
