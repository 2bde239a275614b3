#include "flash/render/FrameRenderer.h"

#include "flash/render/BitmapBrush.h"
#include "flash/render/SerialPainting.h"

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
  DrawList items = CollectDrawList(movie, stageToDevice, shapes_);
  // Brushes are kept by the address of their fill style: when morph or
  // drawing geometries went, so must the brushes made for their styles.
  if (shapes_.morphs().drops() != morphDropsSeen_ || shapes_.drawings().drops() != drawingDropsSeen_) {
    morphDropsSeen_ = shapes_.morphs().drops();
    drawingDropsSeen_ = shapes_.drawings().drops();
    brushes_.clear();
  }
  return items;
}

const QImage* FrameRenderer::bitmapOf(const DrawItem& item, uint16_t bitmapId) {
  const swf::BitmapDefinition* bitmap = item.dictionary ? item.dictionary->bitmap(bitmapId) : nullptr;
  if (bitmap == nullptr) return nullptr;
  const QImage& picture = bitmaps_.image(*bitmap);
  return picture.isNull() ? nullptr : &picture;
}

void FrameRenderer::draw(QPainter& painter, const DrawList& items, const QRegion& exposed, bool antialias) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, antialias);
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
  if (item.picture) {
    drawPicture(painter, item);
  } else {
    drawShape(painter, item);
  }
  if (item.clip) painter.restore();
}

void FrameRenderer::drawPicture(QPainter& painter, const DrawItem& item) {
  // Smoothed as the stream asks, except at low quality as bitmaps are.
  painter.setRenderHint(QPainter::SmoothPixmapTransform,
                        item.smoothPicture && painter.testRenderHint(QPainter::Antialiasing));
  if (item.color.isIdentity()) {
    painter.drawImage(item.pictureRect, *item.picture);
  } else {
    painter.drawImage(item.pictureRect, ColorTransformed(*item.picture, item.color));
  }
}

void FrameRenderer::drawShape(QPainter& painter, const DrawItem& item) {
  for (const StyleGroup& group : item.geometry->groups) {
    for (const FillLayer& fill : group.fills) {
      // Radial gradient textures are coarse and need smoothing between texels.
      const bool radial = fill.style.type == swf::FillType::RadialGradient ||
                          fill.style.type == swf::FillType::FocalRadialGradient;
      // Bitmaps are smoothed when their fill asks for it, except at low
      // quality (no anti-aliasing), where the player draws them plain.
      const bool smoothBitmap = IsSmoothedBitmap(fill.style.type) && painter.testRenderHint(QPainter::Antialiasing);
      painter.setRenderHint(QPainter::SmoothPixmapTransform, radial || smoothBitmap);
      const QImage* bitmap = fill.style.isBitmap() ? bitmapOf(item, fill.style.bitmapId) : nullptr;
      painter.fillPath(fill.path, brushes_.fillBrush(fill.style, item.color, fill.bounds, bitmap));
    }
    for (const StrokeLayer& stroke : group.strokes) {
      painter.strokePath(stroke.path, MakeLinePen(stroke.style, item.color, item.transform));
    }
  }
}

void FrameRenderer::paintRegion(QImage& target, const DrawList& items, const QRegion& region,
                                const QColor& background, bool antialias) {
  RunPainting([&] {
    QPainter painter(&target);
    painter.setClipRegion(region);
    painter.fillRect(region.boundingRect(), background);
    draw(painter, items, region, antialias);
  });
}

QImage FrameRenderer::renderImage(const movie::Movie& movie, const ViewSettings& view) {
  QImage image(view.size, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  const swf::Rgba own = movie.backgroundColor();
  const QColor background = view.background.isValid() ? view.background : QColor(own.r, own.g, own.b);
  const DrawList items = collect(movie, ViewTransform(movie, view));
  paintRegion(image, items, QRegion(image.rect()), background, view.antialias);
  return image;
}

void FrameRenderer::clear() {
  brushes_.clear();
  shapes_.clear();
  bitmaps_.clear();
  morphDropsSeen_ = shapes_.morphs().drops();
  drawingDropsSeen_ = shapes_.drawings().drops();
}

}  // namespace flash::render
