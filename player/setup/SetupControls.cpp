/*
 * Builds the setup dialog's caption fonts and its drawn pictures. Each function stands alone and
 * returns a new value, with no state shared between calls.
 */
#include "player/setup/SetupControls.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace player::setup {

QFont CaptionFont(double pointSize, bool bold, bool italic, const QString& text, int width) {
  const bool hasVerdana = QFontDatabase::families().contains(QStringLiteral("Verdana"));
  QFont font(hasVerdana ? QStringLiteral("Verdana") : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
  // Without the preferred face, the hint asks for a sans-serif replacement of the system font's
  // family.
  if (!hasVerdana) font.setStyleHint(QFont::SansSerif);
  font.setBold(bold);
  font.setItalic(italic);
  // The places were drawn for Verdana; another face may be wider.
  for (double size = pointSize; size >= pointSize * 0.6; size -= 0.25) {
    font.setPointSizeF(size);
    // Steps down 0.25 points and keeps the first size that fits; from 8.25 it tries down to 5.0
    // (60% is 4.95), and if even 5.0 is too wide that size stays and the text may overflow.
    if (QFontMetrics(font).horizontalAdvance(text) <= width) break;
  }
  return font;
}

QPixmap TabPicture(QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient shade(0, 0, 0, size.height());
  shade.setColorAt(0, QColor(250, 250, 252));
  shade.setColorAt(1, QColor(208, 214, 226));
  QPainterPath tab;
  // The rectangle reaches 6 pixels below the picture, so the lower corners and bottom edge are cut
  // off and the tab stays open towards its page; the half-pixel offset lays the one-pixel outline
  // on whole pixels.
  tab.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() + 6), 6, 6);
  painter.setPen(QColor(150, 158, 176));
  painter.setBrush(shade);
  painter.drawPath(tab);
  return picture;
}

QPixmap TitleBarPicture(QSize size) {
  QPixmap picture(size);
  QPainter painter(&picture);
  QLinearGradient shade(0, 0, size.width(), 0);
  shade.setColorAt(0, QColor(40, 70, 150));
  shade.setColorAt(1, QColor(224, 224, 224));
  // The gradient covers the whole rectangle, so every pixel is set without a fill first.
  painter.fillRect(picture.rect(), shade);
  return picture;
}

QPixmap MoreInformationPicture() {
  QPixmap picture(140, 12);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setUnderline(true);
  const QString words = QStringLiteral("More information hide ad");
  // Shrinks the 10-pixel font one pixel at a time until the words fit in 140 pixels, but never
  // below 6 pixels, even if they still do not fit.
  while (font.pixelSize() > 6 && QFontMetrics(font).horizontalAdvance(words) > picture.width()) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  painter.setFont(font);
  painter.setPen(QColor(0, 0, 192));
  painter.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignVCenter, words);
  return picture;
}

}  // namespace player::setup
