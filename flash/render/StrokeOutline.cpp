#include "flash/render/StrokeOutline.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace flash::render {

namespace {

Qt::PenCapStyle ToQt(swf::CapStyle cap) {
  switch (cap) {
    case swf::CapStyle::None:
      return Qt::FlatCap;
    case swf::CapStyle::Square:
      return Qt::SquareCap;
    case swf::CapStyle::Round:
      break;
  }
  return Qt::RoundCap;
}

Qt::PenJoinStyle ToQt(swf::JoinStyle join) {
  switch (join) {
    case swf::JoinStyle::Bevel:
      return Qt::BevelJoin;
    case swf::JoinStyle::Miter:
      return Qt::MiterJoin;
    case swf::JoinStyle::Round:
      break;
  }
  return Qt::RoundJoin;
}

// A line whose width is a whole odd number of pixels is sharp when its middle
// runs along pixel centres; an even one when it runs along pixel edges.
QPainterPath SnappedToPixels(const QPainterPath& path, double width) {
  const bool odd = int(std::lround(width)) % 2 == 1;
  QPainterPath snapped = path;
  const auto snap = [odd](double v) { return odd ? std::floor(v) + 0.5 : std::round(v); };
  for (int i = 0; i < snapped.elementCount(); ++i) {
    const QPainterPath::Element e = snapped.elementAt(i);
    snapped.setElementPositionAt(i, snap(e.x), snap(e.y));
  }
  return snapped;
}

// The cap at `end` of a line arriving from `from`: the part past the end point.
QPainterPath CapShape(QPointF from, QPointF end, double width, swf::CapStyle cap) {
  QPainterPath shape;
  if (cap == swf::CapStyle::None) return shape;
  const double half = width / 2;
  if (cap == swf::CapStyle::Round) {
    shape.addEllipse(end, half, half);
    return shape;
  }
  QPointF along = end - from;
  const double length = std::hypot(along.x(), along.y());
  along = length > 0 ? along / length : QPointF(1, 0);
  const QPointF across(-along.y(), along.x());
  shape.addPolygon(QPolygonF({end - across * half, end - across * half + along * half,
                              end + across * half + along * half, end + across * half, end - across * half}));
  shape.closeSubpath();
  return shape;
}

// The point a subpath leaves its first point towards, and the point it
// arrives at its last one from (control points count: they give the tangent).
QPointF Neighbour(const QPainterPath& path, int at, int step, int first, int last) {
  const QPointF here(path.elementAt(at).x, path.elementAt(at).y);
  for (int i = at + step; i >= first && i <= last; i += step) {
    const QPointF other(path.elementAt(i).x, path.elementAt(i).y);
    if (other != here) return other;
  }
  return here - QPointF(step, 0);  // a single point: caps face along x
}

// The caps of each open subpath of `path` (device pixels).
QPainterPath Caps(const QPainterPath& path, const swf::LineStyle& style, double width) {
  QPainterPath caps;
  const int count = path.elementCount();
  int first = 0;
  while (first < count) {
    int last = first;
    while (last + 1 < count && path.elementAt(last + 1).type != QPainterPath::MoveToElement) ++last;
    const QPointF start(path.elementAt(first).x, path.elementAt(first).y);
    const QPointF end(path.elementAt(last).x, path.elementAt(last).y);
    const bool closed = last > first && start == end;
    if (!closed) {
      caps.addPath(CapShape(Neighbour(path, first, 1, first, last), start, width, style.startCap));
      caps.addPath(CapShape(Neighbour(path, last, -1, first, last), end, width, style.endCap));
    }
    first = last + 1;
  }
  return caps;
}

}  // namespace

bool NeedsStrokeOutline(const swf::LineStyle& style) {
  const bool paintedFill = style.fill && style.fill->type != swf::FillType::Solid;
  return paintedFill || style.startCap != style.endCap || style.noHScale || style.noVScale || style.pixelHinting;
}

double StrokeDeviceWidth(const swf::LineStyle& style, const QTransform& toDevice, double devicePixelsPerTwip) {
  double scale = std::sqrt(std::abs(toDevice.determinant()));
  if (style.noHScale && style.noVScale) {
    scale = devicePixelsPerTwip;
  } else if (style.noHScale) {
    scale = std::hypot(toDevice.m21(), toDevice.m22());
  } else if (style.noVScale) {
    scale = std::hypot(toDevice.m11(), toDevice.m12());
  }
  const double width = style.width * scale;
  return std::isfinite(width) ? std::max(1.0, width) : 1.0;
}

QPainterPath StrokeOutline(const QPainterPath& path, const swf::LineStyle& style, const QTransform& toDevice,
                           double devicePixelsPerTwip) {
  const double width = StrokeDeviceWidth(style, toDevice, devicePixelsPerTwip);
  QPainterPath device = toDevice.map(path);
  if (style.pixelHinting) device = SnappedToPixels(device, width);

  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setJoinStyle(ToQt(style.join));
  stroker.setMiterLimit(std::max(1.0, style.miterLimit));
  const bool sameCaps = style.startCap == style.endCap;
  stroker.setCapStyle(sameCaps ? ToQt(style.startCap) : Qt::FlatCap);
  QPainterPath outline = stroker.createStroke(device);
  outline.setFillRule(Qt::WindingFill);
  if (sameCaps) return outline;
  // Qt gives one cap style to both ends; the film's own caps are added here.
  QPainterPath withCaps = outline.united(Caps(device, style, width));
  withCaps.setFillRule(Qt::WindingFill);
  return withCaps;
}

}  // namespace flash::render
