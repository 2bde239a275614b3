/*
 * Drives ApplyFilmSettings over a settings.inf written beside film.swf in a temporary folder, with
 * a RecordingSettingsTarget that logs each call as a string. Every case lists the exact calls in
 * order, plus the two result flags. "{dir}" in both the settings text and the expected calls is
 * replaced by the folder path, so cases do not depend on where the temporary folder is. Two
 * further tests cover a long film name and lookup relative to the program folder rather than the
 * current one.
 */
#include "player/core/FilmSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <vector>

#include "tests/player/core/CaseName.h"
#include "tests/player/core/RecordingSettingsTarget.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::TempFolder;

using RecordingTarget = playertest::RecordingSettingsTarget;

struct SettingsCase {
  const char* label;
  const char* settings;  // the file's text; "{dir}" stands for the program folder
  // Calls as the recording target writes them, "name:value" or a bare name, in call order.
  std::vector<std::string> calls;
  bool filmFound;
  bool playAtStartUp;
};

// Lets gtest print a failing case by its label.
std::ostream& operator<<(std::ostream& out, const SettingsCase& c) { return out << c.label; }

// Replaces every "{dir}"; the braces are escaped because they are regex syntax.
std::string WithFolder(std::string text, const std::string& folder) {
  return std::regex_replace(text, std::regex("\\{dir\\}"), folder);
}

class ApplyFilmSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(ApplyFilmSettings, AppliesEveryKeyInItsOrder) {
  const SettingsCase& c = GetParam();
  TempFolder folder;
  folder.write("film.swf", "FWS");
  // The settings are written after substitution, so paths in them are absolute.
  folder.write("settings.inf", WithFolder(c.settings, folder.path()));
  RecordingTarget target;

  const player::FilmSettingsResult result = player::ApplyFilmSettings(folder.path(), target);

  // Expected calls get the same substitution as the settings text.
  std::vector<std::string> expected;
  for (const std::string& call : c.calls) expected.push_back(WithFolder(call, folder.path()));
  EXPECT_EQ(target.calls, expected);
  EXPECT_EQ(result.filmFound, c.filmFound);
  EXPECT_EQ(result.playAtStartUp, c.playAtStartUp);
}

// The cases show that Color is applied before the caption and again after the movie, and that a
// movie loads only when Directory is exactly Yes (joined to the folder) or No (path as written).
// Values match case-sensitively but key names do not. A missing film stops after the first colour,
// with filmFound false. Quality=Bad with SetQuality=No gives quality2:Low, then quality:1, and
// Fullscreen comes last.
const SettingsCase kSettingsCases[] = {
    {"EverythingAsConfigWritesIt",
     "[Settings]\nPath=film.swf\nDirectory=Yes\nPlayStartUp=Yes\nRepeat=Yes\nMenu=Yes\nSetQuality=Yes\n"
     "Quality=Good\nWindow=Normal\nColor=255\n",
     {"color:255", "caption:Plyvanto (film.swf)", "movie:{dir}/film.swf", "loop:1", "color:255"},
     true, true},
    {"DirectoryNoUsesThePathAsWritten",
     "[Settings]\nPath={dir}/film.swf\nDirectory=No\nColor=0\n",
     {"color:0", "caption:Plyvanto ({dir}/film.swf)", "movie:{dir}/film.swf", "color:0"}, true, true},
    {"DirectoryInLowerCaseLoadsNoFilm",
     "[Settings]\nPath={dir}/film.swf\nDirectory=yes\nColor=16777215\n",
     {"color:16777215", "caption:Plyvanto ({dir}/film.swf)", "color:16777215"}, true, true},
    {"DirectoryMissingLoadsNoFilm", "[Settings]\nPath={dir}/film.swf\n", {"caption:Plyvanto ({dir}/film.swf)"}, true,
     true},
    {"MissingFilmStopsAfterTheColour",
     "[Settings]\nPath={dir}/gone.swf\nDirectory=No\nPlayStartUp=No\nRepeat=Yes\nColor=4210752\nWindow=Fullscreen\n",
     {"color:4210752"}, false, true},
    {"BlanksAroundThePathPassTheTest",
     "[Settings]\nPath=\" {dir}/film.swf \"\nDirectory=No\n",
     {"caption:Plyvanto ( {dir}/film.swf )", "movie: {dir}/film.swf "}, true, true},
    {"PlayStartUpNoStopsTheFilm",
     "[Settings]\nPath=film.swf\nDirectory=Yes\nPlayStartUp=No\nRepeat=No\nMenu=No\n",
     {"caption:Plyvanto (film.swf)", "movie:{dir}/film.swf", "stop", "playing:0", "loop:0", "menu:0"}, true, false},
    {"OtherValuesChangeNothing",
     "[Settings]\nPath=film.swf\nDirectory=Yes\nPlayStartUp=no\nRepeat=yes\nMenu=no\nSetQuality=no\nQuality=bad\n"
     "Window=fullscreen\n",
     {"caption:Plyvanto (film.swf)", "movie:{dir}/film.swf"}, true, true},
    {"QualityBadWithSetQualityNoEndsAtOne",
     "[Settings]\nPath=film.swf\nDirectory=Yes\nQuality=Bad\nSetQuality=No\n",
     {"caption:Plyvanto (film.swf)", "movie:{dir}/film.swf", "quality2:Low", "quality:1"}, true, true},
    {"QualityMiddleIsAutoHigh", "[Settings]\nPath=film.swf\nDirectory=Yes\nQuality=Middle\nSetQuality=Yes\n",
     {"caption:Plyvanto (film.swf)", "movie:{dir}/film.swf", "quality2:AutoHigh"}, true, true},
    {"WindowFullscreenComesLast", "[Settings]\nPath=film.swf\nDirectory=Yes\nWindow=Fullscreen\nColor=1\n",
     {"color:1", "caption:Plyvanto (film.swf)", "movie:{dir}/film.swf", "color:1", "fullscreen"}, true, true},
    {"ColourThatIsNoNumberIsLeftOut", "[Settings]\nPath=film.swf\nDirectory=Yes\nColor=red\nRepeat=Yes\n",
     {"caption:Plyvanto (film.swf)", "movie:{dir}/film.swf", "loop:1"}, true, true},
    {"EmptyColourIsLeftOut", "[Settings]\nPath=film.swf\nDirectory=Yes\nColor=\n",
     {"caption:Plyvanto (film.swf)", "movie:{dir}/film.swf"}, true, true},
    {"KeyNamesIgnoreCaseValuesDoNot", "[settings]\npath=film.swf\nDIRECTORY=Yes\nrepeat=Yes\n",
     {"caption:Plyvanto (film.swf)", "movie:{dir}/film.swf", "loop:1"}, true, true},
};

INSTANTIATE_TEST_SUITE_P(Settings, ApplyFilmSettings, ::testing::ValuesIn(kSettingsCases),
                         playertest::CaseLabel());

TEST(ApplyFilmSettingsPath, FilmOfFiftyOrMoreCharactersIsFound) {
  TempFolder folder;
  const std::string name = "film-with-a-rather-long-name-of-more-than-fifty-characters.swf";
  // Guards that the name really reaches fifty characters, so the case tests a path of that length.
  ASSERT_GE(name.size(), 50u);
  folder.write(name, "FWS");
  folder.write("settings.inf", "[Settings]\nPath=" + name + "\nDirectory=Yes\n");
  RecordingTarget target;
  EXPECT_TRUE(player::ApplyFilmSettings(folder.path(), target).filmFound);
  // With Directory=Yes the movie path is the program folder joined to the name.
  EXPECT_EQ(target.calls, (std::vector<std::string>{"caption:Plyvanto (" + name + ")", "movie:" + folder.file(name)}));
}

TEST(ApplyFilmSettingsPath, DirectoryYesLooksInTheProgramFolderNotTheCurrentOne) {
  TempFolder folder;
  TempFolder elsewhere;
  folder.write("film.swf", "FWS");
  folder.write("settings.inf", "[Settings]\nPath=film.swf\nDirectory=Yes\n");
  const std::filesystem::path before = std::filesystem::current_path();
  // Moving away from the program folder makes a lookup relative to the current folder fail.
  std::filesystem::current_path(elsewhere.path());
  RecordingTarget target;
  const bool found = player::ApplyFilmSettings(folder.path(), target).filmFound;
  // Restored before the checks, so later tests run in the original folder.
  std::filesystem::current_path(before);
  EXPECT_TRUE(found);
}


}  // namespace
