#pragma once
// The built-in pictures of the information window and the control panel, drawn
// in code: the title strip, the two skin gradients and the button icons.
#include <QPixmap>
#include <QSize>

namespace player::info {

// The information window's title strip: the words Film Information in white on a
// blue band, 312 x 24 pixels.
QPixmap TitleStripPicture();

// The information window's skin: a blue gradient of 314 x 292 pixels.
QPixmap InfoSkinPicture();

// The control panel's skin: a blue gradient of 146 x 85 pixels.
QPixmap PanelSkinPicture();

enum class ButtonPicture {
  Play,           // a play triangle
  Stop,           // two vertical bars
  Rewind,         // a bar followed by two reversed triangles
  GoToEnd,        // a play triangle followed by an arrow
  NextFrame,      // a play triangle followed by a small arrow
  PreviousFrame,  // a small arrow followed by a reversed triangle
  Loop,           // a clock face with an arrow
  Magnifier,      // a magnifying glass (the zoom choices)
};

// The picture `kind` drawn in black lines on a transparent ground, fitted into `size`.
QPixmap DrawButtonPicture(ButtonPicture kind, QSize size);

}  // namespace player::info
