#include "needplayer/PictureButton.h"

#include <QMouseEvent>

namespace needplayer {

PictureButton::PictureButton(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

void PictureButton::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

// Like a button, the click counts when the left button is let go over the
// picture it was pressed on.
void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit clicked();
}

}  // namespace needplayer
