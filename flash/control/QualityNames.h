#pragma once
// The control's two ways of naming the drawing quality: the number of Quality
// and the name of Quality2 describe the same setting.
#include <QString>
#include <optional>

namespace flash {

enum class QualityLevel { Low = 0, High = 1, AutoLow = 2, AutoHigh = 3, Medium = 4, Best = 5 };

std::optional<QualityLevel> QualityFromNumber(int number);
// Names are matched without regard to case ("autohigh" is "AutoHigh").
std::optional<QualityLevel> QualityFromName(const QString& name);
QString QualityName(QualityLevel level);

// Whether edges are smoothed at this quality: every level but the low ones.
bool QualityAntialiased(QualityLevel level);

}  // namespace flash
