/*
 * Turns blend mode numbers into BlendMode values, and forces a filter's settings into finite,
 * bounded ranges before use.
 */
#include "flash/swf/Filters.h"

#include <algorithm>
#include <cmath>

namespace swf {

BlendMode BlendModeFromNumber(unsigned number) {
  // 0 and anything above 14 give Normal; 1 to 14 are cast straight to the enum.
  if (number < 1 || number > 14) return BlendMode::Normal;
  return static_cast<BlendMode>(number);
}

namespace {
double InRange(double value, double low, double high) {
  // Positive infinity goes to high; negative infinity and NaN, which compares false with 0, go to
  // low.
  if (!std::isfinite(value)) return value > 0 ? high : low;
  return std::clamp(value, low, high);
}
}  // namespace

void Filter::clampSettings() {
  blurX = InRange(blurX, 0, kMostBlur);
  blurY = InRange(blurY, 0, kMostBlur);
  passes = std::clamp(passes, 0, kMostPasses);
  angle = std::isfinite(angle) ? angle : 0;
  distance = InRange(distance, -32768, 32767);
  strength = InRange(strength, 0, 255);
  matrixX = std::clamp(matrixX, 0, kMostKernelSide);
  matrixY = std::clamp(matrixY, 0, kMostKernelSide);
  // The kernel is padded with zeros or cut to exactly matrixX times matrixY entries, so a 3 by 2
  // matrix always has 6 numbers.
  kernel.resize(size_t(matrixX) * size_t(matrixY), 0.0f);
  for (float& number : kernel) number = std::isfinite(number) ? number : 0.0f;
  if (!std::isfinite(divisor)) divisor = 1;
  if (!std::isfinite(bias)) bias = 0;
  for (float& number : colorMatrix) number = std::isfinite(number) ? number : 0.0f;
  // At most 16 gradient entries are kept; later ones are dropped.
  if (gradient.size() > 16) gradient.resize(16);
}

}  // namespace swf
