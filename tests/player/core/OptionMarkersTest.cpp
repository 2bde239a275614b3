/*
 * Checks how the player finds its marker files: OptionFilePresent looks for a name in the options
 * folder under a program folder, ProgramFilePresent looks in the program folder itself, and
 * OptionFilePath builds the options path. Each marker case makes a fresh temporary folder holding
 * at most one file or folder, then asks for one name. The cases show that names match in any
 * letter case and an empty file counts, while hidden files, folders with the marker's name and
 * files outside the options folder do not.
 */
#include "player/core/OptionMarkers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/player/core/CaseName.h"
#include "tests/support/TempFolder.h"

namespace {

using testsupport::TempFolder;

struct MarkerCase {
  const char* label;
  // A path relative to the temporary program folder; with makeFolder, a folder is made at that
  // path instead of an empty file.
  const char* fileOnDisk;  // under the program folder; nullptr: nothing made
  bool makeFolder;         // make a folder of that name instead of a file
  std::string_view asked;
  bool present;
};

// Prints only the label, so gtest's output names the case instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const MarkerCase& c) { return out << c.label; }

class MarkerPresence : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerPresence, FollowsTheFileExistenceTest) {
  const MarkerCase& c = GetParam();
  TempFolder folder;
  if (c.fileOnDisk && c.makeFolder) std::filesystem::create_directories(folder.file(c.fileOnDisk));
  if (c.fileOnDisk && !c.makeFolder) folder.write(c.fileOnDisk, "");
  EXPECT_EQ(player::OptionFilePresent(folder.path(), c.asked), c.present);
}

const MarkerCase kMarkerCases[] = {
    {"EmptyFileCounts", "options/debug.pvo", false, player::marker::kDebug, true},
    {"AbsentFile", nullptr, false, player::marker::kDebug, false},
    {"UpperCaseNameCounts", "OPTIONS/RUNMAX.PVO", false, player::marker::kRunMax, true},
    {"HiddenFileIgnored", "options/.runmax.pvo", false, ".runmax.pvo", false},
    {"FolderIgnored", "options/noskin.pvo", true, player::marker::kNoSkin, false},
    {"MarkerInProgramFolderItselfDoesNotCount", "hidebar.pvo", false, player::marker::kHideBar, false},
    {"SkinPicture", "options/skin1.bmf", false, player::marker::kInfoSkin, true},
};

INSTANTIATE_TEST_SUITE_P(Markers, MarkerPresence, ::testing::ValuesIn(kMarkerCases),
                         playertest::CaseLabel());

TEST(OptionFilePath, JoinsProgramFolderOptionsAndName) {
  EXPECT_EQ(player::OptionFilePath("/opt/pv", "mk.pvo"), "/opt/pv/options/mk.pvo");
  // A root program folder yields one slash before options, not two.
  EXPECT_EQ(player::OptionFilePath("/", "mk.pvo"), "/options/mk.pvo");
}

TEST(ProgramFilePresent, LooksBesideTheProgram) {
  TempFolder folder;
  EXPECT_FALSE(player::ProgramFilePresent(folder.path(), "settings.inf"));
  // Written as Settings.INF but asked for as settings.inf, and still found.
  folder.write("Settings.INF", "");
  EXPECT_TRUE(player::ProgramFilePresent(folder.path(), "settings.inf"));
}

}  // namespace
