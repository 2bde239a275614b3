#pragma once
// Where the film's stage lands in a view: the scale mode decides how the stage
// rectangle fits the view, and the zoom view picks the part of the stage that
// is shown. Film coordinates are twips (20 to a pixel at the film's own size).
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace flash::render {

// The numbers are the control's ScaleMode values.
enum class ScaleMode {
  ShowAll = 0,   // whole stage visible, shape kept, centred (bars beside it)
  NoBorder = 1,  // view filled, shape kept, the overflow cut off
  ExactFit = 2,  // stretched to the view
  NoScale = 3,   // the film at its own size, centred
};

// True for the numbers above; anything else is not a scale mode.
bool IsScaleMode(int value);

// The part of the stage that is shown, as a fraction of the whole stage around a
// centre given in stage fractions (0.5, 0.5 is the middle).
struct ZoomView {
  double centerX = 0.5;
  double centerY = 0.5;
  double fraction = 1.0;

  // 0 shows the whole stage again; n > 0 shows n% of the current view (so
  // zooms compound; above 100 zooms out); negative values change nothing.
  void zoom(int percent);
  bool isWhole() const { return fraction == 1.0 && centerX == 0.5 && centerY == 0.5; }
};

// The visible part of the stage in film coordinates.
QRectF VisibleStage(const QRectF& stageTwips, const ZoomView& zoom);

// Maps film coordinates (twips) to view pixels. An empty stage or view maps
// everything to the view's origin at the film's own size.
QTransform StageTransform(const QRectF& stageTwips, const QSizeF& viewSize, ScaleMode mode,
                          const ZoomView& zoom = {});

}  // namespace flash::render
