#include "flash/avm1/NumberText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace avm1 {

std::string NumberToString(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

double StringToNumber(std::string_view text, int) {
  std::string copy(text);
  if (copy.empty()) return std::numeric_limits<double>::quiet_NaN();
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::numeric_limits<double>::quiet_NaN();
  return value;
}

uint32_t ToUint32(double value) {
  if (!std::isfinite(value)) return 0;
  const double truncated = std::trunc(value);
  const double wrapped = std::fmod(truncated, 4294967296.0);
  return static_cast<uint32_t>(static_cast<int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped));
}

int32_t ToInt32(double value) { return static_cast<int32_t>(ToUint32(value)); }

}  // namespace avm1
