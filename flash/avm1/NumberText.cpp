#include "flash/avm1/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "flash/avm1/StringText.h"

namespace avm1 {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of `c` as a digit of base `radix` (letters either case), or -1.
int DigitValue(char c, int radix) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'z') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'Z') value = c - 'A' + 10;
  return value < radix ? value : -1;
}

// value * 10^exponent computed as the player does: multiplying or dividing by
// squared powers of ten. It differs from an exact power in the last bits, and
// both printing and parsing show the difference.
double ShiftDecimal(double value, int32_t exponent) {
  double base = 10.0;
  if (exponent >= 0) {
    for (uint32_t bits = static_cast<uint32_t>(exponent); bits != 0; bits >>= 1) {
      if (bits & 1) value *= base;
      base *= base;
    }
  } else {
    for (uint32_t bits = 0u - static_cast<uint32_t>(exponent); bits != 0; bits >>= 1) {
      if (bits & 1) value /= base;
      base *= base;
    }
  }
  return value;
}

// ---- Printing ----

// The decimal exponent of a positive finite value and its mantissa in
// [1, 10), estimated from the binary exponent the way the player does.
int DecimalExponent(double value, double& mantissa) {
  int binaryExponent = 0;
  std::frexp(value, &binaryExponent);
  // The player's own, slightly short, log10(2).
  constexpr double kLog10Of2 = 0.301029995663981;
  int exponent = static_cast<int>(std::round((binaryExponent - 1) * kLog10Of2));
  mantissa = ShiftDecimal(value, -exponent);
  if (mantissa < 1.0) mantissa = ShiftDecimal(value, -(--exponent));
  if (mantissa >= 10.0) mantissa = ShiftDecimal(value, -(++exponent));
  return exponent;
}

constexpr int kSignificantDigits = 15;

// Appends the digits of a value with decimal exponent `exponent` (the place
// of the first digit) in plain notation.
void AppendPlain(std::string& out, const std::string& digits, int exponent) {
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out += digits;
    return;
  }
  const size_t integerDigits = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= integerDigits) {
    out += digits;
    out.append(integerDigits - digits.size(), '0');
  } else {
    out.append(digits, 0, integerDigits);
    out += '.';
    out.append(digits, integerDigits);
  }
}

// ---- Parsing ----

// A decimal number at the start of `text` (after whitespace), read as the
// player reads it. With `whole`, anything after the number makes it NaN.
// The value is the sum of each digit shifted to its place, so it can differ
// from the nearest double in the last bit, as the player's does. Dots after
// the first one are skipped while summing, which parseFloat shows.
double ParseDecimal(std::string_view text, bool whole) {
  size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  const size_t numberStart = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  // Exponents wrap around as 32-bit integers do in the player.
  uint32_t exponent = static_cast<uint32_t>(pos - numberStart) - 1u;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
  }
  if (pos == numberStart) return kNaN;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    bool negativeExponent = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negativeExponent = text[pos++] == '-';
    uint32_t written = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) written = written * 10u + static_cast<uint32_t>(text[pos] - '0');
    exponent += negativeExponent ? 0u - written : written;
  }
  if (whole && pos != text.size()) return kNaN;

  double result = 0.0;
  for (size_t i = numberStart; i < text.size(); ++i) {
    const char c = text[i];
    if (IsDigit(c)) {
      // A zero adds nothing; skipping it also keeps 0 * infinity out of the sum.
      if (c != '0') result += ShiftDecimal(c - '0', static_cast<int32_t>(exponent));
      --exponent;
    } else if (c != '.') {
      break;
    }
  }
  return negative ? -result : result;
}

// A whole string as a 32-bit integer of base `radix` with an optional sign,
// wrapping around on overflow; NaN unless every character is a digit.
double ParseWrappingInt32(std::string_view text, int radix) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return kNaN;
  uint32_t value = 0;
  for (char c : text) {
    const int digit = DigitValue(c, radix);
    if (digit < 0) return kNaN;
    value = value * static_cast<uint32_t>(radix) + static_cast<uint32_t>(digit);
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

bool StartsWithHexPrefix(std::string_view text) {
  return text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

bool AllOctal(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '7') return false;
  }
  return true;
}

// ---- Escapes ----

int HexValue(char c) { return DigitValue(c, 16); }

}  // namespace

std::string NumberToString(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  if (value >= -2147483648.0 && value <= 2147483647.0 && value == std::trunc(value)) {
    return std::to_string(static_cast<int32_t>(value));
  }

  const bool negative = value < 0;
  double mantissa = 0;
  const int exponent = DecimalExponent(std::fabs(value), mantissa);

  // 15 digits, taken one at a time from the mantissa, and a 16th that rounds
  // them (ties away from zero).
  std::string digits;
  int roundingDigit = 0;
  for (int i = 0; i <= kSignificantDigits; ++i) {
    int digit = static_cast<int>(mantissa);
    digit = digit < 0 ? 0 : (digit > 9 ? 9 : digit);
    mantissa = (mantissa - digit) * 10.0;
    if (i < kSignificantDigits) digits += static_cast<char>('0' + digit);
    else roundingDigit = digit;
  }
  bool carriedOut = false;
  if (roundingDigit >= 5) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i > 0) ++digits[i - 1];
    else carriedOut = true;  // 9.99...9 became 10
  }
  int roundedExponent = exponent;
  if (carriedOut) {
    digits.insert(digits.begin(), '1');
    ++roundedExponent;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // The layout follows the exponent before rounding: 999999999999999.9
  // prints in full as 1000000000000000.
  if (exponent >= -5 && exponent < kSignificantDigits) {
    AppendPlain(out, digits, roundedExponent);
    return out;
  }
  if (negative && carriedOut) {
    // The player loses the carry of a negative number in exponent form:
    // -9999999999999996 prints "-e+16" and -0.000009999999999999996 "-10e-6".
    if (exponent >= kSignificantDigits) return "-e+" + std::to_string(roundedExponent);
    return "-10e" + std::to_string(exponent);
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1);
  }
  out += roundedExponent >= 0 ? "e+" : "e-";
  out += std::to_string(std::abs(roundedExponent));
  return out;
}

std::string NumberToStringRadix(double value, int radix) {
  if (radix < 2 || radix > 36 || radix == 10) return NumberToString(value);
  // Truncated to 32 bits as x86 does, where NaN and values out of range
  // become -2^31.
  const int32_t whole = (value >= -2147483648.0 && value <= 2147483647.0)
                            ? static_cast<int32_t>(value)
                            : std::numeric_limits<int32_t>::min();
  if (whole == 0) return "0";
  // -2^31 has no positive counterpart in 32 bits, so the player goes on
  // with the negative value and prints its negative remainders as characters
  // below '0': NaN.toString(3) is "-/.//./..././/0.0./0.".
  const bool lacksPositive = whole == std::numeric_limits<int32_t>::min();
  int64_t rest = (whole < 0 && !lacksPositive) ? -int64_t{whole} : whole;
  std::string reversed;
  while (rest != 0) {
    const int digit = static_cast<int>(rest % radix);
    rest /= radix;
    reversed += static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10);
  }
  if (whole < 0) reversed += '-';
  return std::string(reversed.rbegin(), reversed.rend());
}

double StringToNumber(std::string_view text, int version) {
  if (version >= 6) {
    const bool signedText = !text.empty() && (text[0] == '+' || text[0] == '-');
    const std::string_view unsignedText = text.substr(signedText ? 1 : 0);
    if (StartsWithHexPrefix(unsignedText)) {
      // The player skips the two characters of the prefix from the start of
      // the text, so "0x-1A" is -26 and a signed "-0x1A" is NaN.
      return ParseWrappingInt32(text.substr(2), 16);
    }
    if (!unsignedText.empty() && unsignedText[0] == '0' && AllOctal(unsignedText.substr(1))) {
      return ParseWrappingInt32(text, 8);
    }
  }
  if (version >= 5) return ParseDecimal(text, true);
  const double number = ParseDecimal(text, false);
  return std::isnan(number) ? 0.0 : number;
}

double ParseInt(std::string_view text, std::optional<int32_t> radix) {
  if (radix && (*radix < 2 || *radix > 36)) return kNaN;

  const bool signedText = !text.empty() && (text[0] == '+' || text[0] == '-');
  const std::string_view unsignedText = text.substr(signedText ? 1 : 0);
  int base = radix.value_or(10);
  bool ignoreSign = false;
  if (StartsWithHexPrefix(unsignedText)) {
    if (signedText) {
      // A sign before "0x" gives NaN, unless 'x' is a digit of the radix:
      // then the text is read whole and its sign ignored.
      if (base <= 33) return kNaN;
      ignoreSign = true;
    } else {
      // The prefix goes whatever the radix; a sign may follow it.
      text.remove_prefix(2);
      base = radix.value_or(16);
    }
  } else if (!radix && !unsignedText.empty() && unsignedText[0] == '0' && AllOctal(unsignedText.substr(1))) {
    base = 8;
  }

  size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-' && !ignoreSign;
  double result = 0.0;
  bool anyDigit = false;
  for (; pos < text.size(); ++pos) {
    const int digit = DigitValue(text[pos], base);
    if (digit < 0) break;
    result = result * base + digit;
    anyDigit = true;
  }
  if (!anyDigit) return kNaN;
  return negative ? -result : result;
}

double ParseFloat(std::string_view text) { return ParseDecimal(text, false); }

double ToInteger(double value) {
  if (std::isnan(value)) return 0.0;
  return std::trunc(value);
}

uint32_t ToUint32(double value) {
  if (!std::isfinite(value)) return 0;
  double wrapped = std::fmod(std::trunc(value), 4294967296.0);
  if (wrapped < 0) wrapped += 4294967296.0;
  return static_cast<uint32_t>(wrapped);
}

int32_t ToInt32(double value) { return static_cast<int32_t>(ToUint32(value)); }

uint16_t ToUint16(double value) { return static_cast<uint16_t>(ToUint32(value)); }

std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\0') break;
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text, int version) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c != '%') {
      bytes += c == '+' ? ' ' : c;
      ++i;
      continue;
    }
    if (i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 3;
      continue;
    }
    // A broken escape: the '%', any hex digit after it and the character
    // that broke it all go.
    ++i;
    if (i < text.size() && HexValue(text[i]) >= 0) ++i;
    if (i < text.size()) ++i;
  }
  if (version <= 5 && bytes.empty()) return std::nullopt;
  const size_t end = bytes.find('\0');
  if (end != std::string::npos) bytes.resize(end);
  if (version <= 5) return bytes;
  return RepairUtf8(bytes);
}

}  // namespace avm1
