/*
 * Draws a film's frames from a draw list. collect builds the list for a view and, first, prunes
 * kept layer pictures, starts a new frame of shape pictures, and empties the brush cache when the
 * shape cache has dropped geometries. paintRegion fills the background and walks the list with
 * drawRange. drawRange draws shape items through drawItem and hands each BeginLayer span to
 * paintLayer. paintLayer takes a layer picture from LayerCache or renders one offscreen
 * (layerPicture recurses into drawRange), then draws or composites it. A shape is drawn either as
 * a kept picture from ShapePictures or path by path with cached brushes.
 */
#include "flash/render/FrameRenderer.h"

#include <algorithm>

#include "flash/render/BitmapBrush.h"
#include "flash/render/BitmapFilters.h"
#include "flash/render/BlendModes.h"
#include "flash/render/SerialPainting.h"
#include "flash/render/StrokeOutline.h"

namespace flash::render {

namespace {
// The film header's frame size as a rectangle, its corners taken just as the header gives them.
QRectF StageRect(const movie::Movie& movie) {
  const swf::Rect& size = movie.film().header.frameSize;
  return QRectF(QPointF(size.xMin, size.yMin), QPointF(size.xMax, size.yMax));
}
}  // namespace

QTransform ViewTransform(const movie::Movie& movie, const ViewSettings& view) {
  return StageTransform(StageRect(movie), QSizeF(view.size), view.scaleMode, view.zoom);
}

// The order matters. The layer cache is pruned against this frame's items, and shape pictures
// start their frame, before anything is painted.
DrawList FrameRenderer::collect(const movie::Movie& movie, const QTransform& stageToDevice) {
  DrawList items = CollectDrawList(movie, stageToDevice, shapes_);
  layers_.keepOnly(items);
  pictures_.startFrame();
  // Brushes are kept by the address of their fill style: when morph or
  // drawing geometries went, so must the brushes made for their styles.
  if (shapes_.morphs().drops() != morphDropsSeen_ || shapes_.drawings().drops() != drawingDropsSeen_ ||
      shapes_.scalingGrids().drops() != gridDropsSeen_) {
    // Recording the counters means the brushes are emptied once for each change, not on every
    // later frame.
    morphDropsSeen_ = shapes_.morphs().drops();
    drawingDropsSeen_ = shapes_.drawings().drops();
    gridDropsSeen_ = shapes_.scalingGrids().drops();
    brushes_.clear();
  }
  return items;
}

// Null when the item has no dictionary, the id names no bitmap, or the image could not be made;
// otherwise a pointer to the image that bitmaps_ holds.
const QImage* FrameRenderer::bitmapOf(const DrawItem& item, uint16_t bitmapId) {
  const swf::BitmapDefinition* bitmap = item.dictionary ? item.dictionary->bitmap(bitmapId) : nullptr;
  if (bitmap == nullptr) return nullptr;
  const QImage& picture = bitmaps_.image(*bitmap);
  return picture.isNull() ? nullptr : &picture;
}

// Draws items[begin, end). With one exposed rectangle, a cheap rectangle test stands in for the
// region test. A layer's inner items are never drawn here: for a BeginLayer at i=3 with layerEnd 7
// and end 10, i becomes 7 and the loop resumes at 8. This skip happens even when the layer misses
// the exposed area. Clamping to end-1 ends the loop when layerEnd lies past end, and max keeps i
// from moving back. Kinds other than Shape and BeginLayer are passed over.
void FrameRenderer::drawRange(QPainter& painter, const Surface& surface, const DrawList& items, size_t begin,
                              size_t end, const QRegion& exposed, bool antialias) {
  const QRect exposedBounds = exposed.boundingRect();
  const bool singleRect = exposed.rectCount() <= 1;
  for (size_t i = begin; i < end; ++i) {
    const DrawItem& item = items[i];
    const QRect bounds = item.deviceBounds.toAlignedRect();
    const bool meets = singleRect ? exposedBounds.intersects(bounds) : exposed.intersects(bounds);
    if (item.kind == DrawKind::Shape) {
      if (meets) drawItem(painter, item, surface.origin);
    } else if (item.kind == DrawKind::BeginLayer) {
      if (meets) paintLayer(painter, surface, items, i, exposed, antialias);
      i = std::max(i, std::min(item.layerEnd, end - 1));  // past its end entry
    }
  }
}

void FrameRenderer::drawItem(QPainter& painter, const DrawItem& item, QPoint origin) {
  // Device pixels to surface pixels: with origin (100,50), device point (130,60) lands at (30,10).
  const QTransform toSurface = QTransform::fromTranslate(-origin.x(), -origin.y());
  // The clip path is already in device coordinates, so it is set under toSurface alone.
  // save/restore confines it to this item.
  if (item.clip) {
    painter.save();
    painter.setTransform(toSurface);
    painter.setClipPath(*item.clip, Qt::IntersectClip);
  }
  painter.setTransform(item.transform * toSurface);
  if (item.picture) {
    drawPicture(painter, item);
  } else if (!drawKeptPicture(painter, item, toSurface)) {
    drawShape(painter, item, toSurface);
  }
  if (item.clip) painter.restore();
}

// Returns false to let drawShape paint the paths instead. ShapePictures gets the full device
// transform, colour and antialiasing, and a callback that paints the shape into a picture.
bool FrameRenderer::drawKeptPicture(QPainter& painter, const DrawItem& item, const QTransform& toSurface) {
  // Pictures are in device pixels; a surface of another pixel ratio scales them.
  if (painter.device()->devicePixelRatio() != 1) return false;
  const bool antialias = painter.testRenderHint(QPainter::Antialiasing);
  const ShapePictures::Placed placed =
      pictures_.find(*item.geometry, item.transform * toSurface, item.color, antialias,
                     [this, &item](QPainter& into) { drawShape(into, item, QTransform()); });
  if (!placed.picture) return false;
  // The kept picture is in surface pixels, so the item transform must not apply to it.
  painter.resetTransform();
  painter.drawImage(placed.at, *placed.picture);
  return true;
}

void FrameRenderer::drawPicture(QPainter& painter, const DrawItem& item) {
  // Smoothed as the stream asks, except at low quality as bitmaps are.
  painter.setRenderHint(QPainter::SmoothPixmapTransform,
                        item.smoothPicture && painter.testRenderHint(QPainter::Antialiasing));
  // A colour transform yields a fresh transformed copy of the picture on each draw.
  if (item.color.isIdentity()) {
    painter.drawImage(item.pictureRect, *item.picture);
  } else {
    painter.drawImage(item.pictureRect, ColorTransformed(*item.picture, item.color));
  }
}

void FrameRenderer::drawShape(QPainter& painter, const DrawItem& item, const QTransform& toSurface) {
  // Within each group, all fills are painted before its strokes, so strokes lie over the fills of
  // the same group.
  for (const StyleGroup& group : item.geometry->groups) {
    for (const FillLayer& fill : group.fills) {
      // Radial gradient textures are coarse and need smoothing between texels.
      const bool radial = fill.style.type == swf::FillType::RadialGradient ||
                          fill.style.type == swf::FillType::FocalRadialGradient;
      // Bitmaps are smoothed when their fill asks for it, except at low
      // quality (no anti-aliasing), where the player draws them plain.
      const bool smoothBitmap = IsSmoothedBitmap(fill.style.type) && painter.testRenderHint(QPainter::Antialiasing);
      // The smoothing hint is set again for each fill because fills of one shape differ.
      painter.setRenderHint(QPainter::SmoothPixmapTransform, radial || smoothBitmap);
      const QImage* bitmap = fill.style.isBitmap() ? bitmapOf(item, fill.style.bitmapId) : nullptr;
      painter.fillPath(fill.path, brushes_.fillBrush(fill.style, item.color, fill.bounds, bitmap));
    }
    for (const StrokeLayer& stroke : group.strokes) {
      if (NeedsStrokeOutline(stroke.style)) {
        drawStrokeOutline(painter, item, stroke, toSurface);
      } else {
        painter.strokePath(stroke.path, MakeLinePen(stroke.style, item.color, item.transform));
      }
    }
  }
}

// The outline is built in device coordinates from the shape transform and devicePixelsPerTwip, so
// it is filled under toSurface only. A plain colour brush is used unless the line has a fill
// style.
void FrameRenderer::drawStrokeOutline(QPainter& painter, const DrawItem& item, const StrokeLayer& stroke,
                                      const QTransform& toSurface) {
  const swf::LineStyle& style = stroke.style;
  const QPainterPath outline = StrokeOutline(stroke.path, style, item.transform, item.devicePixelsPerTwip);
  QBrush brush(item.color.apply(style.color));
  if (style.fill) {
    const swf::FillStyle& fill = *style.fill;
    const QImage* bitmap = fill.isBitmap() ? bitmapOf(item, fill.bitmapId) : nullptr;
    // Fill bounds are the path bounds widened by half the line width: width 40 widens each side by
    // 20, so the fill covers the whole stroke.
    const double reach = style.width / 2.0;
    const QRectF bounds = stroke.path.boundingRect().adjusted(-reach, -reach, reach, reach);
    brush = brushes_.fillBrush(fill, item.color, bounds, bitmap);
    // The fill lies in the shape's coordinates; the outline is in the device's.
    brush.setTransform(brush.transform() * item.transform);
    const bool radial = fill.type == swf::FillType::RadialGradient || fill.type == swf::FillType::FocalRadialGradient;
    const bool smoothBitmap = IsSmoothedBitmap(fill.type) && painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, radial || smoothBitmap);
  }
  painter.save();
  painter.setTransform(toSurface);
  painter.fillPath(outline, brush);
  painter.restore();
}

// Renders one layer span and puts its picture on the surface.
void FrameRenderer::paintLayer(QPainter& painter, const Surface& surface, const DrawList& items, size_t begin,
                               const QRegion& exposed, bool antialias) {
  const DrawItem& item = items[begin];
  const LayerStyle& style = *item.layer;
  // The picture covers the layer as far as the surface, and as far past it as
  // its filters pull pixels in from (within reason: a huge blur at a high zoom
  // adds nothing visible past a screenful, nor past the surface's own size,
  // which keeps a small picture's filters as cheap as the picture).
  const QRect whole = style.pictureRect();
  constexpr int kFarthestReach = 512;
  const int farthestX = std::min(kFarthestReach, surface.image->width());
  const int farthestY = std::min(kFarthestReach, surface.image->height());
  // Each filter reach is capped at 512 pixels and at the surface's size: a left reach of 2000 on a
  // 300-pixel-wide surface becomes 300.
  const QMargins reach(std::min(style.filterReach.left(), farthestX), std::min(style.filterReach.top(), farthestY),
                       std::min(style.filterReach.right(), farthestX),
                       std::min(style.filterReach.bottom(), farthestY));
  const QRect area = whole & QRect(surface.origin, surface.image->size()).marginsAdded(reach);
  if (area.isEmpty()) return;
  // Alpha and erase change the layer they are drawn into; the frame itself
  // stays opaque, so there they leave nothing.
  const swf::BlendMode mode = style.blendMode;
  if ((mode == swf::BlendMode::Alpha || mode == swf::BlendMode::Erase) && !surface.isLayer) return;

  QImage picture;
  // A kept picture is used only when nothing was cropped. A picture cropped to the surface would
  // miss pixels once the layer moves.
  if (style.cacheAsBitmap && area == whole) {
    picture = layers_.find(items, begin, antialias);
    if (picture.isNull()) {
      picture = layerPicture(items, begin, area, antialias);
      if (!picture.isNull()) layers_.keep(items, begin, antialias, picture);
    }
  } else {
    picture = layerPicture(items, begin, area, antialias);
  }
  if (picture.isNull()) return;
  // The mask path is in device coordinates, so the picture's own corner is passed along.
  if (item.clip) MaskPicture(picture, area.topLeft(), *item.clip, antialias);  // detaches a kept picture

  const QPoint at = area.topLeft() - surface.origin;
  if (mode == swf::BlendMode::Normal || mode == swf::BlendMode::Layer) {
    painter.save();
    painter.resetTransform();
    painter.drawImage(at, picture);
    painter.restore();
    return;
  }
  // The other modes mix with the pixels below, which the painter must let go
  // of first. A frame for a scaled screen holds more pixels than the view has.
  const QRegion shown = exposed.translated(-surface.origin);
  const qreal ratio = surface.image->devicePixelRatio();
  // Composite writes the surface's pixels directly, so the painter must end first. Afterwards it
  // is begun again, and its clip and antialiasing are restored, since begin resets them.
  painter.end();
  if (ratio == 1) {
    Composite(*surface.image, at, picture, mode, shown);
  } else {
    const QTransform toPixels = QTransform::fromScale(ratio, ratio);
    // The picture is in device pixels while the surface holds ratio times as many. With ratio 2,
    // at (10,5) and size 20x10 become (20,10) and 40x20.
    const QRect placed = toPixels.mapRect(QRectF(QRect(at, picture.size()))).toAlignedRect();
    const QImage scaled = picture.scaled(placed.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Composite(*surface.image, placed.topLeft(), scaled, mode, toPixels.map(shown));
  }
  painter.begin(surface.image);
  if (!surface.isLayer) painter.setClipRegion(shown);
  painter.setRenderHint(QPainter::Antialiasing, antialias);
}

// The picture's top left stands at area.topLeft(). Returns a null image when that size cannot be
// allocated.
QImage FrameRenderer::layerPicture(const DrawList& items, size_t begin, const QRect& area, bool antialias) {
  const DrawItem& item = items[begin];
  const LayerStyle& style = *item.layer;
  QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
  if (picture.isNull()) return picture;  // too large to hold
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    if (style.opaqueBackground) {
      const swf::Rgba c = *style.opaqueBackground;
      // The opaque background is a solid colour whose alpha is ignored, placed in the picture's
      // coordinates.
      painter.fillRect(style.contentBounds.translated(-area.topLeft()), QColor(c.r, c.g, c.b));
    }
    const Surface surface{&picture, area.topLeft(), true};
    // The items strictly between the begin and end entries. The picture's painter has no clip; the
    // whole area counts as exposed.
    drawRange(painter, surface, items, begin + 1, std::min(item.layerEnd, items.size()), QRegion(area), antialias);
  }
  // Filters run after the painter's scope closes, so they act on finished pixels.
  for (const swf::Filter& filter : style.filters) ApplyFilter(picture, filter, style.filterScaleX, style.filterScaleY);
  return picture;
}

void FrameRenderer::paintRegion(QImage& target, const DrawList& items, const QRegion& region,
                                const QColor& background, bool antialias) {
  RunPainting([&] {
    QPainter painter(&target);
    painter.setClipRegion(region);
    // The bounding rectangle is filled, but the clip keeps the background to the region itself.
    painter.fillRect(region.boundingRect(), background);
    painter.setRenderHint(QPainter::Antialiasing, antialias);
    const Surface surface{&target, QPoint(0, 0), false};
    drawRange(painter, surface, items, 0, items.size(), region, antialias);
  });
}

// Collects a fresh draw list and paints the whole image. A null image when the view size cannot be
// allocated.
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
  pictures_.clear();
  layers_.clear();
  bitmaps_.clear();
  // Counters are read after shapes_ is cleared, so the next collect sees no change and does not
  // clear brushes for nothing.
  morphDropsSeen_ = shapes_.morphs().drops();
  drawingDropsSeen_ = shapes_.drawings().drops();
  gridDropsSeen_ = shapes_.scalingGrids().drops();
}

}  // namespace flash::render
