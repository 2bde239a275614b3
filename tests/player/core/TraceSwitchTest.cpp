// The --trace switch: taken only from the front of the arguments; with it the
// film's trace lines reach the stream, one a line; without it, nothing does.
#include "player/core/TraceSwitch.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/player/core/CaseName.h"

namespace {

struct SwitchCase {
  const char* label;
  QStringList arguments;
  bool traces;
  QStringList rest;  // the arguments left for the command line
};

class TraceSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(TraceSwitch, IsTakenOnlyFromTheFront) {
  const SwitchCase& c = GetParam();
  std::ostringstream stream;
  QStringList arguments = c.arguments;
  const player::TraceOutput output = player::TakeTraceSwitch(arguments, stream);
  EXPECT_EQ(arguments, c.rest);
  ASSERT_EQ(bool(output), c.traces);
  if (output) {
    output(QStringLiteral("first"));
    output(QStringLiteral("zweite Zeile, ü"));
    EXPECT_EQ(stream.str(), "first\nzweite Zeile, \xC3\xBC\n");
  }
}

const SwitchCase kSwitchCases[] = {
    {"BeforeAFilm", {"--trace", "my", "film.swf"}, true, {"my", "film.swf"}},
    {"Alone", {"--trace"}, true, {}},
    {"BeforeTheMenuSwitch", {"--trace", "/menu"}, true, {"/menu"}},
    {"OnlyTheFirstIsTaken", {"--trace", "--trace"}, true, {"--trace"}},
    {"NoSwitch", {"film.swf"}, false, {"film.swf"}},
    {"NoArguments", {}, false, {}},
    {"AfterTheFilmIsPartOfIt", {"film.swf", "--trace"}, false, {"film.swf", "--trace"}},
    {"UpperCaseIsNoSwitch", {"--TRACE", "film.swf"}, false, {"--TRACE", "film.swf"}},
    {"JoinedWithBlanksIsNoSwitch", {"--trace film.swf"}, false, {"--trace film.swf"}},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, TraceSwitch, ::testing::ValuesIn(kSwitchCases), playertest::CaseLabel());

}  // namespace
