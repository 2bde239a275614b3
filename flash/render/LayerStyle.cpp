/*
 * Works out what a clip's off-screen layer needs: whether any placement setting calls for one, how
 * far each filter spreads past its input, and the pixel rectangle the finished picture covers.
 */
#include "flash/render/LayerStyle.h"

#include <algorithm>
#include <cmath>

#include "flash/render/BitmapFilters.h"

namespace flash::render {

QRect LayerStyle::pictureRect() const {
  // An empty content box gives an empty picture, whatever the filters reach; otherwise the box is
  // rounded outward to whole pixels before the margins go on.
  if (contentBounds.isEmpty()) return {};
  return contentBounds.toAlignedRect().marginsAdded(filterReach);
}

bool NeedsLayer(swf::BlendMode mode, const std::vector<swf::Filter>& filters, bool cacheAsBitmap,
                const std::optional<swf::Rgba>& opaqueBackground) {
  return mode != swf::BlendMode::Normal || !filters.empty() || cacheAsBitmap || opaqueBackground.has_value();
}

QMargins FilterReach(const swf::Filter& filter, double scaleX, double scaleY) {
  using K = swf::FilterKind;
  if (filter.kind == K::ColorMatrix || filter.kind == K::Convolution) return {};
  const BlurSize blur = BlurSizeOf(filter, scaleX, scaleY);
  const int reachX = blur.reachX(), reachY = blur.reachY();
  if (filter.kind == K::Blur || filter.kind == K::Glow) return {reachX, reachY, reachX, reachY};
  // Shadows move the blurred picture; bevels reach both ways, and inner
  // shadows read the blurred outside from as far as they are moved.
  const QPoint offset = FilterOffset(filter, scaleX, scaleY);
  const bool bothWays = filter.kind == K::Bevel || filter.kind == K::GradientBevel || filter.inner;
  const int dx = std::abs(offset.x()), dy = std::abs(offset.y());
  // A drop shadow with reach 6 and offset (4, -3) gets left 6, right 10, top 9, bottom 6; a bevel
  // with that offset gets 10 on both sides and 9 top and bottom.
  const int left = reachX + (bothWays || offset.x() < 0 ? dx : 0);
  const int right = reachX + (bothWays || offset.x() > 0 ? dx : 0);
  const int top = reachY + (bothWays || offset.y() < 0 ? dy : 0);
  const int bottom = reachY + (bothWays || offset.y() > 0 ? dy : 0);
  return {left, top, right, bottom};
}

}  // namespace flash::render
