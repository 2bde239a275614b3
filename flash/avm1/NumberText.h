#pragma once
// Numbers to text and text to numbers, as the reference player does them for
// ActionScript 1/2: printing, ToNumber of a string per film version, parseInt,
// parseFloat, the integer conversions and the global escape/unescape.
//
// Strings are UTF-8 in films of version 6 and later and bytes (one byte, one
// character) in earlier films; the functions here that care say so.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace avm1 {

// The player's text for a number: "NaN", "Infinity", "-Infinity"; integers
// plainly; otherwise 15 significant digits without trailing zeros, in
// exponent form ("1e+21", "-1.5e-7") when the decimal exponent is 15 or more
// or below -5. -0 prints "0".
std::string NumberToString(double value);

// Number.prototype.toString(radix). A radix outside 2..36, or 10, prints as
// NumberToString. Other radixes print the value truncated to a 32-bit integer
// with lowercase digits; NaN, infinities and values outside that range print
// what the player prints for them (it reads them as -2^31).
std::string NumberToStringRadix(double value, int radix);

// ToNumber of a string in a film of `version`. Leading spaces, tabs and line
// breaks are skipped, trailing ones are not. From version 6, "0x1F" is hex
// and "017" (only octal digits after the 0) is octal, both read as 32-bit
// integers. "Infinity" is not a number. Text that is not a number is NaN, or
// 0 in version 4 and earlier, which also ignore what follows a number.
double StringToNumber(std::string_view text, int version);

// The global parseInt. `radix` is the second argument after ToInt32, or
// nullopt when it was not given; outside 2..36 the result is NaN. Without a
// radix, "0x" at the very start means hex and a 0 followed only by octal
// digits means octal; leading whitespace disables both.
double ParseInt(std::string_view text, std::optional<int32_t> radix);

// The global parseFloat: the longest number at the start of the text (after
// whitespace); NaN when there is none.
double ParseFloat(std::string_view text);

// ECMA-262 ToInteger: NaN becomes 0, other values are truncated toward zero.
double ToInteger(double value);
// Modulo 2^32, as ECMA-262 ToInt32/ToUint32/ToUint16; NaN and infinities
// become 0.
int32_t ToInt32(double value);
uint32_t ToUint32(double value);
uint16_t ToUint16(double value);

// The global escape: every byte but ASCII letters and digits becomes %XX
// (upper-case hex). Works on the bytes of the string (its UTF-8 from version
// 6). The text ends at a zero byte.
std::string Escape(std::string_view text);

// The global unescape: %XX becomes that byte, '+' a space; a '%' that is not
// followed by two hex digits is dropped with the character that broke it. A
// %00 ends the result. From version 6 the bytes are then read as UTF-8 the
// way the player reads them (see RepairUtf8). In version 5 and earlier an
// empty result is undefined: nullopt.
std::optional<std::string> Unescape(std::string_view text, int version);

}  // namespace avm1
