#include "flash/render/MorphBlend.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <variant>

namespace flash::render {

namespace {

struct Blender {
  double t;

  double number(double a, double b) const { return a + (b - a) * t; }
  int32_t whole(int32_t a, int32_t b) const { return int32_t(std::lround(number(a, b))); }
  uint8_t byte(uint8_t a, uint8_t b) const { return uint8_t(std::clamp(std::lround(number(a, b)), 0l, 255l)); }

  swf::Rgba color(const swf::Rgba& a, const swf::Rgba& b) const {
    return {byte(a.r, b.r), byte(a.g, b.g), byte(a.b, b.b), byte(a.a, b.a)};
  }
  swf::Matrix matrix(const swf::Matrix& a, const swf::Matrix& b) const {
    return {number(a.a, b.a), number(a.b, b.b), number(a.c, b.c), number(a.d, b.d), whole(a.tx, b.tx), whole(a.ty, b.ty)};
  }
  swf::Rect rect(const swf::Rect& a, const swf::Rect& b) const {
    return {whole(a.xMin, b.xMin), whole(a.xMax, b.xMax), whole(a.yMin, b.yMin), whole(a.yMax, b.yMax)};
  }

  swf::FillStyle fill(const swf::FillStyle& a, const swf::FillStyle& b) const {
    swf::FillStyle out = a;
    out.color = color(a.color, b.color);
    out.bitmapMatrix = matrix(a.bitmapMatrix, b.bitmapMatrix);
    out.gradient.matrix = matrix(a.gradient.matrix, b.gradient.matrix);
    out.gradient.focalPoint = number(a.gradient.focalPoint, b.gradient.focalPoint);
    const size_t stops = std::min(a.gradient.records.size(), b.gradient.records.size());
    out.gradient.records.resize(stops);
    for (size_t i = 0; i < stops; ++i) {
      out.gradient.records[i].ratio = byte(a.gradient.records[i].ratio, b.gradient.records[i].ratio);
      out.gradient.records[i].color = color(a.gradient.records[i].color, b.gradient.records[i].color);
    }
    return out;
  }

  swf::LineStyle line(const swf::LineStyle& a, const swf::LineStyle& b) const {
    swf::LineStyle out = a;
    out.width = uint16_t(std::clamp(std::lround(number(a.width, b.width)), 0l, 65535l));
    out.color = color(a.color, b.color);
    if (a.fill && b.fill) out.fill = fill(*a.fill, *b.fill);
    return out;
  }
};

using Point = std::pair<int64_t, int64_t>;

// An edge in the curve form: straight edges get their control point halfway.
swf::CurvedEdgeRecord AsCurve(const swf::ShapeRecord& record) {
  if (const auto* curve = std::get_if<swf::CurvedEdgeRecord>(&record)) return *curve;
  const auto& line = std::get<swf::StraightEdgeRecord>(record);
  return {line.dx / 2, line.dy / 2, line.dx - line.dx / 2, line.dy - line.dy / 2};
}

// The control and anchor points of an edge that starts at `pen`.
std::pair<Point, Point> EdgePoints(const swf::ShapeRecord& record, const Point& pen) {
  const swf::CurvedEdgeRecord curve = AsCurve(record);
  const Point control{pen.first + curve.controlDx, pen.second + curve.controlDy};
  return {control, {control.first + curve.anchorDx, control.second + curve.anchorDy}};
}

bool IsEdge(const swf::ShapeRecord& record) { return !std::holds_alternative<swf::StyleChangeRecord>(record); }

// Walks the end form's records alongside the start form's, keeping track of
// the end form's pen so that a move in one form can be met in the other.
class EndForm {
 public:
  explicit EndForm(const std::vector<swf::ShapeRecord>& records) : records_(records) {}

  const Point& pen() const { return pen_; }

  // Meets a move of the start form: the end form's own next move when one
  // comes before its next edge; otherwise its pen stays.
  void move() {
    if (next_ >= records_.size()) return;
    if (const auto* change = std::get_if<swf::StyleChangeRecord>(&records_[next_])) {
      ++next_;
      if (change->moveTo) pen_ = {change->moveTo->first, change->moveTo->second};
    }
  }

  // The end form's next edge (moves before it are taken on the way), or
  // null when it has no more. pen() is where the edge starts.
  const swf::ShapeRecord* nextEdge() {
    while (next_ < records_.size() && !IsEdge(records_[next_])) {
      const auto& change = std::get<swf::StyleChangeRecord>(records_[next_++]);
      if (change.moveTo) pen_ = {change.moveTo->first, change.moveTo->second};
    }
    return next_ < records_.size() ? &records_[next_++] : nullptr;
  }
  void penTo(const Point& point) { pen_ = point; }

 private:
  const std::vector<swf::ShapeRecord>& records_;
  size_t next_ = 0;
  Point pen_{0, 0};
};

}  // namespace

std::unique_ptr<swf::ShapeDefinition> BlendMorphShape(const swf::MorphShapeDefinition& morph, uint16_t ratio) {
  const Blender blend{ratio / 65535.0};
  auto shape = std::make_unique<swf::ShapeDefinition>(morph.id);
  shape->version = morph.version >= 2 ? 4 : 3;
  shape->bounds = blend.rect(morph.startBounds, morph.endBounds);
  shape->edgeBounds = shape->bounds;
  shape->usesNonScalingStrokes = morph.usesNonScalingStrokes;
  shape->usesScalingStrokes = morph.usesScalingStrokes;
  for (const auto& style : morph.fillStyles) shape->fillStyles.push_back(blend.fill(style.start, style.end));
  for (const auto& style : morph.lineStyles) shape->lineStyles.push_back(blend.line(style.start, style.end));

  // Points are blended where they are, not edge by edge: rounding then
  // cannot add up, and a contour that closes in both forms closes in between.
  const auto mix = [&blend](const Point& a, const Point& b) {
    const auto coordinate = [&blend](int64_t p, int64_t q) {
      return std::clamp<int64_t>(std::llround(blend.number(double(p), double(q))), INT32_MIN / 2, INT32_MAX / 2);
    };
    return Point{coordinate(a.first, b.first), coordinate(a.second, b.second)};
  };
  EndForm end(morph.endRecords);
  Point startPen{0, 0};
  Point pen{0, 0};  // the blended shape's
  shape->records.reserve(morph.startRecords.size());
  for (const swf::ShapeRecord& record : morph.startRecords) {
    if (const auto* change = std::get_if<swf::StyleChangeRecord>(&record)) {
      swf::StyleChangeRecord out = *change;
      out.newStyles.reset();  // morph shapes have one set of styles
      if (change->moveTo) {
        end.move();
        startPen = {change->moveTo->first, change->moveTo->second};
        pen = mix(startPen, end.pen());
        out.moveTo = std::make_pair(int32_t(pen.first), int32_t(pen.second));
      }
      shape->records.emplace_back(std::move(out));
      continue;
    }
    const swf::ShapeRecord* other = end.nextEdge();
    const auto [startControl, startAnchor] = EdgePoints(record, startPen);
    // An end form short of edges keeps the start's shape for the rest.
    const auto [endControl, endAnchor] = other ? EdgePoints(*other, end.pen()) : EdgePoints(record, end.pen());
    end.penTo(endAnchor);
    startPen = startAnchor;
    const Point anchor = mix(startAnchor, endAnchor);
    const bool straight = std::holds_alternative<swf::StraightEdgeRecord>(record) &&
                          (other == nullptr || std::holds_alternative<swf::StraightEdgeRecord>(*other));
    if (straight) {
      shape->records.emplace_back(swf::StraightEdgeRecord{int32_t(anchor.first - pen.first), int32_t(anchor.second - pen.second)});
    } else {
      const Point control = mix(startControl, endControl);
      shape->records.emplace_back(swf::CurvedEdgeRecord{int32_t(control.first - pen.first), int32_t(control.second - pen.second),
                                                        int32_t(anchor.first - control.first), int32_t(anchor.second - control.second)});
    }
    pen = anchor;
  }
  return shape;
}

}  // namespace flash::render
