#pragma once
// Shapes kept as anti-aliased pictures and copied onto the frame. Filling a
// path anti-aliased costs far more than copying its pixels, and most shapes
// of a film only move from frame to frame. A picture is made per shape, scale
// and rotation (the transform's linear part, exactly), colour transform and
// position within the pixel on a quarter-pixel grid; it is then laid at whole
// pixels, so an edge is never more than an eighth of a pixel from where a
// direct fill would put it. Laying a premultiplied picture over the frame
// gives what filling its paths there gives, as "over" does not care in which
// order layers of colour are merged.
//
// Only shapes that were drawn in an earlier frame get pictures, so a picture
// of one frame's drawing (a single picture rendered, a shape that scales
// every frame) never costs more than drawing it. Shapes whose look depends on
// more than these keys (bitmap fills, lines snapped to pixels or not scaled
// with the shape) are never kept. Pictures take at most kMostBytes together;
// those not used for a while go first.
#include <QImage>
#include <QPoint>
#include <QTransform>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "flash/render/ColorXform.h"
#include "flash/render/ShapeGeometry.h"

class QPainter;

namespace flash::render {

class ShapePictures {
 public:
  static constexpr size_t kMostBytes = size_t(48) << 20;
  // Larger pictures copy no faster than their paths fill.
  static constexpr int kLargestSide = 256;
  // Pictures unused for this many frames are dropped.
  static constexpr uint64_t kForgetAfterFrames = 120;

  // Paints a shape at the painter's current transform (set to the picture's).
  using Paint = std::function<void(QPainter&)>;

  struct Placed {
    const QImage* picture = nullptr;  // null: draw the shape directly
    QPoint at;                        // the picture's top left on the surface
  };

  // Called once per frame, before it is drawn.
  void startFrame();
  // The picture of `geometry` drawn with `toSurface` and `color`; made now
  // through `paint` when it is due and fits in the budget.
  Placed find(const ShapeGeometry& geometry, const QTransform& toSurface, const ColorXform& color, bool antialias,
              const Paint& paint);
  // Forgets every picture. (Pictures of geometries that are gone need not
  // be forgotten at once: they are kept by the geometry's identity, which no
  // other geometry takes, and go as they stay unused.)
  void clear();

  size_t bytes() const { return bytes_; }
  size_t pictureCount() const;

 private:
  // A shape drawn at one linear transform and colour, everywhere it is placed.
  struct Key {
    uint64_t geometry;  // its identity
    std::array<double, 4> linear;
    ColorXform color;
    bool antialias;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Picture {
    QImage image;
    QPoint offset;  // from the whole-pixel anchor to the picture's top left
  };
  static constexpr int kSteps = 4;  // positions within a pixel, per axis
  struct Family {
    uint64_t firstFrame = 0;
    uint64_t lastFrame = 0;
    bool suitable = false;
    size_t bytes = 0;  // its pictures'
    QRectF bounds;  // what the shape covers, device pixels, at no translation
    std::array<Picture, kSteps * kSteps> pictures;
  };

  Picture make(const Family& family, const Key& key, int stepX, int stepY, const Paint& paint) const;
  void dropFamily(std::unordered_map<Key, Family, KeyHash>::iterator at);

  std::unordered_map<Key, Family, KeyHash> families_;
  uint64_t frame_ = 1;
  size_t bytes_ = 0;
};

}  // namespace flash::render
