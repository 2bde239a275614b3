// Whole expected outputs of conformance films, rebuilt from the conversion
// functions alone: the films' scripts only loop over character codes and
// trace what escape, unescape and String.fromCharCode make of them, so the
// trace files check those functions over their full input range. Skipped
// when the conformance folder is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "flash/avm1/NumberText.h"
#include "flash/avm1/StringText.h"

namespace {

std::optional<std::string> ReadTrace(const std::string& name) {
  std::ifstream in(std::filesystem::path(PLYVANTO_CONFORMANCE_DIR) / "swfdec" / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Equal texts, or where they first differ (the outputs are long).
::testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const size_t from = at < 40 ? 0 : at - 40;
  return ::testing::AssertionFailure() << "first difference at byte " << at << ": got \""
                                       << actual.substr(from, 80) << "\", want \"" << expected.substr(from, 80)
                                       << "\"";
}

// How trace prints a string: UTF-8 as it is, the bytes of older films as
// Latin-1 characters.
std::string Printed(const std::string& text, bool utf8) {
  if (utf8) return text;
  std::string out;
  for (char c : text) avm1::AppendCharCode(out, static_cast<uint8_t>(c), true);
  return out;
}

// String.fromCharCode with several codes: a zero byte ends the string.
std::string FromCharCodes(uint32_t first, uint32_t count, bool utf8) {
  std::string out;
  for (uint32_t code = first; code < first + count; ++code) {
    if (!avm1::AppendCharCode(out, code, utf8)) break;
  }
  return out;
}

class Avm1ConformanceTrace : public ::testing::TestWithParam<int> {
 protected:
  int version() const { return GetParam(); }
  bool utf8() const { return version() >= 6; }
  std::string Unescaped(const std::string& text) const {
    return avm1::Unescape(text, version()).value_or("undefined");
  }
};

// escape.as: s += String.fromCharCode(i) for i in 1..999, then trace s,
// escape(s), unescape(escape(s)) and unescape(s).
TEST_P(Avm1ConformanceTrace, Escape) {
  const auto expected = ReadTrace("escape-" + std::to_string(version()) + ".swf.trace");
  if (!expected) GTEST_SKIP() << "no conformance films";
  std::string s;
  for (uint32_t code = 1; code < 1000; ++code) s += avm1::FromCharCode(code, utf8());
  const std::string escaped = avm1::Escape(s);
  const std::string actual = "Check escape() function\n" + Printed(s, utf8()) + "\n" + Printed(escaped, utf8()) +
                             "\n" + Printed(Unescaped(escaped), utf8()) + "\n" + Printed(Unescaped(s), utf8()) +
                             "\n";
  EXPECT_TRUE(SameText(actual, *expected));
}

// unescape.as: s = "%" + String.fromCharCode(i, j) for i, j in 0..128; trace
// s and unescape(s).
TEST_P(Avm1ConformanceTrace, Unescape) {
  const auto expected = ReadTrace("unescape-" + std::to_string(version()) + ".swf.trace");
  if (!expected) GTEST_SKIP() << "no conformance films";
  std::string actual;
  for (uint32_t i = 0; i < 129; ++i) {
    for (uint32_t j = 0; j < 129; ++j) {
      std::string s = "%";
      if (avm1::AppendCharCode(s, i, utf8())) avm1::AppendCharCode(s, j, utf8());
      actual += Printed(s, utf8()) + "\n" + Printed(Unescaped(s), utf8()) + "\n";
    }
  }
  EXPECT_TRUE(SameText(actual, *expected));
}

// fromcharcode.as: i + ": " + String.fromCharCode(i, ..., i + 9) for every
// tenth i below 100000.
TEST_P(Avm1ConformanceTrace, FromCharCode) {
  const auto expected = ReadTrace("fromcharcode-" + std::to_string(version()) + ".swf.trace");
  if (!expected) GTEST_SKIP() << "no conformance films";
  std::string actual;
  for (uint32_t i = 0; i < 100000; i += 10) {
    actual += avm1::NumberToString(i) + ": " + Printed(FromCharCodes(i, 10, utf8()), utf8()) + "\n";
  }
  EXPECT_TRUE(SameText(actual, *expected));
}

INSTANTIATE_TEST_SUITE_P(Versions, Avm1ConformanceTrace, ::testing::Values(5, 6, 7),
                         [](const auto& test) { return "Version" + std::to_string(test.param); });

}  // namespace
