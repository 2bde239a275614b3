/*
 * Reads the Color value of the settings file as 32 bits.
 */
#include "common/FilmSettingsFile.h"

#include <charconv>
#include <cstdint>

#include "common/Paths.h"

namespace common::filmsettings {

std::optional<std::int32_t> ParseColorValue(const std::string& text) {
  const std::string trimmed = Trim(text);
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  if (first != last && *first == '+') ++first;  // from_chars takes "-" but not "+"
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  // The accepted range runs from INT32_MIN to UINT32_MAX, so the casts wrap large numbers:
  // 4294967295 becomes -1 with the same 32 bits.
  if (value < INT32_MIN || value > static_cast<std::int64_t>(UINT32_MAX)) return std::nullopt;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

}  // namespace common::filmsettings
