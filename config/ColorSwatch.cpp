/*
 * Shows a colour by setting the palette's Window role to it and filling the frame's background.
 */
#include "config/ColorSwatch.h"

#include <QPalette>

#include "platform/ColorNumber.h"

namespace config {

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setAutoFillBackground(true);
  setColor(0);
}

void ColorSwatch::setColor(std::uint32_t color) {
  color_ = color;
  QPalette filled = palette();
  // The colour number is stored as given and is converted only for display by platform::ToQColor.
  filled.setColor(QPalette::Window, platform::ToQColor(color));
  setPalette(filled);
}

}  // namespace config
