#pragma once
// The character and paragraph format scripts read and set through
// TextFormat objects. Unset members (nullopt) read as null: a new
// TextFormat, or a property that differs across the text it was read from.
#include <optional>
#include <string>
#include <vector>

namespace avm1 {

struct TextFormatValues {
  std::optional<std::string> font, url, target, align;
  std::optional<double> size, color, leftMargin, rightMargin, indent, leading, blockIndent, letterSpacing;
  std::optional<bool> bold, italic, underline, bullet, kerning;
  std::optional<std::vector<double>> tabStops;  // pixels from the left
  bool operator==(const TextFormatValues&) const = default;
};

// The properties both formats agree on; the others unset.
TextFormatValues CommonFormat(const TextFormatValues& a, const TextFormatValues& b);
// `base` with every property `changes` sets taken from it.
TextFormatValues WithChanges(TextFormatValues base, const TextFormatValues& changes);

}  // namespace avm1
