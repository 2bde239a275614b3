// Comparing trace output with the expected text: line ends, the final
// newline, notes in expected files, and numbers that may differ a little.
#include "tests/conformance/runner/TraceMatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Only CRLF pairs become LF; then a single trailing newline is dropped, so "a\n\n" still ends with
// an empty line.
TEST(TraceLines, ReadCrLfAsLfAndIgnoreOneFinalNewline) {
  EXPECT_EQ(conformance::TraceLines("a\r\nb\r\n"), (Lines{"a", "b"}));
  EXPECT_EQ(conformance::TraceLines("a\nb"), (Lines{"a", "b"}));
  EXPECT_EQ(conformance::TraceLines("a\n\n"), (Lines{"a", ""}));  // the last line traced was empty
  EXPECT_EQ(conformance::TraceLines("a\rb\n"), (Lines{"a\rb"}));  // a lone CR stays
  // Empty text and a lone newline both read as the same lines.
  EXPECT_EQ(conformance::TraceLines(""), conformance::TraceLines("\n"));
}

TEST(TraceLines, SplitTracedLinesThatHoldLineBreaks) {
  // Each traced line counts as ending in a newline; "three\r\n" thus yields "three" plus a last
  // empty line.
  EXPECT_EQ(conformance::TraceLines(Lines{"one\ntwo", "three\r\n"}), (Lines{"one", "two", "three", ""}));
  EXPECT_EQ(conformance::TraceLines(Lines{}), conformance::TraceLines(""));
}

TEST(TraceLines, NotesAreNoOutput) {
  // Only lines whose first character is '#' are removed; " #b" stays, and a bare "#" goes.
  EXPECT_EQ(conformance::WithoutNotes("# note\na\n #b\n#\nc"), "a\n #b\nc");
  EXPECT_EQ(conformance::TraceLines(conformance::WithoutNotes("# only a note\n")), conformance::TraceLines(""));
}

struct MatchCase {
  const char* name;
  Lines expected;
  Lines actual;
  bool approximate;
  double epsilon;
  std::vector<std::string> patterns;
  bool matches;
};

class TraceMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(TraceMatch, ComparesLineByLine) {
  const MatchCase& c = GetParam();
  conformance::Approximations approximations;
  approximations.epsilon = c.epsilon;
  approximations.numberPatterns = c.patterns;
  // A null pointer means exact comparison; approximations take part only in cases marked
  // approximate.
  const auto difference =
      conformance::FindDifference(c.expected, c.actual, c.approximate ? &approximations : nullptr);
  EXPECT_EQ(!difference.has_value(), c.matches) << difference.value_or("");
}

const double kTiny = 2.220446049250313e-16;

// Text is exact unless approximation is on. Without patterns only a line that is a bare number is
// compared loosely. With patterns each captured number is compared in turn, the text outside the
// captures stays exact, and both lines must yield as many captures. A pattern that fails to
// compile makes the line differ.
const MatchCase kMatches[] = {
    {"Equal", {"a", "1"}, {"a", "1"}, false, 0, {}, true},
    {"OtherText", {"a"}, {"b"}, false, 0, {}, false},
    {"LineMissing", {"a", "b"}, {"a"}, false, 0, {}, false},
    {"LineMore", {"a"}, {"a", ""}, false, 0, {}, false},
    {"NumbersExactWithoutApproximations", {"0.1"}, {"0.10000000001"}, false, 0, {}, false},
    {"BareNumbersWithinEpsilon", {"0.1"}, {"0.10000000001"}, true, 1e-9, {}, true},
    {"BareNumbersBeyondEpsilon", {"0.1"}, {"0.1001"}, true, 1e-9, {}, false},
    {"LargeNumbersWithinTheirPrecision", {"1e300"}, {"1.0000000000000002e300"}, true, kTiny, {}, true},
    {"NotANumberMatchesItself", {"NaN"}, {"NaN"}, true, kTiny, {}, true},
    {"NotANumberIsNoNumber", {"NaN"}, {"0"}, true, 1e9, {}, false},
    {"TextStaysExact", {"x 0.1"}, {"x 0.10000000001"}, true, 1e-9, {}, false},
    {"PatternNumbersWithinEpsilon", {"angle=0.785 d=2"}, {"angle=0.7854 d=2"}, true, 0.001, {"angle=([\\d.]+)"}, true},
    {"PatternNumbersBeyondEpsilon", {"angle=0.785"}, {"angle=0.795"}, true, 0.001, {"angle=([\\d.]+)"}, false},
    {"TextAroundAPatternStaysExact", {"angle=0.785 d=2"}, {"angle=0.785 d=3"}, true, 0.001, {"angle=([\\d.]+)"}, false},
    {"EveryMatchCounts", {"1.5 2.5"}, {"1.5 2.7"}, true, 0.01, {"(\\d+\\.\\d+)"}, false},
    {"EveryMatchWithinEpsilon", {"1.5 and 2.5"}, {"1.501 and 2.499"}, true, 0.01, {"(\\d+\\.\\d+)"}, true},
    {"AsManyMatchesOnBothSides", {"1.5 2.5"}, {"1.5 2"}, true, 0.01, {"(\\d+\\.\\d+)"}, false},
    {"ABrokenPatternFails", {"1"}, {"1"}, true, 0.01, {"(unclosed"}, false},
};

INSTANTIATE_TEST_SUITE_P(Conformance, TraceMatch, ::testing::ValuesIn(kMatches),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(TraceMatch, SaysWhereTheLinesFirstDiffer) {
  // Lines are numbered from 1, and a control character is shown escaped as \x09 inside the quotes.
  EXPECT_EQ(conformance::FindDifference({"a", "b", "c"}, {"a", "x\ty"}, nullptr),
            std::optional<std::string>("line 2: expected \"b\", got \"x\\x09y\""));
  EXPECT_EQ(conformance::FindDifference({"a", "b"}, {"a"}, nullptr),
            std::optional<std::string>("line 2: expected \"b\", got no more (2 lines expected, 1 got)"));
}

// Two numbers are close when they differ by at most epsilon, or by at most maxRelative of the
// larger one. Take 1000 and 1009: they differ by 9, within 1% of 1009 (10.09). With 1011 the gap
// is 11, beyond 10.11. An infinity is close only to the same infinity.
TEST(Close, AllowsEpsilonOrTheRelativeShare) {
  conformance::Approximations approximations;
  approximations.epsilon = 0.5;
  approximations.maxRelative = 0.01;
  EXPECT_TRUE(conformance::Close(10.4, 10, approximations));     // within epsilon
  EXPECT_TRUE(conformance::Close(1000, 1009, approximations));   // within 1% of the larger
  EXPECT_FALSE(conformance::Close(1000, 1011, approximations));  // beyond both
  EXPECT_TRUE(conformance::Close(INFINITY, INFINITY, approximations));
  EXPECT_FALSE(conformance::Close(INFINITY, -INFINITY, approximations));
  EXPECT_FALSE(conformance::Close(INFINITY, 1e308, approximations));
}

}  // namespace
