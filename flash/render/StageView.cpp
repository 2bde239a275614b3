/*
 * Computes the visible part of the stage from a zoom view, and the transform that maps it into
 * view pixels. ZoomView::zoom compounds the shown fraction, VisibleStage turns the fraction and
 * centre into a twip rectangle, and StageTransform scales that rectangle by the scale mode and
 * centres it in the view.
 */
#include "flash/render/StageView.h"

#include <algorithm>

#include "flash/swf/FilmTwips.h"

namespace flash::render {

namespace {
constexpr double kTwipsPerPixel = swf::kFilmTwipsPerPixel;
// Zooming is bounded so that repeated zooms cannot collapse the view to nothing
// or blow it up past what a float transform can carry.
constexpr double kSmallestFraction = 1e-4;
constexpr double kLargestFraction = 1e4;
}  // namespace

bool IsScaleMode(int value) { return value >= 0 && value <= 3; }

void ZoomView::zoom(int percent) {
  if (percent < 0) return;
  if (percent == 0) {
    *this = ZoomView{};
    return;
  }
  // For example, fraction 1 zoomed by 50 gives 0.5, and by 50 again gives 0.25; the clamp keeps it
  // between 1e-4 and 1e4.
  fraction = std::clamp(fraction * percent / 100.0, kSmallestFraction, kLargestFraction);
}

QRectF VisibleStage(const QRectF& stageTwips, const ZoomView& zoom) {
  const double width = stageTwips.width() * zoom.fraction;
  const double height = stageTwips.height() * zoom.fraction;
  const double centerX = stageTwips.left() + stageTwips.width() * zoom.centerX;
  const double centerY = stageTwips.top() + stageTwips.height() * zoom.centerY;
  // For example, a 0..11000 by 0..8000 stage at fraction 0.5, centred, gives x 2750..8250 and y
  // 2000..6000.
  return {centerX - width / 2, centerY - height / 2, width, height};
}

QTransform StageTransform(const QRectF& stageTwips, const QSizeF& viewSize, ScaleMode mode,
                          const ZoomView& zoom) {
  const QRectF visible = VisibleStage(stageTwips, zoom);
  if (visible.width() <= 0 || visible.height() <= 0 || viewSize.isEmpty()) {
    return QTransform::fromScale(1 / kTwipsPerPixel, 1 / kTwipsPerPixel);
  }
  const double fitX = viewSize.width() / visible.width();
  const double fitY = viewSize.height() / visible.height();
  double scaleX = fitX;
  double scaleY = fitY;
  switch (mode) {
    case ScaleMode::ShowAll:
      scaleX = scaleY = std::min(fitX, fitY);
      break;
    case ScaleMode::NoBorder:
      scaleX = scaleY = std::max(fitX, fitY);
      break;
    case ScaleMode::ExactFit:
      break;
    case ScaleMode::NoScale:
      // NoScale ignores the view size: it uses a twentieth of a pixel per twip, enlarged by the
      // zoom, so fraction 0.5 gives a tenth.
      scaleX = scaleY = 1 / (kTwipsPerPixel * zoom.fraction);
      break;
  }
  // Centre the visible part of the stage in the view.
  const double offsetX = (viewSize.width() - visible.width() * scaleX) / 2 - visible.left() * scaleX;
  const double offsetY = (viewSize.height() - visible.height() * scaleY) / 2 - visible.top() * scaleY;
  return QTransform(scaleX, 0, 0, scaleY, offsetX, offsetY);
}

}  // namespace flash::render
