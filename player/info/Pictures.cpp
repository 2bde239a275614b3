/*
 * Paints the built-in pictures in code, so no picture file is needed. The title strip and the two
 * skins are vertical gradients made by Gradient. The button icons come from DrawButtonPicture,
 * which sets a black pen and brush on a transparent pixmap and hands an area trimmed by a margin
 * to DrawPicture. DrawPicture measures every shape from `unit`, the shorter side of that area,
 * using Triangle and DrawArrow, so each icon scales with its button.
 */
#include "player/info/Pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace player::info {
namespace {

QPixmap Gradient(QSize size, const QColor& top, const QColor& bottom) {
  QPixmap picture(size);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, 0, size.height());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  // The fill covers the whole pixmap, whose contents are undefined when it is created.
  painter.fillRect(picture.rect(), gradient);
  return picture;
}

// A triangle pointing right (or left) inside `box`.
QPolygonF Triangle(const QRectF& box, bool pointsRight) {
  if (pointsRight) return QPolygonF({box.topLeft(), QPointF(box.right(), box.center().y()), box.bottomLeft()});
  return QPolygonF({box.topRight(), QPointF(box.left(), box.center().y()), box.bottomRight()});
}

// An arrow along the middle of `box`, its head at the right (or left) end.
void DrawArrow(QPainter& painter, const QRectF& box, bool pointsRight) {
  const double y = box.center().y();
  // The head's half-height and its length are both 45% of the shorter side: a 10 x 20 box gets a
  // head 4.5 long and 9 tall.
  const double head = std::min(box.width(), box.height()) * 0.45;
  painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
  const double tipX = pointsRight ? box.right() : box.left();
  const double backX = pointsRight ? tipX - head : tipX + head;
  painter.drawPolygon(QPolygonF({QPointF(tipX, y), QPointF(backX, y - head), QPointF(backX, y + head)}));
}

void DrawPicture(QPainter& painter, ButtonPicture kind, const QRectF& area) {
  const double unit = std::min(area.width(), area.height());
  // A square of side `unit` centred in the area, and helpers to split the area.
  const QRectF square(area.center().x() - unit / 2, area.center().y() - unit / 2, unit, unit);
  const auto leftPart = [&](double share) {
    return QRectF(area.left(), area.top(), area.width() * share, area.height());
  };
  const auto rightPart = [&](double share) {
    return QRectF(area.right() - area.width() * share, area.top(), area.width() * share, area.height());
  };
  switch (kind) {
    case ButtonPicture::Play:
      painter.drawPolygon(Triangle(square.adjusted(unit * 0.15, 0, -unit * 0.05, 0), true));
      break;
    case ButtonPicture::Stop: {
      const double barWidth = unit * 0.28;
      // Each bar is 0.28 unit wide and sits 0.12 unit from its edge, which leaves a gap of 1 - 2 x
      // 0.12 - 2 x 0.28 = 0.2 unit between the bars.
      painter.drawRect(QRectF(square.left() + unit * 0.12, square.top(), barWidth, unit));
      painter.drawRect(QRectF(square.right() - unit * 0.12 - barWidth, square.top(), barWidth, unit));
      break;
    }
    case ButtonPicture::Rewind: {
      const double barWidth = unit * 0.12;
      painter.drawRect(QRectF(square.left(), square.top(), barWidth, unit));
      // The 0.88 unit left after the bar is split evenly, so each left-pointing triangle is 0.44
      // unit wide.
      const double half = (unit - barWidth) / 2;
      painter.drawPolygon(Triangle(QRectF(square.left() + barWidth, square.top(), half, unit), false));
      painter.drawPolygon(Triangle(QRectF(square.left() + barWidth + half, square.top(), half, unit), false));
      break;
    }
    case ButtonPicture::GoToEnd:
      painter.drawPolygon(Triangle(QRectF(square.left(), square.top(), unit * 0.5, unit), true));
      DrawArrow(painter, QRectF(square.left() + unit * 0.55, square.top(), unit * 0.45, unit), true);
      break;
    case ButtonPicture::NextFrame:
      // These two cases measure from the whole area rather than from the square: the triangle
      // spans 15% to 50% of the width and the arrow spans 60% to 90%.
      painter.drawPolygon(Triangle(leftPart(0.5).adjusted(area.width() * 0.15, 0, 0, 0), true));
      DrawArrow(painter, rightPart(0.4).adjusted(0, 0, -area.width() * 0.1, 0), true);
      break;
    case ButtonPicture::PreviousFrame:
      DrawArrow(painter, leftPart(0.4).adjusted(area.width() * 0.1, 0, 0, 0), false);
      painter.drawPolygon(Triangle(rightPart(0.5).adjusted(0, 0, -area.width() * 0.15, 0), false));
      break;
    case ButtonPicture::Loop: {
      painter.setBrush(Qt::NoBrush);
      const QRectF face = square.adjusted(unit * 0.1, unit * 0.1, -unit * 0.1, -unit * 0.1);
      // Qt gives angles in sixteenths of a degree. The arc starts at 100 degrees and sweeps 300
      // counterclockwise to 40 degrees, which leaves a gap between 40 and 100 degrees.
      painter.drawArc(face, 100 * 16, 300 * 16);
      // The hands of the clock.
      painter.drawLine(face.center(), QPointF(face.center().x(), face.top() + unit * 0.2));
      painter.drawLine(face.center(), QPointF(face.right() - unit * 0.22, face.center().y()));
      // The arrow head where the circle ends, pointing on round the face.
      painter.setBrush(Qt::black);
      // On a face of radius 0.4 unit, the point at 100 degrees lies about 0.07 unit left of centre
      // near the top, so the head sits where the arc starts and points right into the gap.
      const QPointF end(face.center().x() - unit * 0.07, face.top());
      const double head = unit * 0.12;
      painter.drawPolygon(
          QPolygonF({end + QPointF(head, 0), end + QPointF(-head * 0.3, -head), end + QPointF(-head * 0.3, head)}));
      break;
    }
    case ButtonPicture::Magnifier: {
      painter.setBrush(Qt::NoBrush);
      const double lens = unit * 0.6;
      const QRectF glass(square.left(), square.top(), lens, lens);
      painter.drawEllipse(glass);
      QPen handle = painter.pen();
      handle.setWidthF(std::max(2.0, unit * 0.14));
      painter.setPen(handle);
      // The handle starts 0.36 lens along each axis from the glass centre, about 0.51 lens away
      // and so just outside the rim of radius 0.5 lens, and runs to the square's bottom-right
      // corner.
      painter.drawLine(glass.center() + QPointF(lens * 0.36, lens * 0.36), square.bottomRight());
      break;
    }
  }
}

}  // namespace

QPixmap TitleStripPicture() {
  QPixmap picture = Gradient(QSize(312, 24), QColor(0, 0, 128), QColor(16, 132, 208));
  QPainter painter(&picture);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(13);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(picture.rect().adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Film Information"));
  return picture;
}

QPixmap InfoSkinPicture() { return Gradient(QSize(314, 292), QColor(176, 206, 240), QColor(236, 244, 255)); }

QPixmap PanelSkinPicture() { return Gradient(QSize(146, 85), QColor(40, 84, 176), QColor(8, 24, 96)); }

QPixmap DrawButtonPicture(ButtonPicture kind, QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(Qt::black);
  // Pen and margin scale with the shorter side. For a 21 x 19 icon the pen is 19 / 12, about 1.6
  // pixels, and the margin is 2.28, which leaves DrawPicture an area of about 16.4 x 14.4.
  pen.setWidthF(std::max(1.0, std::min(size.width(), size.height()) / 12.0));
  pen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::black);
  const double margin = std::min(size.width(), size.height()) * 0.12;
  DrawPicture(painter, kind, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(margin, margin, -margin, -margin));
  return picture;
}

}  // namespace player::info
