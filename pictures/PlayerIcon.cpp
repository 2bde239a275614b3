#include "pictures/PlayerIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pictures {

QImage DrawPlayerIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 64.0, size / 64.0);

  // A rounded dark frame with a warm gradient screen.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x20, 0x22, 0x2a));
  painter.drawRoundedRect(QRectF(2, 6, 60, 52), 9, 9);
  QLinearGradient screen(0, 12, 0, 52);
  screen.setColorAt(0, QColor(0xff, 0x8a, 0x2b));
  screen.setColorAt(1, QColor(0xd6, 0x2f, 0x4b));
  painter.setBrush(screen);
  painter.drawRoundedRect(QRectF(8, 12, 48, 40), 5, 5);

  // Film strip holes along the top and bottom edges of the frame.
  painter.setBrush(QColor(0xf0, 0xf0, 0xf0));
  for (int x = 11; x < 56; x += 9) {
    painter.drawRect(QRectF(x, 7.5, 4, 3));
    painter.drawRect(QRectF(x, 53.5, 4, 3));
  }

  // The play mark.
  QPainterPath play;
  play.moveTo(26, 21);
  play.lineTo(44, 32);
  play.lineTo(26, 43);
  play.closeSubpath();
  painter.setBrush(Qt::white);
  painter.drawPath(play);
  return image;
}

QIcon PlayerIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(QPixmap::fromImage(DrawPlayerIcon(size)));
  return icon;
}

}  // namespace pictures
