#pragma once
// Small builders for the controls the information window and the panel share.
#include <QRect>

#include "player/info/Pictures.h"

class QLabel;
class QPushButton;
class QWidget;

namespace player::info {

// A white push button named `name` at `place`, showing `picture`.
QPushButton* MakePictureButton(QWidget* parent, const char* name, ButtonPicture picture, const QRect& place);

// A push button whose face is white.
void MakeWhite(QPushButton* button);

// The bold "X" button that closes or hides a borderless window.
QPushButton* MakeCloseXButton(QWidget* parent, const char* name, const QRect& place);

// A label without a background of its own.
QLabel* MakeTransparentLabel(QWidget* parent, const char* name, const QString& text, const QRect& place);

// A transparent label whose caption must show whole in `place`, which was
// drawn for a narrower font than this platform's: its font is the largest
// dialog font (11 down to 9 pixels, the label's own family before a condensed
// one) in which the caption fits.
QLabel* MakeCaptionLabel(QWidget* parent, const char* name, const QString& text, const QRect& place);

}  // namespace player::info
