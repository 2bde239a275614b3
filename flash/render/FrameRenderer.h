#pragma once
// Draws frames of one film with QPainter. It keeps what is worth keeping
// between frames: shapes converted to paths, gradient brushes, pictures of
// shapes that move (ShapePictures.h), and the last frame's draw list, from
// which it tells the region that changed.
#include <QImage>
#include <QPainter>
#include <QRegion>

#include "flash/render/BitmapDecoder.h"
#include "flash/render/DrawList.h"
#include "flash/render/LayerCache.h"
#include "flash/render/PaintStyles.h"
#include "flash/render/ShapeCache.h"
#include "flash/render/ShapePictures.h"
#include "flash/render/StageView.h"

namespace flash::render {

struct ViewSettings {
  QSize size;
  ScaleMode scaleMode = ScaleMode::ShowAll;
  ZoomView zoom;
  bool antialias = true;
  // The colour behind the film; invalid means the film's own background.
  QColor background;
};

class FrameRenderer {
 public:
  // Builds the draw list of the movie's current frame for a view.
  DrawList collect(const movie::Movie& movie, const QTransform& stageToDevice);

  // Paints the part `region` of a frame into `target` (premultiplied ARGB):
  // the background, then the items that meet it. Runs as RunPainting describes.
  void paintRegion(QImage& target, const DrawList& items, const QRegion& region, const QColor& background,
                   bool antialias);

  // The whole picture of the movie's current frame: background and shapes.
  QImage renderImage(const movie::Movie& movie, const ViewSettings& view);

  // Forgets every converted shape and brush (another film is coming).
  void clear();
  const ShapeCache& shapes() const { return shapes_; }
  const ShapePictures& pictures() const { return pictures_; }

 private:
  // Where items are being drawn: the frame's picture or a layer's, whose top
  // left corner stands at `origin` in device pixels.
  struct Surface {
    QImage* image;
    QPoint origin;
    bool isLayer;
  };
  void drawRange(QPainter& painter, const Surface& surface, const DrawList& items, size_t begin, size_t end,
                 const QRegion& exposed, bool antialias);
  void drawItem(QPainter& painter, const DrawItem& item, QPoint origin);
  void paintLayer(QPainter& painter, const Surface& surface, const DrawList& items, size_t begin,
                  const QRegion& exposed, bool antialias);
  QImage layerPicture(const DrawList& items, size_t begin, const QRect& area, bool antialias);
  void drawShape(QPainter& painter, const DrawItem& item, const QTransform& toSurface);
  bool drawKeptPicture(QPainter& painter, const DrawItem& item, const QTransform& toSurface);
  void drawStrokeOutline(QPainter& painter, const DrawItem& item, const StrokeLayer& stroke,
                         const QTransform& toSurface);
  void drawPicture(QPainter& painter, const DrawItem& item);

  const QImage* bitmapOf(const DrawItem& item, uint16_t bitmapId);

  ShapeCache shapes_;
  ShapePictures pictures_;
  LayerCache layers_;
  BrushCache brushes_;
  BitmapCache bitmaps_;
  uint64_t morphDropsSeen_ = 0;
  uint64_t drawingDropsSeen_ = 0;
  uint64_t gridDropsSeen_ = 0;
};

// The view's transform from the film's stage to device pixels.
QTransform ViewTransform(const movie::Movie& movie, const ViewSettings& view);

}  // namespace flash::render
