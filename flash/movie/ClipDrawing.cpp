/*
 * Records what scripts draw as separate paths, one for each fill style and one for each line
 * style, each path opening with a move to the pen's position at the time. Each drawing call
 * appends its segment to the open fill path, the open line path or both, grows the bounds and
 * drops the cached shape. shape() rebuilds a shape definition from the paths only when none is
 * cached, writing all fill paths before all line paths.
 */
#include "flash/movie/ClipDrawing.h"

#include <algorithm>

namespace movie {

namespace {

// Points are kept within half the 32-bit range, so the differences the shape
// records store between two of them cannot overflow.
constexpr int32_t kFarthest = 0x3FFFFFFF;

// Each axis is clamped on its own, so a point at (2147483647, -5) becomes (kFarthest, -5).
ClipDrawing::Point Bounded(ClipDrawing::Point point) {
  return {std::clamp(point.x, -kFarthest, kFarthest), std::clamp(point.y, -kFarthest, kFarthest)};
}

}  // namespace

void ClipDrawing::beginFill(std::optional<swf::FillStyle> fill) {
  // Closing the previous fill first means an empty optional only ends it.
  endFill();
  if (!fill) return;
  // Every path begins with a move segment at the pen, so shape() can put the style-selecting
  // record before any edge of the path.
  fills_.push_back({*fill, {{pen_, std::nullopt, true}}});
  fillOpen_ = true;
  fillStart_ = pen_;
  changed();
}

void ClipDrawing::endFill() {
  if (!fillOpen_) return;
  // The player closes the outline with a line, drawn with the line style too.
  if (!(pen_ == fillStart_)) addEdge({fillStart_, std::nullopt, false});
  fillOpen_ = false;
}

void ClipDrawing::setLineStyle(std::optional<swf::LineStyle> line) {
  lineOpen_ = line.has_value();
  if (!line) return;
  // Earlier line paths keep their style; a new style always starts a new path.
  lines_.push_back({*line, {{pen_, std::nullopt, true}}});
  changed();
}

void ClipDrawing::moveTo(Point to) {
  pen_ = Bounded(to);
  // endFill closes back to the last move, not to where beginFill started.
  fillStart_ = pen_;
  const Segment move{pen_, std::nullopt, true};
  if (fillOpen_) fills_.back().segments.push_back(move);
  if (lineOpen_) lines_.back().segments.push_back(move);
}

void ClipDrawing::lineTo(Point to) { addEdge({Bounded(to), std::nullopt, false}); }

void ClipDrawing::curveTo(Point control, Point anchor) { addEdge({Bounded(anchor), Bounded(control), false}); }

void ClipDrawing::addEdge(const Segment& segment) {
  const int32_t margin = lineOpen_ ? lines_.back().style.width / 2 : 0;
  // The starting pen is counted too, so the first edge's start is inside the bounds.
  grow(pen_, margin);
  if (segment.control) grow(*segment.control, margin);
  grow(segment.to, margin);
  if (fillOpen_) fills_.back().segments.push_back(segment);
  if (lineOpen_) lines_.back().segments.push_back(segment);
  pen_ = segment.to;
  changed();
}

void ClipDrawing::grow(Point point, int32_t margin) {
  bounds_.unite({point.x - margin, point.y - margin, point.x + margin, point.y + margin, false});
}

void ClipDrawing::clear() { *this = ClipDrawing(); }

std::shared_ptr<const swf::ShapeDefinition> ClipDrawing::shape() const {
  // changed() clears the cached shape, so a rebuild happens only after an edit.
  if (shape_ || isEmpty()) return shape_;
  auto shape = std::make_shared<swf::ShapeDefinition>(0);
  shape->version = 4;
  shape->bounds = {bounds_.xMin, bounds_.xMax, bounds_.yMin, bounds_.yMax};
  shape->edgeBounds = shape->bounds;
  for (const auto& fill : fills_) shape->fillStyles.push_back(fill.style);
  for (const auto& line : lines_) shape->lineStyles.push_back(line.style);

  // Each path opens with a record that selects its style alone; fills come
  // first, so every line is drawn over every fill.
  const auto addPath = [&shape](const std::vector<Segment>& segments, swf::StyleChangeRecord select) {
    // Starting at the origin does no harm, since the move segment that opens each path sets `at`
    // before any edge.
    Point at;
    bool first = true;
    for (const Segment& segment : segments) {
      if (segment.move) {
        swf::StyleChangeRecord record = first ? select : swf::StyleChangeRecord{};
        record.moveTo = std::make_pair(segment.to.x, segment.to.y);
        shape->records.emplace_back(std::move(record));
        first = false;
      } else if (segment.control) {
        // A curve record gives the control point relative to the current point and the anchor
        // relative to the control: from (100,0) with control (150,50) and anchor (200,0) it stores
        // 50, 50, 50, -50.
        shape->records.emplace_back(swf::CurvedEdgeRecord{segment.control->x - at.x, segment.control->y - at.y,
                                                          segment.to.x - segment.control->x,
                                                          segment.to.y - segment.control->y});
      } else {
        shape->records.emplace_back(swf::StraightEdgeRecord{segment.to.x - at.x, segment.to.y - at.y});
      }
      at = segment.to;
    }
  };
  for (size_t i = 0; i < fills_.size(); ++i) {
    swf::StyleChangeRecord select;
    select.fillStyle0 = 0;
    // Style indices count from 1; 0 selects no style.
    select.fillStyle1 = uint32_t(i + 1);
    select.lineStyle = 0;
    addPath(fills_[i].segments, select);
  }
  for (size_t i = 0; i < lines_.size(); ++i) {
    swf::StyleChangeRecord select;
    select.fillStyle0 = 0;
    select.fillStyle1 = 0;
    select.lineStyle = uint32_t(i + 1);
    addPath(lines_[i].segments, select);
  }
  shape_ = std::move(shape);
  return shape_;
}

}  // namespace movie
