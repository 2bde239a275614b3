// The favourites entry: which family a system version is of, and what the entry
// opens for it.
#include <gtest/gtest.h>

#include "platform/RecordingDesktop.h"
#include "player/menu/Favourites.h"
#include "player/menu/WindowsFamily.h"
#include "tests/player/core/CaseName.h"
#include "tests/support/TempFolder.h"

namespace {

using player::menu::WindowsFamily;

struct FamilyCase {
  const char* label;
  int platformId, major, minor, build;
  const char* family;
};

// For id 1 only the minor decides in these rows: 0, 10 and 90 give fav1 even with major 7, and
// minor 3 gives fav2. For id 2 both major and build count, so 5.2, build 0 and 6.0 with an XP
// build are all UNKOWN. Ids 0 and 3 give UNKOWN here.
const FamilyCase kFamilies[] = {
    // label                     id  major minor build  family
    {"Windows95",                1,  4,    0,    950,   "fav1"},
    {"Windows98",                1,  4,    10,   1998,  "fav1"},
    {"WindowsMe",                1,  4,    90,   3000,  "fav1"},
    {"NineXOtherMinor",          1,  4,    3,    0,     "fav2"},
    {"NineXMinorAsBuildNoMatter",1,  7,    10,   2195,  "fav1"},
    {"NT4",                      2,  4,    0,    1381,  "fav2"},
    {"Windows2000",              2,  5,    0,    2195,  "fav2"},
    {"WindowsXP",                2,  5,    1,    2600,  "fav2"},
    {"NT5OtherBuild",            2,  5,    2,    3790,  "UNKOWN"},
    {"NT5BuildZero",             2,  5,    0,    0,     "UNKOWN"},
    {"NT6WithXPBuild",           2,  6,    0,    2600,  "UNKOWN"},
    {"NT3",                      2,  3,    51,   1057,  "UNKOWN"},
    {"Win32s",                   0,  4,    0,    2195,  "UNKOWN"},
    {"ThisPlatform",             0,  6,    1,    0,     "UNKOWN"},
    {"UnknownPlatformId",        3,  5,    0,    2600,  "UNKOWN"},
};

class WindowsFamilyTable : public testing::TestWithParam<FamilyCase> {};

TEST_P(WindowsFamilyTable, Classifies) {
  const FamilyCase& c = GetParam();
  // Only these four numbers are set; any other field keeps its default.
  platform::SystemVersion version;
  version.platformId = c.platformId;
  version.major = c.major;
  version.minor = c.minor;
  version.build = c.build;
  EXPECT_EQ(WindowsFamily(version), QString::fromLatin1(c.family));
}

INSTANTIATE_TEST_SUITE_P(Table, WindowsFamilyTable, testing::ValuesIn(kFamilies), playertest::CaseLabel());

class FavouritesEntry : public testing::Test {
 protected:
  // The folder is not created here. Tests that need it come into being by writing a file inside
  // it.
  QString favourites() const { return QString::fromStdString(folder.file("favourites")); }
  // True only for exactly one message, so both a missing message and a second message fail.
  bool showedMissingMessage() {
    return desktop->messages.size() == 1 && desktop->messages[0].text == player::menu::kFavouritesMissingMessage &&
           desktop->messages[0].icon == platform::MessageIcon::Information && desktop->messages[0].title == "Plyvanto";
  }

  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
};

TEST_F(FavouritesEntry, AFolderWithAFileOpensInTheFileManager) {
  folder.write("favourites/My Film.swf", "FWS");
  // The favourites path is passed as the user's folder, and the family comes from the recording
  // desktop's system version.
  player::menu::MKWINVERSIONCLEAR(favourites());
  EXPECT_TRUE(desktop->messages.isEmpty());
  EXPECT_EQ(desktop->startedCommands, QStringList{"explorer.exe " + favourites()});
}

TEST_F(FavouritesEntry, AMissingEmptyOrOnlySubfolderFolderGivesTheMessage) {
  player::menu::MKWINVERSIONCLEAR(favourites());
  EXPECT_TRUE(showedMissingMessage());

  // Cleared so that the second call is judged only on its own message.
  desktop->messages.clear();
  folder.write("favourites/sub/film.swf", "FWS");
  // A file that sits only in a subfolder, and a file whose name starts with a dot, leave the
  // folder counted as empty.
  folder.write("favourites/.hidden", "x");
  player::menu::MKWINVERSIONCLEAR(favourites());
  EXPECT_TRUE(showedMissingMessage());
  EXPECT_TRUE(desktop->startedCommands.isEmpty());
}

TEST_F(FavouritesEntry, OnlyWindowsNineXUsesTheFixedWindowsFolder) {
  EXPECT_EQ(player::menu::FavouritesFolderFor("fav1", "/home/u/f"), "C:\\WINDOWS\\FAVORITES");
  EXPECT_EQ(player::menu::FavouritesFolderFor("fav2", "/home/u/f"), "/home/u/f");
  EXPECT_EQ(player::menu::FavouritesFolderFor("UNKOWN", "/home/u/f"), "/home/u/f");

  // A Windows 98 system looks in the fixed folder, which the user's folder does not replace.
  folder.write("favourites/film.swf", "FWS");
  // These numbers match the Windows98 row, family fav1. The fixed folder is used instead of the
  // one just filled, and since it holds nothing here, the message is shown.
  desktop->systemVersion = {1, 4, 10, 1998, "Windows 98"};
  player::menu::MKWINVERSIONCLEAR(favourites());
  EXPECT_TRUE(showedMissingMessage());
}

}  // namespace
