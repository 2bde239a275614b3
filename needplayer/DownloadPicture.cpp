/*
 * Draws the 88 x 31 download button in code: a red gradient face with a dark border, a white round
 * badge holding a red down arrow at the left, and two lines of white text to its right.
 * DownloadPicture paints the face, has DrawDownloadBadge paint the badge, then picks a font for
 * each line through FittingFont before drawing that line into its own box.
 */
#include "needplayer/DownloadPicture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace needplayer {
namespace {

constexpr int kWidth = 88;
constexpr int kHeight = 31;

// A round badge with an arrow pointing down: "download".
void DrawDownloadBadge(QPainter& painter, const QRectF& badge) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(badge);

  const QPointF centre = badge.center();
  QPainterPath arrow;
  // The shaft is 4 pixels wide and runs from 7 above the centre to 1 above it; the head is 12 wide
  // there and narrows to a point 7 below the centre.
  arrow.moveTo(centre.x() - 2, centre.y() - 7);
  arrow.lineTo(centre.x() + 2, centre.y() - 7);
  arrow.lineTo(centre.x() + 2, centre.y() - 1);
  arrow.lineTo(centre.x() + 6, centre.y() - 1);
  arrow.lineTo(centre.x(), centre.y() + 7);
  arrow.lineTo(centre.x() - 6, centre.y() - 1);
  arrow.lineTo(centre.x() - 2, centre.y() - 1);
  arrow.closeSubpath();
  painter.setBrush(QColor(0xb3, 0x12, 0x17));
  painter.drawPath(arrow);
}

// The largest font up to `largest` pixels in which `text` fits `width`; a
// condensed face is preferred, since the button is small.
QFont FittingFont(const QString& text, qreal width, int largest, bool bold) {
  QFont font;
  font.setFamilies({"DejaVu Sans Condensed", font.family()});
  font.setBold(bold);
  // Counts down from `largest` and stops at the first size whose width fits; if none fits, the
  // font keeps 7 pixels, the last size tried.
  for (int pixelSize = largest; pixelSize > 6; --pixelSize) {
    font.setPixelSize(pixelSize);
    if (QFontMetricsF(font).horizontalAdvance(text) <= width) break;
  }
  return font;
}

}  // namespace

QPixmap DownloadPicture() {
  QPixmap picture(kWidth, kHeight);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient face(0, 0, 0, kHeight);
  face.setColorAt(0, QColor(0xe0, 0x2a, 0x2f));
  face.setColorAt(1, QColor(0x8c, 0x0c, 0x10));
  painter.setPen(QColor(0x5a, 0x06, 0x09));
  painter.setBrush(face);
  // Offset by half a pixel and one pixel smaller, so the one-pixel pen covers whole pixels inside
  // the picture instead of being clipped at its edges.
  painter.drawRect(QRectF(0.5, 0.5, kWidth - 1, kHeight - 1));

  DrawDownloadBadge(painter, QRectF(4, 5, 21, 21));

  painter.setPen(Qt::white);
  // Both boxes start at x 29, right of the badge that ends at 25, and leave 2 pixels at the right;
  // the upper one spans y 3 to 14, the lower 14 to 28.
  const QRectF upper(29, 3, kWidth - 31, 11);
  const QRectF lower(29, 14, kWidth - 31, 14);
  painter.setFont(FittingFont("Get the", upper.width(), 9, false));
  painter.drawText(upper, Qt::AlignLeft | Qt::AlignVCenter, "Get the");
  painter.setFont(FittingFont("Flash Player", lower.width(), 11, true));
  painter.drawText(lower, Qt::AlignLeft | Qt::AlignVCenter, "Flash Player");
  return picture;
}

}  // namespace needplayer
