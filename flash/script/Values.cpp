/*
 * Converts the runner's stack values to numbers and truth values, and compares them. The film's
 * version decides how undefined, null and text that is not a number convert. TextToNumber trims
 * and checks a string before parsing it. ToBoolean falls back on ToNumber, and so do LooselyEqual
 * and LessThan unless both sides are strings. A value ToNumber cannot convert makes each result
 * empty or Unknown.
 */
#include "flash/script/Values.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace script {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kFirstNaNVersion = 5;     // text that is no number
constexpr int kFirstStrictVersion = 7;  // undefined as NaN, strings true when not empty

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

double TextToNumber(const std::string& text, int version) {
  // Example: " 12\t" trims to "12" and gives 12. "abc" gives NaN from version 5 on, and 0 before
  // that.
  std::string_view rest = text;
  while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
  while (!rest.empty() && IsBlank(rest.back())) rest.remove_suffix(1);
  // std::from_chars takes a leading '-' but not a '+', so the plus is dropped here; "+.5" reads as
  // 0.5.
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
  // Digits or a point must come after the sign: the words "inf" and "nan"
  // are no numbers in a film.
  const size_t first = !rest.empty() && rest.front() == '-' ? 1 : 0;
  const bool numeric =
      first < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[first])) || rest[first] == '.');
  double number = 0.0;
  const char* end = rest.data() + rest.size();
  const auto [stop, error] = std::from_chars(rest.data(), end, number);
  // The whole trimmed text must parse: "12px" stops early and so is not a number.
  if (numeric && error == std::errc{} && stop == end) return number;
  return version >= kFirstNaNVersion ? kNaN : 0.0;
}

bool IsUndefinedOrNull(const Value& value) {
  return std::holds_alternative<Undefined>(value) || std::holds_alternative<Null>(value);
}

}  // namespace

std::optional<double> ToNumber(const Value& value, int version) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? 1.0 : 0.0;
  if (const auto* text = std::get_if<std::string>(&value)) return TextToNumber(*text, version);
  if (IsUndefinedOrNull(value)) return version >= kFirstStrictVersion ? kNaN : 0.0;
  return std::nullopt;
}

std::optional<bool> ToBoolean(const Value& value, int version) {
  if (const auto* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* text = std::get_if<std::string>(&value)) {
    // Before version 7 a string counts by its number: "abc" is false and "1" is true.
    if (version >= kFirstStrictVersion) return !text->empty();
  }
  if (IsUndefinedOrNull(value)) return false;
  // Only Unknown gives no number here, so it is the only value that gives no answer.
  const std::optional<double> number = ToNumber(value, version);
  if (!number) return std::nullopt;
  return *number != 0.0 && !std::isnan(*number);
}

std::optional<bool> LooselyEqual(const Value& a, const Value& b, int version) {
  if (std::holds_alternative<Unknown>(a) || std::holds_alternative<Unknown>(b)) return std::nullopt;
  // Undefined and null are equal to each other and to themselves, and to nothing else, even 0 or
  // "".
  if (IsUndefinedOrNull(a) || IsUndefinedOrNull(b)) return IsUndefinedOrNull(a) && IsUndefinedOrNull(b);
  const auto* textA = std::get_if<std::string>(&a);
  const auto* textB = std::get_if<std::string>(&b);
  if (textA && textB) return *textA == *textB;
  // Both dereferences hold: Unknown was excluded above, and every other alternative converts.
  // Example: "1" == true compares 1 with 1. NaN is never equal, not even to itself.
  return *ToNumber(a, version) == *ToNumber(b, version);
}

Value LessThan(const Value& a, const Value& b, int version) {
  const auto* textA = std::get_if<std::string>(&a);
  const auto* textB = std::get_if<std::string>(&b);
  if (textA && textB) return *textA < *textB;
  const std::optional<double> x = ToNumber(a, version);
  const std::optional<double> y = ToNumber(b, version);
  // Only an Unknown operand reaches this.
  if (!x || !y) return Unknown{};
  if (std::isnan(*x) || std::isnan(*y)) return Undefined{};
  return *x < *y;
}

}  // namespace script
