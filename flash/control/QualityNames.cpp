/*
 * Converts between quality numbers, names and QualityLevel, whose enum values are the numbers 0 to
 * 5; names are found by searching a small table.
 */
#include "flash/control/QualityNames.h"

#include <array>
#include <utility>

namespace flash {

namespace {
// Listed in the enum's numeric order, so each level's index equals its number.
constexpr std::array<std::pair<QualityLevel, const char*>, 6> kNames{{
    {QualityLevel::Low, "Low"},
    {QualityLevel::High, "High"},
    {QualityLevel::AutoLow, "AutoLow"},
    {QualityLevel::AutoHigh, "AutoHigh"},
    {QualityLevel::Medium, "Medium"},
    {QualityLevel::Best, "Best"},
}};
}  // namespace

std::optional<QualityLevel> QualityFromNumber(int number) {
  if (number < 0 || number > 5) return std::nullopt;
  return static_cast<QualityLevel>(number);
}

std::optional<QualityLevel> QualityFromName(const QString& name) {
  for (const auto& [level, text] : kNames) {
    if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0) return level;
  }
  return std::nullopt;
}

QString QualityName(QualityLevel level) {
  for (const auto& [candidate, text] : kNames) {
    if (candidate == level) return QString::fromLatin1(text);
  }
  // Reached only by a level outside the table, such as a cast from an unlisted number.
  return QStringLiteral("High");
}

bool QualityAntialiased(QualityLevel level) {
  return level != QualityLevel::Low && level != QualityLevel::AutoLow;
}

}  // namespace flash
