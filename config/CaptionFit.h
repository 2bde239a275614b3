#pragma once
// The window layouts were drawn for a narrow 8-point system font. With the
// wider fonts of this platform the captions of check boxes and option buttons
// could be cut off at the widths drawn for them, so the window's font is chosen
// to fit them.
#include <QWidget>

namespace config {

// True when the caption of every check box and option button in `window` fits
// the width of its control.
bool CaptionsFit(const QWidget& window);

// Gives `window` the largest dialog font from 11 pixels down to 9 at which every
// caption fits, trying the window's own family before a condensed one at each
// size. When none fits, the last one tried is kept.
void FitFontToCaptions(QWidget& window);

}  // namespace config
