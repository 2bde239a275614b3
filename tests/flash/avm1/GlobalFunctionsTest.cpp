// The global functions and Math, called as natives the way a film calls
// them: number parsing with the player's quirks, escape and unescape of
// bytes and broken UTF-8, Math's rounding and empty calls, ASnative.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "flash/avm1/Runtime.h"

namespace {

using avm1::Object;
using avm1::Value;

// Runs the global functions, Math and ExternalInterface natives the way film code reaches them.
// The Film helper looks each one up by name on the global object or on Math and calls it with no
// this object. The tests then check the Value that comes back. ExpectNumber compares numbers so
// that an expected NaN matches any NaN result. Each test builds its own Film with a chosen file
// version, because some natives answer differently by version, as unescape does before version 6.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Wraps one runtime and the host it reports to, and gives short ways to reach globals and Math
// members by name.
class Film {
 public:
  explicit Film(int version) : runtime(version, host) {}

  // Passes nullptr as the this object, as for a plain function call rather than a method call.
  Value call(const Value& function, std::vector<Value> args) { return runtime.callFunction(function, nullptr, args); }
  Value global(const char* name) {
    // Only the global object's own properties are looked at. A missing name yields an undefined
    // Value, which callGlobal then tries to call.
    const avm1::Property* property = runtime.global()->own(name);
    return property ? property->value : Value();
  }
  Value callGlobal(const char* name, std::vector<Value> args) { return call(global(name), std::move(args)); }
  Value callMath(const char* name, std::vector<Value> args) {
    // own(name) is dereferenced unchecked, so name must be a member Math really has.
    return call(global("Math").object()->own(name)->value, std::move(args));
  }

  // host is declared before runtime so it is constructed first; the runtime's constructor is
  // handed host in the initializer list.
  avm1::Host host;
  avm1::Runtime runtime;
};

void ExpectNumber(const Value& value, double expected, const std::string& what) {
  // A failed ASSERT returns only from this helper, not from the calling test, so later cases in a
  // loop still run.
  ASSERT_TRUE(value.isNumber()) << what;
  if (std::isnan(expected)) {
    EXPECT_TRUE(std::isnan(value.number())) << what << " gave " << value.number();
  } else {
    EXPECT_EQ(value.number(), expected) << what;
  }
}

TEST(GlobalFunctions, ParseIntKeepsThePlayersPrefixRules) {
  struct Case {
    const char* text;
    std::optional<int> radix;
    double expected;
  };
  // Worked rows: "017" has no radix and reads as octal, 1*8+7 = 15. "018" holds an 8, so it reads
  // as decimal 18. "z" in base 36 is 35. A radix of 1 or 37 gives NaN.
  const Case cases[] = {
      {"0x1F", {}, 31}, {"017", {}, 15},      {"-017", {}, -15},    {"018", {}, 18}, {"-0x10", {}, kNaN},
      {"0x10", 10, 10}, {"0x  -10", {}, -16}, {"  12px", {}, 12},   {"z", 36, 35},   {"10", 1, kNaN},
      {"", {}, kNaN},   {"12", 37, kNaN},     {"-0x10", 34, 38182},  // the sign is dropped and "0x10" read in base 34
  };
  Film film(7);
  for (const Case& c : cases) {
    std::vector<Value> args{Value(c.text)};
    // The radix is appended only when the case sets one, so the native sees one argument or two.
    if (c.radix) args.emplace_back(*c.radix);
    ExpectNumber(film.callGlobal("parseInt", args), c.expected, c.text);
  }
  // With no argument at all the result is undefined, not NaN.
  EXPECT_TRUE(film.callGlobal("parseInt", {}).isUndefined());
}

TEST(GlobalFunctions, ParseFloatReadsTheLongestNumberAtTheStart) {
  const std::pair<const char*, double> cases[] = {
      {"  1.5e3xyz", 1500}, {"-.5", -0.5}, {"1e", 1},        {"Infinity", kNaN},   {".", kNaN},
      {"0x12", 0},          {"1,5", 1},    {"5.12e0", 5.12}, {"\n-2.5e-1", -0.25},
  };
  Film film(7);
  for (const auto& [text, expected] : cases) ExpectNumber(film.callGlobal("parseFloat", {Value(text)}), expected, text);
  EXPECT_TRUE(film.callGlobal("parseFloat", {}).isUndefined());
}

TEST(GlobalFunctions, IsNaNAndIsFiniteWithoutArgumentsDiffer) {
  Film film(7);
  // With no argument isNaN answers true and isFinite answers false. isFinite(true) is true because
  // the boolean reads as 1.
  EXPECT_TRUE(film.callGlobal("isNaN", {}).boolean());
  EXPECT_FALSE(film.callGlobal("isFinite", {}).boolean());
  EXPECT_TRUE(film.callGlobal("isNaN", {Value("abc")}).boolean());
  EXPECT_FALSE(film.callGlobal("isFinite", {Value(kInfinity)}).boolean());
  EXPECT_TRUE(film.callGlobal("isFinite", {Value(true)}).boolean());
}

TEST(GlobalFunctions, EscapeTurnsEveryByteButLettersAndDigitsIntoHex) {
  Film film(7);
  // The underscore and slash are escaped too, and each byte of a multi-byte character gets its own
  // uppercase %XX.
  EXPECT_EQ(film.callGlobal("escape", {Value("a b/\xC3\xA9_9")}).string(), "a%20b%2F%C3%A9%5F9");
}

TEST(GlobalFunctions, UnescapeRepairsBytesAsThePlayerDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"start%c1end", "start\xEF\xBF\xBDnd"},  // a broken sequence takes the next byte with it
      {"start%ffend", "start"},                // a byte above 0xF7 ends the text
      {"start%00end", "start"},                // so does a zero byte
      {"start%80end", "start\u0080end"},     // a lone continuation byte is its own character
      {"start%c0", "start"},                 // a sequence cut short is dropped
      {"start%6+1", "start1"},               // a broken escape goes with what broke it
      {"a+b", "a b"},
      {"%E2%82%ac", "\xE2\x82\xAC"},
  };
  Film film(7);
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(film.callGlobal("unescape", {Value(text)}).string(), expected) << text;
}

TEST(GlobalFunctions, UnescapeBeforeVersion6KeepsBytesAndGivesUndefinedForNothing) {
  Film film(5);
  // Before version 6, %c1 stays a raw byte with no repair, and an empty input gives undefined
  // instead of an empty string.
  EXPECT_EQ(film.callGlobal("unescape", {Value("%c1%41")}).string(),
            "\xC1"
            "A");
  EXPECT_TRUE(film.callGlobal("unescape", {Value("")}).isUndefined());
}

TEST(MathObject, RoundsHalvesUpAndAnswersEmptyCalls) {
  Film film(7);
  // Halves round toward +infinity, so -2.5 gives -2, unlike std::round, which would give -3.
  const std::pair<double, double> rounds[] = {{2.5, 3}, {-2.5, -2}, {-2.6, -3}, {0.49, 0}};
  for (const auto& [x, expected] : rounds) ExpectNumber(film.callMath("round", {Value(x)}), expected, "round");
  // max() with no arguments is -Infinity and min() is +Infinity. A NaN in either position makes
  // the result NaN.
  ExpectNumber(film.callMath("max", {}), -kInfinity, "max()");
  ExpectNumber(film.callMath("min", {}), kInfinity, "min()");
  ExpectNumber(film.callMath("min", {Value(1), Value(kNaN)}), kNaN, "min(1, NaN)");
  ExpectNumber(film.callMath("max", {Value(kNaN), Value(1)}), kNaN, "max(NaN, 1)");
  const double random = film.callMath("random", {}).number();
  EXPECT_TRUE(random >= 0 && random < 1);
}

TEST(GlobalFunctions, ASnativeMakesANewFunctionForAKnownNumber) {
  Film film(7);
  const Value parseInt = film.callGlobal("ASnative", {Value(100), Value(2)});
  // Each ASnative call returns a fresh function object, even for the same pair. A missing second
  // number or an unknown pair gives undefined.
  const Value again = film.callGlobal("ASnative", {Value(100), Value(2)});
  ASSERT_TRUE(parseInt.isObject());
  EXPECT_NE(parseInt.object(), again.object());
  ExpectNumber(film.call(parseInt, {Value("0x10")}), 16, "ASnative(100, 2)");
  EXPECT_TRUE(film.callGlobal("ASnative", {Value(100)}).isUndefined());
  EXPECT_TRUE(film.callGlobal("ASnative", {Value(9999), Value(0)}).isUndefined());
}

TEST(GlobalFunctions, ASSetNativeNamesFunctionsInOrderAndReadsVersionPrefixes) {
  Film film(7);
  // A plain object, so ASSetNative is shown writing natives into any object, not only Math.
  Object* math = film.runtime.makeObject();
  // Math's numbers start with abs (0), min, max; "8" hides a name from this
  // version, "1" alone is dropped and an empty name still takes a number.
  film.callGlobal("ASSetNative", {Value(math), Value(200), Value("absolute,8least,1most,,cosine")});
  // The names take consecutive numbers from 0 in table 200. The empty entry uses 3, so cosine
  // takes 4, which the last call shows acting as cos.
  ExpectNumber(film.call(math->own("absolute")->value, {Value(-3)}), 3, "abs");
  ASSERT_NE(math->own("least"), nullptr);
  // The hidden name is still defined, only marked with OnlyFrom8, not left out.
  EXPECT_TRUE(math->own("least")->flags & avm1::OnlyFrom8);
  ExpectNumber(film.call(math->own("most")->value, {Value(1), Value(2)}), 2, "max");
  ExpectNumber(film.call(math->own("cosine")->value, {Value(0)}), 1, "cos");
}

TEST(ExternalInterface, WritesValuesAsXmlAndStopsAtAnObjectThatHoldsItself) {
  Film film(8);
  // Walks flash.external.ExternalInterface with no null checks; this version 8 film is expected to
  // have each step.
  Object* external = film.global("flash").object()->own("external")->value.object();
  Object* externalInterface = external->own("ExternalInterface")->value.object();
  const Value toXml = externalInterface->own("_toXML")->value;
  Object* object = film.runtime.makeObject();
  object->define("x", Value("<a&b>"));
  EXPECT_EQ(film.call(toXml, {Value(object)}).string(),
            "<object><property id=\"x\"><string>&lt;a&amp;b&gt;</string></property></object>");
  // An empty string is written as the text null inside a string element.
  EXPECT_EQ(film.call(toXml, {Value("")}).string(), "<string>null</string>");
  object->define("self", Value(object));
  // A value that contains itself makes _toXML return undefined, and the next line shows the
  // runtime keeps running.
  EXPECT_TRUE(film.call(toXml, {Value(object)}).isUndefined());
  EXPECT_FALSE(film.runtime.stopped());
  EXPECT_FALSE(film.call(Value(externalInterface->own("available")->getter), {}).boolean());
}

}  // namespace
