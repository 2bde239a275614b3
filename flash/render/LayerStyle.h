#pragma once
// How a clip drawn through an off-screen layer is made and laid over what is
// below it: its blend mode, filters, bitmap caching and opaque background,
// and the device area its picture takes.
#include <QMargins>
#include <QRect>
#include <QTransform>
#include <optional>
#include <vector>

#include "flash/swf/Filters.h"

namespace flash::render {

struct LayerStyle {
  swf::BlendMode blendMode = swf::BlendMode::Normal;
  std::vector<swf::Filter> filters;
  bool cacheAsBitmap = false;
  std::optional<swf::Rgba> opaqueBackground;
  // Filters are sized in stage pixels and follow the view's scale.
  double filterScaleX = 1, filterScaleY = 1;
  // The device box of what the clip draws (the opaque background fills it),
  // and the pixels its filters reach past that box on each side.
  QRectF contentBounds;
  QMargins filterReach;

  bool operator==(const LayerStyle&) const = default;
  // The device pixels of the layer's picture: the content and what its filters add.
  QRect pictureRect() const;
};

// Whether a placement with these settings needs a layer at all.
bool NeedsLayer(swf::BlendMode mode, const std::vector<swf::Filter>& filters, bool cacheAsBitmap,
                const std::optional<swf::Rgba>& opaqueBackground);

// How far (device pixels) one filter's output reaches past its input on each side.
QMargins FilterReach(const swf::Filter& filter, double scaleX, double scaleY);

}  // namespace flash::render
