/*
 * Emits clicked on a left press, then lets QLabel handle every press as before.
 */
#include "player/info/ClickableLabel.h"

#include <QMouseEvent>

namespace player::info {

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(event);
}

}  // namespace player::info
