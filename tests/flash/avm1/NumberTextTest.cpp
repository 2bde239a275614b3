// Numbers to text and back, against what the reference player printed in the
// conformance films (the number, string-to-number, parse-int, parse-float,
// tointeger, radix and escape tests) for the same inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "flash/avm1/NumberText.h"

namespace {

using avm1::NumberToString;

// Checks the number text routines directly, with no runtime. They cover printing in base 10 and in
// other radixes, reading text as a number by file version, parseInt, parseFloat, the 32-bit
// integer conversions, and escape and unescape. Each group is a table of cases looped over under
// SCOPED_TRACE, so a failure names its input. Expected values are what a reference player printed,
// so some rows differ from the correctly rounded result.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// NaN-aware equality that tells -0 from +0 only when asked.
::testing::AssertionResult SameNumber(double actual, double expected) {
  // A failure shows the value both as NumberToString prints it and as ostream does, so a
  // difference in the last digits is visible.
  if (std::isnan(expected) ? std::isnan(actual) : actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << NumberToString(actual) << " (" << actual << ")";
}

// ---- Printing ----

struct PrintCase {
  double value;
  const char* text;
};

// At most 15 significant digits are printed. So 0.1 + 0.2 (0.30000000000000004) prints 0.3. A
// 15-digit integer stays plain while 1e15 switches to exponent form with an explicit plus sign,
// and -0 prints as 0.
const PrintCase kPrinted[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {kNaN, "NaN"},
    {kInfinity, "Infinity"},
    {-kInfinity, "-Infinity"},
    {2147483647, "2147483647"},
    {2147483648.0, "2147483648"},
    {-4294967296.0, "-4294967296"},
    {3.1415926535, "3.1415926535"},
    {-1.234567, "-1.234567"},
    {0.99999999, "0.99999999"},
    {0.1 + 0.2, "0.3"},
    {1e-9, "1e-9"},
    {30000000000000.0, "30000000000000"},
    {1239752134235.94, "1239752134235.94"},
    {0.0000152587890625, "0.0000152587890625"},  // 2^-16: plain down to 1e-5
    {7.62939453125e-6, "7.62939453125e-6"},      // 2^-17: exponent form below
    {1e15, "1e+15"},
    {999999999999999.0, "999999999999999"},
    {-22222222222222222.0, "-2.22222222222222e+16"},
    {4096.000244140625, "4096.00024414063"},  // 15 digits, rounded half up
    {std::numeric_limits<double>::max(), "1.79769313486231e+308"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247e-324"},
    {0.8414709848078965, "0.841470984807897"},  // Math.sin(1)
    {7.94992889512736e-275, "7.94992889512736e-275"},
};

TEST(Avm1NumberToString, PrintsAsThePlayer) {
  for (const PrintCase& c : kPrinted) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NumberToString(c.value), c.text);
  }
}

// The player takes digits one at a time from the scaled value, so its 15th
// digit is not always the correctly rounded one: a third divided 23 times is
// 1.0622118484416451e-11 and prints ...164, not ...165.
TEST(Avm1NumberToString, TakesDigitsAsThePlayerDoes) {
  // Divided step by step so the double matches the one the player computed, not a constant rounded
  // differently.
  double third = 1;
  for (int i = 0; i < 23; ++i) third /= 3;
  EXPECT_EQ(NumberToString(third), "1.06221184844164e-11");
  EXPECT_EQ(NumberToString(-third), "-1.06221184844164e-11");
}

// Carrying a rounding into a new leading digit keeps the layout chosen before
// rounding; negative numbers in exponent form lose the carry in the player.
TEST(Avm1NumberToString, CarriesAsThePlayerDoes) {
  EXPECT_EQ(NumberToString(9.999999999999999), "10");
  EXPECT_EQ(NumberToString(999999999999999.9), "1000000000000000");
  EXPECT_EQ(NumberToString(0.00009999999999999996), "0.0001");
  EXPECT_EQ(NumberToString(9999999999999996.0), "1e+16");
  EXPECT_EQ(NumberToString(0.000009999999999999996), "1e-5");
  // The two negative rows keep the player's text as printed: the carried digit is missing in
  // "-e+16", and "-10e-6" keeps the exponent chosen before rounding.
  EXPECT_EQ(NumberToString(-9999999999999996.0), "-e+16");
  EXPECT_EQ(NumberToString(-0.000009999999999999996), "-10e-6");
}

struct RadixCase {
  double value;
  int radix;
  const char* text;
};

// Outside base 10 only the integer part is printed, so -0.38 in base 2 and 0.94 in base 16 both
// give 0. Radix 10, 0 and 37 print ordinary decimal text. NaN and Infinity give the fixed texts
// the player showed.
const RadixCase kRadixes[] = {
    {-12179.877, 2, "-10111110010011"},
    {-12179.877, 16, "-2f93"},
    {-12179.877, 36, "-9eb"},
    {-12179.877, 10, "-12179.877"},
    {-12179.877, 0, "-12179.877"},
    {-12179.877, 37, "-12179.877"},
    {1230312412, 3, "10011202001100100101"},
    {1230312412, 34, "r2mg36"},
    {-0.38, 2, "0"},
    {0.94, 16, "0"},
    {kNaN, 3, "-/.//./..././/0.0./0."},
    {kInfinity, 16, "-(0000000"},
};

TEST(Avm1NumberToStringRadix, PrintsIntegerDigitsInOtherRadixes) {
  for (const RadixCase& c : kRadixes) {
    SCOPED_TRACE(std::string(c.text) + " radix " + std::to_string(c.radix));
    EXPECT_EQ(avm1::NumberToStringRadix(c.value, c.radix), c.text);
  }
}

// ---- Reading ----

struct ToNumberCase {
  const char* text;
  double version5;
  // Cases are checked at version 5 against the first column and at versions 6 and 8 against this
  // one.
  double version6;  // and later
};

// Version differences: "030" is decimal 30 in version 5 and octal 24 from version 6. A leading
// space (" 030") or a digit 9 ("030912") keeps it decimal. Hex needs version 6 and no leading
// space or sign, yet "0x-2" reads as -2.
const ToNumberCase kToNumber[] = {
    {"2", 2, 2},
    {"\t\n \r2", 2, 2},
    {" +2", 2, 2},
    {"-2", -2, -2},
    {".2", 0.2, 0.2},
    {"-.2", -0.2, -0.2},
    {"1.", 1, 1},
    {"030", 30, 24},
    {"-0123", -123, -83},
    {" 030", 30, 30},
    {"030912", 30912, 30912},
    {"030.12", 30.12, 30.12},
    {"030e12", 3e13, 3e13},
    {"0x2", kNaN, 2},
    {"0X2", kNaN, 2},
    {"0x-2", kNaN, -2},
    {"0x123", kNaN, 291},
    {" 0x2", kNaN, kNaN},
    {"-0x2", kNaN, kNaN},
    {"0x2.1", kNaN, kNaN},
    {"1x2", kNaN, kNaN},
    {"030,12", kNaN, kNaN},
    {"030 12", kNaN, kNaN},
    {"--2", kNaN, kNaN},
    {"- 2", kNaN, kNaN},
    {"-\t2", kNaN, kNaN},
    {"Infinity", kNaN, kNaN},
    {"-Infinity", kNaN, kNaN},
    {"NaN", kNaN, kNaN},
    {"11Infinity", kNaN, kNaN},
    {"", kNaN, kNaN},
    {" ", kNaN, kNaN},
};

TEST(Avm1StringToNumber, ReadsNumbersPerVersion) {
  for (const ToNumberCase& c : kToNumber) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    EXPECT_TRUE(SameNumber(avm1::StringToNumber(c.text, 5), c.version5));
    EXPECT_TRUE(SameNumber(avm1::StringToNumber(c.text, 6), c.version6));
    EXPECT_TRUE(SameNumber(avm1::StringToNumber(c.text, 8), c.version6));
  }
}

// Hex and octal text are 32-bit integers from version 6, wrapping around.
TEST(Avm1StringToNumber, ReadsHexAndOctalAsWrappingIntegers) {
  // 0xFFFFFFFF wraps to -1 as a signed 32-bit value, and the 33rd bit of 0x100000001 is dropped,
  // leaving 1.
  EXPECT_TRUE(SameNumber(avm1::StringToNumber("0xFFFFFFFF", 6), -1));
  EXPECT_TRUE(SameNumber(avm1::StringToNumber("0x100000001", 6), 1));
  EXPECT_TRUE(SameNumber(avm1::StringToNumber("037777777777", 6), -1));
}

// Version 4 reads what number it finds at the start and gives 0, not NaN,
// when there is none.
TEST(Avm1StringToNumber, Version4ReadsAPrefixAndNeverGivesNaN) {
  EXPECT_TRUE(SameNumber(avm1::StringToNumber("12abc", 4), 12));
  EXPECT_TRUE(SameNumber(avm1::StringToNumber("abc", 4), 0));
  EXPECT_TRUE(SameNumber(avm1::StringToNumber("", 4), 0));
  // "0x10" reads only the leading 0, since reading stops at the x.
  EXPECT_TRUE(SameNumber(avm1::StringToNumber("0x10", 4), 0));
}

struct ParseIntCase {
  const char* text;
  std::optional<int32_t> radix;
  double value;
};

// Worked rows: with radix 5 the prefix of "0x123" is still skipped, giving 1*25+2*5+3 = 38.
// "23asdf" in base 16 stops at s, so 0x23a = 570. "4294967296" in base 5 stops at the 9, so 4*5+2
// = 22. "030A12" in base 16 is 199186. Large results like 8589934592 are not wrapped to 32 bits.
const ParseIntCase kParseInt[] = {
    {"0x123", std::nullopt, 291},
    {"0x123", 5, 38},  // the prefix goes whatever the radix
    {"0x123", 10, 123},
    {"0x-123", std::nullopt, -291},
    {"0x+123", 8, 83},
    {"  0x123", std::nullopt, 0},  // whitespace: a 0, then an 'x'
    {"  0x123", 16, 0},
    {"00x123", std::nullopt, 0},
    {"+0x123", std::nullopt, kNaN},
    {"-0x123", 16, kNaN},
    {" -0x123", std::nullopt, 0},
    {"+0y123", std::nullopt, 0},
    {"0123", std::nullopt, 83},
    {"-0123", std::nullopt, -83},
    {"+0123", std::nullopt, 83},
    {" 0123", std::nullopt, 123},
    {"0123", 10, 123},
    {"030912", std::nullopt, 30912},
    {"030A12", 16, 199186},
    {"  123", 5, 38},
    {" 1 2 3", std::nullopt, 1},
    {"23.asdf", 16, 35},
    {"23asdf", 16, 570},
    {"asdf234", std::nullopt, kNaN},
    {"AB", 16, 171},
    {"+92", 5, kNaN},
    {"-92", 16, -146},
    {"+-92", std::nullopt, kNaN},
    {"- 0123", std::nullopt, kNaN},
    {"4294967296", 5, 22},
    {"8589934592", std::nullopt, 8589934592.0},
    {"4294967296", 16, 285960729238.0},
    {".2", std::nullopt, kNaN},
    {"Infinity", std::nullopt, kNaN},
    {"1", 1, kNaN},
    {"1", 37, kNaN},
    {"", std::nullopt, kNaN},
};

TEST(Avm1ParseInt, ReadsAsThePlayer) {
  for (const ParseIntCase& c : kParseInt) {
    // The trace shows "none" when the case passes no radix, matching a call with one argument.
    SCOPED_TRACE(std::string("'") + c.text + "' radix " + (c.radix ? std::to_string(*c.radix) : "none"));
    EXPECT_TRUE(SameNumber(avm1::ParseInt(c.text, c.radix), c.value));
  }
}

struct ParseFloatCase {
  const char* text;
  double value;
};

// Worked rows: "1e4294967297" has its exponent taken mod 2^32, giving 1 and so 1e1 = 10. ".2E20E1"
// stops at the second E, giving 0.2e20 = 2e19. "9e99999" overflows to Infinity. An exponent with
// no digits ("10e", "10e-") is ignored.
const ParseFloatCase kParseFloat[] = {
    {"012345.67890", 12345.6789},
    {"    99999.99999          ", 99999.99999},
    {"0000.12345GIBBERISH", 0.12345},
    {"1.234e10", 12340000000},
    {"1,5", 1},
    {"5.12e0", 5.12},
    {"0x123", 0},
    {".2E20E1", 2e19},
    {"+100e-100", 1e-98},
    {"10e", 10},
    {"10e-", 10},
    {"1e4294967297", 10},  // the exponent wraps around 32 bits
    {"1.2345.678", 1.2345678},  // later dots are skipped while summing
    {"1.2345.6e50", 1.23456},
    {"9e99999", kInfinity},
    {"e10", kNaN},
    {"-", kNaN},
    {"Infinity", kNaN},
    {"", kNaN},
};

TEST(Avm1ParseFloat, ReadsTheNumberAtTheStart) {
  for (const ParseFloatCase& c : kParseFloat) {
    // The comparison is on printed text, so equal printed forms pass even when the doubles differ
    // in the last bit.
    SCOPED_TRACE(std::string("'") + c.text + "'");
    // Printed, as the films show them: the sum of shifted digits may differ
    // from the nearest double in the last bit.
    EXPECT_EQ(NumberToString(avm1::ParseFloat(c.text)), NumberToString(c.value));
  }
}

// The player sums digit * 10^place; films can see the last bit of it.
TEST(Avm1ParseFloat, SumsShiftedDigits) {
  // The nearest double to 0.1499999 differs. StringToNumber at version 7 sums the same way, giving
  // the same bits.
  EXPECT_EQ(avm1::ParseFloat(".1499999"), 0.14999990000000005);
  EXPECT_EQ(avm1::StringToNumber(".1499999", 7), 0.14999990000000005);
}

// ---- Integers ----

struct IntegerCase {
  double value;
  int32_t int32;
  uint32_t uint32;
};

// Values truncate toward zero, then wrap modulo 2^32. For example, 3e13 - 6984*2^32 = 3948404736
// unsigned, which minus 2^32 is -346562560 signed. -1.5 truncates to -1, which is 4294967295
// unsigned. NaN and both infinities give 0.
const IntegerCase kIntegers[] = {
    {kNaN, 0, 0},
    {kInfinity, 0, 0},
    {-kInfinity, 0, 0},
    {-0.5, 0, 0},
    {1.5, 1, 1},
    {-1.5, -1, 4294967295u},
    {2147483648.0, -2147483647 - 1, 2147483648u},
    {4294967295.0, -1, 4294967295u},
    {4294967296.0, 0, 0},
    {-4294967295.0, 1, 1},
    {3e13, -346562560, 3948404736u},
};

TEST(Avm1IntegerConversions, WrapModulo2To32) {
  for (const IntegerCase& c : kIntegers) {
    SCOPED_TRACE(NumberToString(c.value));
    EXPECT_EQ(avm1::ToInt32(c.value), c.int32);
    EXPECT_EQ(avm1::ToUint32(c.value), c.uint32);
    // ToUint16 is expected to be the low 16 bits of the unsigned column.
    EXPECT_EQ(avm1::ToUint16(c.value), static_cast<uint16_t>(c.uint32));
  }
  // ToInteger truncates toward zero, maps NaN to 0 and leaves infinities as they are.
  EXPECT_EQ(avm1::ToInteger(kNaN), 0.0);
  EXPECT_EQ(avm1::ToInteger(-2.7), -2.0);
  EXPECT_EQ(avm1::ToInteger(-kInfinity), -kInfinity);
}

// ---- Escapes ----

TEST(Avm1Escape, KeepsOnlyLettersAndDigits) {
  EXPECT_EQ(avm1::Escape("AZaz09"), "AZaz09");
  EXPECT_EQ(avm1::Escape("@*_+-./ \n"), "%40%2A%5F%2B%2D%2E%2F%20%0A");
  EXPECT_EQ(avm1::Escape("\xC4\x80\xE3\x81\x82"), "%C4%80%E3%81%82");
  // The string is built with length 7 so the zero byte is inside it, and escaping stops there.
  EXPECT_EQ(avm1::Escape(std::string("abc\0def", 7)), "abc");
}

struct UnescapeCase {
  const char* text;
  const char* version5;  // nullptr: undefined
  const char* version6;
};

// A broken escape drops the percent sign and the characters up to and including the one that broke
// it: "mo%2re" becomes "moe". A plus becomes a space. A lone "%" or empty text is undefined before
// version 6 and empty from 6. From version 6 a lone byte 0x80 or 0xBF becomes a two-byte
// character.
const UnescapeCase kUnescapes[] = {
    {"%40%2a%5F%2B", "@*_+", "@*_+"},
    {"One%20+mo%2re", "One  moe", "One  moe"},
    {"aaa%4zz", "aaaz", "aaaz"},
    {"%_a%@b%.c", "abc", "abc"},
    {"start%6+1", "start1", "start1"},
    {"start%00end", "start", "start"},
    {"start%c1end", "start\xC1" "end", "start\xEF\xBF\xBD" "nd"},
    {"start%c2end", "start\xC2" "end", "start\xEF\xBF\xBD" "nd"},
    {"start%80end", "start\x80" "end", "start\xC2\x80" "end"},
    {"start%Bfend", "start\xBF" "end", "start\xC2\xBF" "end"},
    {"start%ffend", "start\xFF" "end", "start"},
    {"start%c0", "start\xC0", "start"},
    {"%C4%80%E3%81%82", "\xC4\x80\xE3\x81\x82", "\xC4\x80\xE3\x81\x82"},
    {"%00", "", ""},
    {"%", nullptr, ""},
    {"", nullptr, ""},
};

TEST(Avm1Unescape, DecodesAsThePlayerPerVersion) {
  for (const UnescapeCase& c : kUnescapes) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    // An empty optional stands for the undefined result, matched by a null version5 entry.
    const std::optional<std::string> old = avm1::Unescape(c.text, 5);
    if (c.version5) {
      ASSERT_TRUE(old.has_value());
      EXPECT_EQ(*old, c.version5);
    } else {
      EXPECT_FALSE(old.has_value());
    }
    // Version 6 always returns a value here, so the whole optional is compared at once.
    EXPECT_EQ(avm1::Unescape(c.text, 6), std::optional<std::string>(c.version6));
  }
}

}  // namespace
