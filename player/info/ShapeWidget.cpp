/*
 * Paints the widget's rectangle, filled or outlined in one colour, and lets mouse events pass to
 * whatever lies beneath.
 */
#include "player/info/ShapeWidget.h"

#include <QPainter>

namespace player::info {

ShapeWidget::ShapeWidget(Style style, QColor color, QWidget* parent) : QWidget(parent), style_(style), color_(color) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (style_ == Style::Filled) {
    painter.fillRect(rect(), color_);
  } else {
    painter.setPen(color_);
    painter.setBrush(Qt::NoBrush);
    // Shrunk by one pixel so that the right and bottom lines of the outline fall inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace player::info
