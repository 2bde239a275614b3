#include "player/info/FitText.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <functional>

namespace player::info {
namespace {

constexpr int kSmallestPixelSize = 8;

// Tries the control's own family, then a condensed one, from its present size
// down, and keeps the first font with which `fits` holds.
void Shrink(QWidget* control, const std::function<bool()>& fits) {
  if (fits()) return;
  const QFont original = control->font();
  const QString family = QFontInfo(original).family();
  const int largest = QFontInfo(original).pixelSize();
  for (int pixelSize = largest; pixelSize >= kSmallestPixelSize; --pixelSize) {
    for (const QString& candidate : {family, QStringLiteral("DejaVu Sans Condensed")}) {
      QFont font = original;
      font.setFamilies({candidate, family});
      font.setPixelSize(pixelSize);
      control->setFont(font);
      if (fits()) return;
    }
  }
}

}  // namespace

void FitLabelText(QLabel* label) {
  Shrink(label, [label] { return label->fontMetrics().horizontalAdvance(label->text()) <= label->width(); });
}

void FitWrappedLabelText(QLabel* label) {
  Shrink(label, [label] { return label->heightForWidth(label->width()) <= label->height(); });
}

void FitButtonText(QAbstractButton* button) {
  Shrink(button, [button] { return button->sizeHint().width() <= button->width(); });
}

}  // namespace player::info
