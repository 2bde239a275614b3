/*
 * Checks three command-line helpers: JoinCommandLine glues arguments with single blanks,
 * IsMenuSwitch accepts only two exact texts, and NamesExistingFilm trims the line and then
 * requires an existing file that is not a folder. Parameterised cases carry a label, which
 * CaseLabel turns into the test name.
 */
#include "player/core/CommandLine.h"

#include <gtest/gtest.h>

#include "tests/player/core/CaseName.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::TempFolder;

TEST(JoinCommandLine, JoinsArgumentsWithSingleBlanks) {
  EXPECT_EQ(player::JoinCommandLine({}), QString());
  EXPECT_EQ(player::JoinCommandLine({"/menu"}), QString("/menu"));
  EXPECT_EQ(player::JoinCommandLine({"my", "film.swf"}), QString("my film.swf"));
  EXPECT_EQ(player::JoinCommandLine({"my film.swf"}), QString("my film.swf"));
  // Blanks inside an argument are kept as they are.
  EXPECT_EQ(player::JoinCommandLine({" "}), QString(" "));
  // Empty arguments are not dropped: two of them join to one blank.
  EXPECT_EQ(player::JoinCommandLine({"", ""}), QString(" "));
}

struct SwitchCase {
  const char* label;
  const char* commandLine;
  bool isSwitch;
};

class MenuSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(MenuSwitch, OnlyTheExactTextsSwitch) {
  EXPECT_EQ(player::IsMenuSwitch(QString::fromUtf8(GetParam().commandLine)), GetParam().isSwitch);
}

// Only "/menu" and "\menu" switch; another case, surrounding blanks, a dash or emptiness all fail.
const SwitchCase kSwitchCases[] = {
    {"Slash", "/menu", true},       {"Backslash", "\\menu", true},   {"UpperCase", "/MENU", false},
    {"BlankAfter", "/menu ", false}, {"BlankBefore", " /menu", false}, {"Empty", "", false},
    {"DashIsNoSwitch", "-menu", false},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, MenuSwitch, ::testing::ValuesIn(kSwitchCases),
                         playertest::CaseLabel());

struct FilmCase {
  const char* label;
  // A function of the folder because each test makes its own temporary folder; captureless lambdas
  // convert to this pointer.
  QString (*commandLine)(const TempFolder& folder);
  bool namesFilm;
};

class CommandLineFilm : public ::testing::TestWithParam<FilmCase> {};

TEST_P(CommandLineFilm, NeedsAnExistingFileOnceTrimmed) {
  TempFolder folder;
  // The one existing film, with a blank in its name.
  folder.write("my film.swf", "FWS");
  EXPECT_EQ(player::NamesExistingFilm(GetParam().commandLine(folder)), GetParam().namesFilm);
}

QString InFolder(const TempFolder& folder, const char* name) { return QString::fromStdString(folder.file(name)); }

// Quotes are not stripped, so a quoted name does not exist; an existing folder does not count as a
// film.
const FilmCase kFilmCases[] = {
    {"Empty", [](const TempFolder&) { return QString(); }, false},
    {"OneBlank", [](const TempFolder&) { return QString(" "); }, false},
    {"ExistingFileWithBlankInName", [](const TempFolder& f) { return InFolder(f, "my film.swf"); }, true},
    {"BlanksAroundAreRemovedForTheTest",
     [](const TempFolder& f) { return "  " + InFolder(f, "my film.swf") + " "; }, true},
    {"QuotesArePartOfTheName", [](const TempFolder& f) { return '"' + InFolder(f, "my film.swf") + '"'; }, false},
    {"MissingFile", [](const TempFolder& f) { return InFolder(f, "other.swf"); }, false},
    {"Folder", [](const TempFolder& f) { return QString::fromStdString(f.path()); }, false},
};

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineFilm, ::testing::ValuesIn(kFilmCases),
                         playertest::CaseLabel());

}  // namespace
