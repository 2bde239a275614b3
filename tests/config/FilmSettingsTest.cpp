// The configurator's settings rules, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "config/FilmSettings.h"
#include "tests/support/TempFolder.h"

namespace {

using config::FilmSettings;
using testsupport::TempFolder;

// One text for ParseColorNumber and the colour it must give, or nullopt where the text must be
// refused; name becomes the test's name.
struct ColorCase {
  const char* name;
  const char* text;
  std::optional<std::uint32_t> expected;
};

// Only whole decimal numbers from 0 to 16777215 are accepted, with leading zeros and a plus sign
// allowed; a minus sign, hex, fractions, inner blanks, words and digits past the range all refuse
// the text.
const ColorCase kColorCases[] = {
    // name              text                     expected
    {"Black",            "0",                     0u},
    {"Red",              "255",                   255u},
    {"White",            "16777215",              16777215u},
    {"LeadingZeros",     "000255",                255u},
    {"AboveWhite",       "16777216",              std::nullopt},
    {"Negative",         "-1",                    std::nullopt},
    {"PlusSign",         "+5",                    5u},  // as the player reads it
    {"Empty",            "",                      std::nullopt},
    {"Word",             "red",                   std::nullopt},
    {"Hex",              "0xFF",                  std::nullopt},
    {"Fraction",         "25.5",                  std::nullopt},
    {"InnerBlank",       "25 5",                  std::nullopt},
    {"Huge",             "99999999999999999999",  std::nullopt},
};

class ColorNumberText : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorNumberText, IsReadAsAColourOrRefused) {
  EXPECT_EQ(config::ParseColorNumber(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorNumberText, ::testing::ValuesIn(kColorCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Settings that differ from the FilmSettings defaults in every field, so a read that kept or
// dropped any single value shows up in the comparisons below.
FilmSettings Unusual() {
  FilmSettings settings;
  settings.path = "/films/a.swf";
  settings.directory = true;
  settings.playStartUp = false;
  settings.repeat = true;
  settings.menu = false;
  settings.setQuality = true;
  settings.quality = "Middle";
  settings.fullscreen = true;
  settings.color = 4210752;
  return settings;
}

TEST(ReadFilmSettings, AMissingFileKeepsEveryCurrentValue) {
  TempFolder folder;
  // ReadFilmSettings starts from the settings passed to it, so with no file the result equals that
  // argument.
  EXPECT_EQ(config::ReadFilmSettings(folder.file("settings.inf"), Unusual()), Unusual());
}

TEST(ReadFilmSettings, ReadsBackWhatWasWritten) {
  TempFolder folder;
  const std::string file = folder.file("settings.inf");
  ASSERT_TRUE(config::WriteFilmSettings(file, Unusual()));
  EXPECT_EQ(config::ReadFilmSettings(file, FilmSettings{}), Unusual());
}

// File names in the folder, sorted, so the checks below also catch any leftover temporary or extra
// file.
std::vector<std::string> FolderEntries(const TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WriteFilmSettings, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse) {
  TempFolder folder;
  // The old file gets mode 0640 so the check can tell whether the replacement kept that mode
  // instead of taking a default one.
  const std::string file = folder.write("settings.inf", "[Settings]\nPath=old.swf\n");
  std::filesystem::permissions(file, std::filesystem::perms(0640));
  ASSERT_TRUE(config::WriteFilmSettings(file, Unusual()));
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"settings.inf"});
  EXPECT_EQ(config::ReadFilmSettings(file, FilmSettings{}), Unusual());
}

TEST(WriteFilmSettings, WritesIntoAFileWhoseNameDiffersInCase) {
  TempFolder folder;
  // Only an upper-case file exists; the write must reuse it instead of adding a second, lower-case
  // file, and it keeps that file's CRLF line ends.
  folder.write("SETTINGS.INF", "[Settings]\r\nPath=old.swf\r\n");
  ASSERT_TRUE(config::WriteFilmSettings(folder.file("settings.inf"), Unusual()));
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"SETTINGS.INF"});
  const std::string written = folder.read("SETTINGS.INF");
  // 34 characters cover the section line (12), the new Path line with CRLF (19) and the first
  // three letters of the Directory key.
  EXPECT_EQ(written.substr(0, 34), "[Settings]\r\nPath=/films/a.swf\r\nDir");
}

TEST(WriteFilmSettings, AFolderThatIsMissingFailsAndCreatesNothing) {
  TempFolder folder;
  // The missing subfolder is not created, and the failed write leaves the temporary folder empty.
  EXPECT_FALSE(config::WriteFilmSettings(folder.file("missing/settings.inf"), Unusual()));
  EXPECT_TRUE(FolderEntries(folder).empty());
}

// Pairs come as key and text: booleans as Yes or No, the window as Fullscreen here, and the colour
// in decimal.
TEST(SettingsEntries, NameTheNineKeysInTheirOrder) {
  const auto entries = config::SettingsEntries(Unusual());
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Path", "/films/a.swf"}, {"Directory", "Yes"}, {"PlayStartUp", "No"},
      {"Repeat", "Yes"},        {"Menu", "No"},       {"SetQuality", "Yes"},
      {"Quality", "Middle"},    {"Window", "Fullscreen"}, {"Color", "4210752"},
  };
  EXPECT_EQ(entries, expected);
}

TEST(SettingsEntries, APathWithLineBreaksWritesNoLinesOfItsOwn) {
  TempFolder folder;
  const std::string file = folder.file("settings.inf");
  FilmSettings settings;
  // The path holds text that would read as two more keys if its line breaks were written out.
  settings.path = "a.swf\nDirectory=Yes\r\nWindow=Fullscreen";
  ASSERT_TRUE(config::WriteFilmSettings(file, settings));

  // Reading starts from Unusual, whose directory and fullscreen are true; finding them false shows
  // the written Directory and Window values won over the injected lines, and the path stops at its
  // first line break.
  const FilmSettings read = config::ReadFilmSettings(file, Unusual());
  EXPECT_EQ(read.path, "a.swf");
  EXPECT_FALSE(read.directory);
  EXPECT_FALSE(read.fullscreen);
  EXPECT_EQ(folder.read("settings.inf").find("\r"), std::string::npos);
}

}  // namespace
