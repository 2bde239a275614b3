// String's methods called as a film calls them, on String objects of films
// of different versions: the odd count rule of substr, split before and
// after version 6, what missing arguments give, and the methods of Number
// and Boolean borrowed by other objects.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/Runtime.h"

namespace {

using avm1::Value;

class Film {
 public:
  explicit Film(int version) : runtime(version, host) {}

  // Calls String.prototype[name] with a String object of `text` as this.
  Value call(const std::string& text, const char* name, std::vector<Value> args) {
    avm1::Object* box =
        runtime.heap().make<avm1::BoxObject>(runtime.prototypes().string, runtime.caseSensitive(), Value(text));
    return runtime.callFunction(runtime.prototypes().string->own(name)->value, box, args);
  }

  // The text of each element of an array value, joined by '|'.
  static std::string joined(const Value& value) {
    auto* array = dynamic_cast<avm1::ArrayObject*>(value.object());
    if (!array) return "not an array";
    std::string out;
    for (uint32_t i = 0; i < array->length(); ++i) out += (i ? "|" : "") + array->at(i).string();
    return out;
  }

  avm1::Host host;
  avm1::Runtime runtime;
};

TEST(StringClass, SubstrReadsNegativeCountsThePlayersWay) {
  struct Case {
    const char* text;
    int start;
    int count;
    const char* expected;
  };
  // As the reference player prints them.
  const Case cases[] = {
      {"hello world", 0, -1, "hello worl"}, {"hello world", 8, -4, ""},      {"hello world", 3, -3, ""},
      {"hello world", 3, -4, "lo worl"},    {"hello world", 4, -5, "o worl"}, {"abcd", -3, -1, ""},
      {"abcd", -3, -2, "bc"},               {"abcd", -3, -3, "b"},            {"abcd", -5, -1, "abc"},
      {"abcd", -2, -3, "c"},                {"abcd", 1, -1, ""},              {"abcd", 1, -2, "bc"},
      {"abcd", -1, 4, "d"},                 {"abcd", 4, 1, ""},               {"abcd", 2, 9, "cd"},
  };
  Film film(8);
  for (const Case& c : cases) {
    const Value result = film.call(c.text, "substr", {Value(c.start), Value(c.count)});
    ASSERT_TRUE(result.isString());
    EXPECT_EQ(result.string(), c.expected) << c.text << ".substr(" << c.start << ", " << c.count << ")";
  }
  EXPECT_EQ(film.call("abcd", "substr", {Value(-3)}).string(), "bcd");
}

TEST(StringClass, SplitFollowsTheFilmsVersion) {
  struct Case {
    int version;
    const char* text;
    std::vector<Value> args;
    const char* expected;
  };
  const Case cases[] = {
      {5, "a,b;c", {}, "a|b;c"},           // no separator: a comma before version 6
      {6, "a,b;c", {}, "a,b;c"},           // and the whole text after
      {5, "abc", {Value("")}, "abc"},      // an empty separator keeps the text before version 6
      {6, "abc", {Value("")}, "a|b|c"},    // and splits it into characters after
      {5, "a;;b", {Value(";;")}, "a;;b"},  // version 5 ignores separators longer than one character
      {6, "a;;b", {Value(";;")}, "a|b"},
      {6, "a,b,c", {Value(","), Value(2)}, "a|b"},
      {6, "a,b,c", {Value(","), Value(0)}, ""},
  };
  for (const Case& c : cases) {
    Film film(c.version);
    EXPECT_EQ(Film::joined(film.call(c.text, "split", c.args)), c.expected) << c.text << " in version " << c.version;
  }
  // An empty text gives no element for an empty separator, one for another.
  Film film(6);
  EXPECT_EQ(dynamic_cast<avm1::ArrayObject*>(film.call("", "split", {Value("")}).object())->length(), 0u);
  EXPECT_EQ(dynamic_cast<avm1::ArrayObject*>(film.call("", "split", {Value(",")}).object())->length(), 1u);
}

TEST(StringClass, MethodsWithoutTheirArgumentGiveUndefined) {
  Film film(7);
  for (const char* name : {"charAt", "charCodeAt", "indexOf", "lastIndexOf", "slice", "substr", "substring"}) {
    EXPECT_TRUE(film.call("abc", name, {}).isUndefined()) << name;
  }
}

TEST(StringClass, CharacterCodesPastTheEndDependOnTheVersion) {
  Film old(5);
  const Value inFive = old.call("ab", "charCodeAt", {Value(2)});
  ASSERT_TRUE(inFive.isNumber());
  EXPECT_EQ(inFive.number(), 0);
  Film film(6);
  EXPECT_TRUE(std::isnan(film.call("ab", "charCodeAt", {Value(2)}).number()));
  EXPECT_TRUE(std::isnan(film.call("ab", "charCodeAt", {Value(-1)}).number()));
  // Version 6 counts characters of UTF-8, version 5 bytes.
  const std::string aUmlautThenB = "\xC3\xA4" "b";
  EXPECT_EQ(film.call(aUmlautThenB, "charCodeAt", {Value(1)}).number(), 'b');
  EXPECT_EQ(old.call(aUmlautThenB, "charCodeAt", {Value(1)}).number(), 0xA4);
}

TEST(StringClass, SearchesTakeTheirStartingPoint) {
  struct Case {
    const char* name;
    std::vector<Value> args;
    double expected;
  };
  const Case cases[] = {
      {"indexOf", {Value("o")}, 4},          {"indexOf", {Value("o"), Value(5)}, 7},
      {"indexOf", {Value("o"), Value(-3)}, 4}, {"indexOf", {Value("x")}, -1},
      {"lastIndexOf", {Value("o")}, 7},      {"lastIndexOf", {Value("o"), Value(6)}, 4},
      {"lastIndexOf", {Value("o"), Value(-1)}, -1}, {"lastIndexOf", {Value("H"), Value(0)}, 0},
  };
  Film film(6);
  for (const Case& c : cases) EXPECT_EQ(film.call("Hello World", c.name, c.args).number(), c.expected) << c.name;
}

TEST(StringClass, NumberAndBooleanMethodsAnswerForTheirOwnObjectsOnly) {
  Film film(6);
  avm1::Object* plain = film.runtime.makeObject();
  for (avm1::Object* prototype : {film.runtime.prototypes().number, film.runtime.prototypes().boolean}) {
    for (const char* name : {"toString", "valueOf"}) {
      EXPECT_TRUE(film.runtime.callFunction(prototype->own(name)->value, plain, {}).isUndefined()) << name;
    }
  }
  avm1::Object* number = film.runtime.heap().make<avm1::BoxObject>(film.runtime.prototypes().number, false, Value(255));
  const Value radix[] = {Value(16)};
  EXPECT_EQ(film.runtime.callFunction(film.runtime.prototypes().number->own("toString")->value, number, radix).string(),
            "ff");
}

}  // namespace
