// --help and --version: only the one argument alone counts; every other
// command line starts the player as usual.
#include "player/core/InformationSwitches.h"

#include <gtest/gtest.h>

#include "tests/player/core/CaseName.h"

namespace {

// One row of the table: the test name, the arguments after the program name, and the start of the
// text expected on output.
struct SwitchCase {
  const char* label;
  QStringList arguments;
  const char* textStart;  // nullptr: the player starts
};

class InformationSwitch : public ::testing::TestWithParam<SwitchCase> {};

// A non-null textStart needs a value that begins with it and ends in a newline; a null one needs
// no value at all.
TEST_P(InformationSwitch, PrintsTextOnlyWhenAlone) {
  const std::optional<QString> text = player::InformationSwitchText(GetParam().arguments);
  if (GetParam().textStart == nullptr) {
    EXPECT_FALSE(text.has_value());
  } else {
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->startsWith(QString::fromUtf8(GetParam().textStart))) << text->toStdString();
    EXPECT_TRUE(text->endsWith('\n'));
  }
}

// Only a lone, exactly spelled --help or --version gives text; a second argument, another letter
// case or another switch style all fall through to the normal start.
const SwitchCase kSwitchCases[] = {
    {"Help", {"--help"}, "Usage: plyvanto"},
    {"Version", {"--version"}, "Plyvanto " PLYVANTO_VERSION},
    {"NoArguments", {}, nullptr},
    {"AFilm", {"film.swf"}, nullptr},
    {"HelpBeforeAFilm", {"--help", "film.swf"}, nullptr},
    {"AFilmNamedLikeTheSwitch", {"my", "--help"}, nullptr},
    {"OtherCase", {"--HELP"}, nullptr},
    {"MenuSwitch", {"/menu"}, nullptr},
};

// CaseLabel turns each row's label into the test name.
INSTANTIATE_TEST_SUITE_P(CommandLine, InformationSwitch, ::testing::ValuesIn(kSwitchCases), playertest::CaseLabel());

}  // namespace
