#include "pictures/ConfiguratorIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pictures {
namespace {

// A strip of film with a play sign on it, drawn into a square of `size` pixels.
QPixmap DrawPicture(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 32.0, size / 32.0);

  QLinearGradient strip(0, 0, 0, 32);
  strip.setColorAt(0, QColor(0x3a, 0x3f, 0x58));
  strip.setColorAt(1, QColor(0x14, 0x17, 0x26));
  painter.setPen(Qt::NoPen);
  painter.setBrush(strip);
  painter.drawRoundedRect(QRectF(1, 3, 30, 26), 4, 4);

  // Sprocket holes along the top and the bottom edge.
  painter.setBrush(QColor(0xe8, 0xe8, 0xf0));
  for (int x = 4; x < 30; x += 6) {
    painter.drawRect(QRectF(x, 5, 3, 2));
    painter.drawRect(QRectF(x, 25, 3, 2));
  }

  QPainterPath play;
  play.moveTo(12, 10);
  play.lineTo(23, 16);
  play.lineTo(12, 22);
  play.closeSubpath();
  painter.setBrush(QColor(0xff, 0xa5, 0x1e));
  painter.drawPath(play);
  return picture;
}

}  // namespace

QPixmap ConfiguratorPicture() { return DrawPicture(32); }

QIcon ConfiguratorIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(DrawPicture(size));
  return icon;
}

}  // namespace pictures
