#pragma once
// A frame as a flat list of shapes to draw, in drawing order, each with its
// full transform to the device, its colour transform and its device bounds.
// A clip with a blend mode, filters, bitmap caching or an opaque background
// is bracketed by a begin and an end entry: what lies between is drawn into
// an off-screen picture, which is filtered and laid over what is below.
// Comparing the lists of two frames tells which part of the picture changed.
#include <QPainterPath>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <vector>

#include "flash/render/ColorXform.h"
#include "flash/render/LayerStyle.h"
#include "flash/render/ShapeCache.h"
#include "flash/movie/Movie.h"

namespace flash::render {

enum class DrawKind : uint8_t { Shape, BeginLayer, EndLayer };

struct DrawItem {
  DrawKind kind = DrawKind::Shape;
  uint64_t key = 0;  // which placement this is: the depths from the main timeline down
  const ShapeGeometry* geometry = nullptr;
  QTransform transform;  // shape coordinates to device pixels
  ColorXform color;
  QRectF deviceBounds;
  std::shared_ptr<const QPainterPath> clip;  // device coordinates; null draws unclipped
  const swf::Dictionary* dictionary = nullptr;  // where the bitmaps of bitmap fills are found
  // The view's scale, device pixels a stage twip: lines that keep their
  // width under scaling follow only this.
  double devicePixelsPerTwip = 1.0 / 20;
  // Layer entries: how the layer is made; on the begin entry, `transform` is
  // the clip's own, `deviceBounds` its picture's and `clip` masks the picture;
  // `layerEnd` is the index of its end entry.
  std::shared_ptr<const LayerStyle> layer;
  size_t layerEnd = 0;

  // A video's picture, drawn instead of a shape (geometry is null then) over
  // `pictureRect` in the item's coordinates (twips).
  const QImage* picture = nullptr;
  uint64_t pictureSerial = 0;  // changes with the picture's content
  QRectF pictureRect;
  bool smoothPicture = false;

  // Same placement drawn the same way.
  bool drawsLike(const DrawItem& other) const;
};

using DrawList = std::vector<DrawItem>;

// Walks the movie's display lists (sprites included, masks applied) and turns
// each placed shape into an item. Shapes are converted through `cache`.
DrawList CollectDrawList(const movie::Movie& movie, const QTransform& stageToDevice, ShapeCache& cache);

// The device region whose picture differs between two frames: the old and new
// bounds of every placement that appeared, went or changed, and the whole
// picture of every layer around one.
QRegion ChangedRegion(const DrawList& before, const DrawList& after);

}  // namespace flash::render
