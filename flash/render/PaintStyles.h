#pragma once
// Brushes and pens for fill and line styles under a colour transform.
//
// Gradient brushes are costly to set up, so each one is built once per fill
// and colour transform and kept (see GradientTexture.h).
#include <QBrush>
#include <QImage>
#include <QPen>
#include <QTransform>
#include <unordered_map>
#include <vector>

#include "flash/render/ColorXform.h"
#include "flash/swf/Records.h"

namespace flash::render {

// A gradient shows at most this many stops; those past it are ignored.
constexpr size_t kMostGradientStops = 15;

// The stops a gradient is drawn with, in the film's order: the first
// kMostGradientStops, each ratio raised to at least the one before it (a
// stop listed out of order takes the place of the one before). Two stops at
// one ratio make a hard edge there: the first colour up to it, the second
// from it on.
std::vector<swf::GradientRecord> DrawnGradientRecords(const swf::Gradient& gradient);

// The gradient's colours at 256 evenly spaced positions, as premultiplied-free
// ARGB values, with the colour transform applied to the stops first.
std::array<QRgb, 256> GradientColors(const swf::Gradient& gradient, const ColorXform& color);

// A brush for the fill style in the shape's coordinates. Bitmap fills need
// their picture and give a transparent brush here (see BitmapBrush.h).
QBrush MakeFillBrush(const swf::FillStyle& style, const ColorXform& color);

// A pen for the line style, for a painter whose transform is `toDevice`. Lines
// thinner than one device pixel are drawn one pixel wide.
QPen MakeLinePen(const swf::LineStyle& style, const ColorXform& color, const QTransform& toDevice);

// Keeps gradient brushes between frames, keyed by the fill style object and
// the colour transform. The fill styles must outlive the cache.
class BrushCache {
 public:
  // `pathBounds` are the bounds of the path the brush fills (shape
  // coordinates); they are fixed for a given fill style of a shape.
  // `bitmap` is the decoded picture of a bitmap fill (null: none, drawn
  // transparent).
  const QBrush& fillBrush(const swf::FillStyle& style, const ColorXform& color, const QRectF& pathBounds,
                          const QImage* bitmap = nullptr);
  void clear() { brushes_.clear(); }
  size_t size() const { return brushes_.size(); }

 private:
  struct Key {
    const swf::FillStyle* style;
    ColorXform color;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  std::unordered_map<Key, QBrush, KeyHash> brushes_;
};

}  // namespace flash::render
