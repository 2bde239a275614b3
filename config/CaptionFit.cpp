/*
 * Shrinks a window's font until the caption of every check box and option button fits its control.
 * CaptionFits asks the button's style for the rectangle left for the contents and compares it with
 * the caption's width in the button's font. FitFontToCaptions sets each candidate font on the
 * whole window before checking, so the last font tried stays set.
 */
#include "config/CaptionFit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace config {
namespace {

constexpr int kLargestPixelSize = 11;  // the classic 8-point dialog font at 96 dots per inch
constexpr int kSmallestPixelSize = 9;
const QString kCondensedFamily = QStringLiteral("DejaVu Sans Condensed");

bool CaptionFits(const QAbstractButton& button, QStyle::SubElement contents) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  // The contents rectangle is the room beside the indicator, so the box or circle itself does not
  // count as room for text.
  const QRect room = button.style()->subElementRect(contents, &option, &button);
  return button.fontMetrics().horizontalAdvance(button.text()) <= room.width();
}

}  // namespace

bool CaptionsFit(const QWidget& window) {
  for (const QCheckBox* box : window.findChildren<QCheckBox*>())
    if (!CaptionFits(*box, QStyle::SE_CheckBoxContents)) return false;
  for (const QRadioButton* option : window.findChildren<QRadioButton*>())
    if (!CaptionFits(*option, QStyle::SE_RadioButtonContents)) return false;
  return true;
}

void FitFontToCaptions(QWidget& window) {
  const QString ownFamily = window.font().family();
  for (int pixelSize = kLargestPixelSize; pixelSize >= kSmallestPixelSize; --pixelSize) {
    for (const QString& family : {ownFamily, kCondensedFamily}) {
      QFont candidate = window.font();
      // The window's own family follows as a fallback, so a missing condensed font still gives a
      // usable font.
      candidate.setFamilies({family, ownFamily});
      candidate.setPixelSize(pixelSize);
      window.setFont(candidate);
      if (CaptionsFit(window)) return;
    }
  }
}

}  // namespace config
