#pragma once
// Colour numbers in the Windows form 0x00BBGGRR (red in the low byte), as the
// colour dialog gives them, settings.inf stores them and the control's
// BackgroundColor takes them, and the Qt colours they stand for.
#include <QColor>

#include "platform/Desktop.h"

namespace platform {

// The byte above blue is ignored.
QColor ToQColor(ColorNumber color);
ColorNumber ToColorNumber(const QColor& color);

}  // namespace platform
