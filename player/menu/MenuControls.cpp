/*
 * Implements the menu's hot spots, which turn mouse press, move, enter and leave events into
 * signals, and the filled rectangle, which repaints only when its colour changes and lets the
 * mouse pass through.
 */
#include "player/menu/MenuControls.h"

#include <QMouseEvent>
#include <QPainter>

namespace player::menu {

HotSpot::HotSpot(const QString& name, QWidget* parent) : QLabel(parent) {
  setObjectName(name);
  setCursor(Qt::PointingHandCursor);
  setMouseTracking(true);
}

void HotSpot::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
    emit clicked();
    return;
  }
  // Buttons other than the left go to QLabel's own handling.
  QLabel::mousePressEvent(event);
}

void HotSpot::mouseMoveEvent(QMouseEvent* event) {
  // Taken here: passed on, the move would reach the panel beneath as a move
  // over the panel.
  event->accept();
  emit hovered();
}

void HotSpot::enterEvent(QEnterEvent* event) {
  emit hovered();
  QLabel::enterEvent(event);
}

void HotSpot::leaveEvent(QEvent* event) {
  emit left();
  QLabel::leaveEvent(event);
}

FilledRect::FilledRect(const QString& name, QColor color, QWidget* parent) : QWidget(parent), color_(color) {
  setObjectName(name);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FilledRect::setFillColor(QColor color) {
  // Same colour: no repaint, so repeated hover reports cost nothing.
  if (color == color_) return;
  color_ = color;
  update();
}

void FilledRect::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
}

}  // namespace player::menu
