/*
 * Builds the push buttons and labels that the panel and the information window place by hand. Each
 * helper names the control, gives it its rectangle and returns it as a child of `parent`. Picture
 * buttons get a white face and an icon from DrawButtonPicture, sized a little under the button.
 * MakeCaptionLabel then tries smaller fonts until its caption fits.
 */
#include "player/info/Controls.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace player::info {

void MakeWhite(QPushButton* button) {
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, Qt::white);
  button->setPalette(palette);
}

QPushButton* MakePictureButton(QWidget* parent, const char* name, ButtonPicture picture, const QRect& place) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  MakeWhite(button);
  button->setGeometry(place);
  // The picture fills the button but for a small margin inside its edge.
  const QSize iconSize(place.width() - std::min(8, place.width() / 6),
                       place.height() - std::min(8, place.height() / 4));
  // For the panel's 25 x 25 pixel buttons the icon is 21 x 19: across it is 25 - min(8, 4) and
  // down it is 25 - min(8, 6).
  button->setIcon(DrawButtonPicture(picture, iconSize));
  button->setIconSize(iconSize);
  return button;
}

QPushButton* MakeCloseXButton(QWidget* parent, const char* name, const QRect& place) {
  auto* button = new QPushButton(QStringLiteral("X"), parent);
  button->setObjectName(name);
  QFont font(QStringLiteral("Verdana"));
  font.setPointSizeF(9.75);
  font.setBold(true);
  button->setFont(font);
  button->setGeometry(place);
  return button;
}

QLabel* MakeTransparentLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(place);
  return label;
}

QLabel* MakeCaptionLabel(QWidget* parent, const char* name, const QString& text, const QRect& place) {
  QLabel* label = MakeTransparentLabel(parent, name, text, place);
  const QString ownFamily = label->font().family();
  // Sizes go 11, then 10, then 9, each tried with the label's own family first. When nothing fits,
  // the label keeps the last try, 9 pixels in the condensed family.
  for (int pixelSize = 11; pixelSize >= 9; --pixelSize) {
    for (const QString& family : {ownFamily, QStringLiteral("DejaVu Sans Condensed")}) {
      QFont candidate = label->font();
      // The label's own family stays second in the list as Qt's fallback when the condensed family
      // is not installed.
      candidate.setFamilies({family, ownFamily});
      candidate.setPixelSize(pixelSize);
      label->setFont(candidate);
      if (label->fontMetrics().horizontalAdvance(text) <= place.width()) return label;
    }
  }
  return label;
}

}  // namespace player::info
