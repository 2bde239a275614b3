/*
 * Converts between 0x00BBGGRR colour numbers and opaque QColors by shifting bytes.
 */
#include "platform/ColorNumber.h"

namespace platform {

QColor ToQColor(ColorNumber color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

ColorNumber ToColorNumber(const QColor& color) {
  return static_cast<ColorNumber>(color.red()) | (static_cast<ColorNumber>(color.green()) << 8) |
         (static_cast<ColorNumber>(color.blue()) << 16);
}

}  // namespace platform
