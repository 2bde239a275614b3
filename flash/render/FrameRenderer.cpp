#include "flash/render/FrameRenderer.h"

namespace flash::render {

namespace {
QRectF StageRect(const movie::Movie& movie) {
  const swf::Rect& size = movie.film().header.frameSize;
  return QRectF(QPointF(size.xMin, size.yMin), QPointF(size.xMax, size.yMax));
}
}  // namespace

QTransform ViewTransform(const movie::Movie& movie, const ViewSettings& view) {
  return StageTransform(StageRect(movie), QSizeF(view.size), view.scaleMode, view.zoom);
}

DrawList FrameRenderer::collect(const movie::Movie& movie, const QTransform& stageToDevice) {
  return CollectDrawList(movie, stageToDevice, shapes_);
}

void FrameRenderer::draw(QPainter& painter, const DrawList& items, const QRegion& exposed, bool antialias) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, antialias);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, antialias);
  painter.setClipRegion(exposed, Qt::IntersectClip);
  const QRect exposedBounds = exposed.boundingRect();
  const bool singleRect = exposed.rectCount() <= 1;
  for (const DrawItem& item : items) {
    const QRect bounds = item.deviceBounds.toAlignedRect();
    const bool meets = singleRect ? exposedBounds.intersects(bounds) : exposed.intersects(bounds);
    if (meets) drawItem(painter, item);
  }
  painter.restore();
}

void FrameRenderer::drawItem(QPainter& painter, const DrawItem& item) {
  if (item.clip) {
    painter.save();
    painter.setTransform(QTransform());
    painter.setClipPath(*item.clip, Qt::IntersectClip);
  }
  painter.setTransform(item.transform);
  for (const StyleGroup& group : item.geometry->groups) {
    for (const FillLayer& fill : group.fills) {
      painter.fillPath(fill.path, brushes_.fillBrush(fill.style, item.color));
    }
    for (const StrokeLayer& stroke : group.strokes) {
      painter.strokePath(stroke.path, MakeLinePen(stroke.style, item.color, item.transform));
    }
  }
  if (item.clip) painter.restore();
}

QImage FrameRenderer::renderImage(const movie::Movie& movie, const ViewSettings& view) {
  QImage image(view.size, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  const swf::Rgba own = movie.backgroundColor();
  image.fill(view.background.isValid() ? view.background : QColor(own.r, own.g, own.b));
  QPainter painter(&image);
  const DrawList items = collect(movie, ViewTransform(movie, view));
  draw(painter, items, QRegion(image.rect()), view.antialias);
  return image;
}

void FrameRenderer::clear() {
  brushes_.clear();
  shapes_.clear();
}

}  // namespace flash::render
