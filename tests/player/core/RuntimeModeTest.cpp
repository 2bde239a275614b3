// Start-up with "settings.inf" beside the player: a film runtime.
#include <QAction>
#include <algorithm>

#include "flash/control/FlashControl.h"
#include "player/core/frmPlayer.h"
#include "tests/player/core/CaseName.h"
#include "tests/player/core/PlayerTestFixture.h"

namespace {

using playertest::PlayerTest;

// One Directory line in settings.inf; loadsFilm says whether the film named in Path is expected to
// play.
struct DirectoryCase {
  const char* label;
  const char* directoryLine;  // the whole line, or "" for none
  bool loadsFilm;
};

class RuntimeDirectory : public PlayerTest, public ::testing::WithParamInterface<DirectoryCase> {};

TEST_P(RuntimeDirectory, CaptionNamesTheFilmAndDirectoryDecidesTheLoad) {
  const DirectoryCase& c = GetParam();
  const std::string film = WriteFilm("film.swf", 4);
  // "Yes" joins the program folder and the name; the others take the path as written.
  const std::string path = std::string(c.directoryLine) == "Directory=Yes" ? "film.swf" : film;
  // Every row also sets Color, so the colour check shows that the line is applied even when no
  // film loads.
  folder.write("settings.inf", "[Settings]\r\nPath=" + path + "\r\n" + c.directoryLine + "\r\nColor=65280\r\n");

  ASSERT_NE(Start(), nullptr);
  FinishStartUp();

  // The caption shows Path as written in the file, bare or full, whether or not the film loads.
  EXPECT_EQ(window()->windowTitle(), QString::fromStdString("Plyvanto (" + path + ")"));
  EXPECT_EQ(control()->BackgroundColor(), 65280);
  if (c.loadsFilm) {
    EXPECT_EQ(control()->Movie(), QString::fromStdString(film));
    EXPECT_EQ(control()->TotalFrames(), 4);
    EXPECT_TRUE(control()->Playing());
    // The last hook call sets the slider to the loaded film's 4 frames, or to 0 when nothing
    // loads.
    EXPECT_EQ(hookCalls.back(), "slider:4");
  } else {
    EXPECT_NE(control()->Movie(), QString::fromStdString(film));
    EXPECT_EQ(hookCalls.back(), "slider:0");
  }
  EXPECT_TRUE(window()->isVisible());
}

// Only the exact spellings "Yes" and "No" load the film; "yes" and a missing line leave it
// unloaded.
const DirectoryCase kDirectoryCases[] = {
    {"Yes", "Directory=Yes", true},
    {"No", "Directory=No", true},
    {"LowerCaseYesLoadsNothing", "Directory=yes", false},
    {"MissingLoadsNothing", "", false},
};

INSTANTIATE_TEST_SUITE_P(RuntimeMode, RuntimeDirectory, ::testing::ValuesIn(kDirectoryCases),
                         playertest::CaseLabel());

TEST_F(PlayerTest, RuntimeFileAndFilmNamedInOtherLetterCasePlay) {
  // Written on a system where letter case does not count.
  WriteFilm("film.swf", 4);
  // The settings file and its Path are in upper case while the files on disk are lower case; both
  // are still found, and the caption keeps FILM.SWF as written.
  folder.write("SETTINGS.INF", "[Settings]\r\nPath=FILM.SWF\r\nDirectory=Yes\r\n");

  ASSERT_NE(Start(), nullptr);
  FinishStartUp();

  EXPECT_EQ(window()->windowTitle(), QString("Plyvanto (FILM.SWF)"));
  EXPECT_EQ(control()->TotalFrames(), 4);
  EXPECT_TRUE(control()->Playing());
}

TEST_F(PlayerTest, RuntimeFilmMissingKeepsColourSkipsTheRestAndStillPlays) {
  const std::string film = WriteFilm("cmd.swf", 3);
  // Path names a missing file: Color is still applied, but Repeat and Window=Fullscreen are not,
  // and the command-line film plays instead.
  folder.write("settings.inf", "[Settings]\nPath=gone.swf\nDirectory=Yes\nColor=255\nRepeat=Yes\nWindow=Fullscreen\n");

  ASSERT_NE(Start(QString::fromStdString(film)), nullptr);
  // The window is already shown before the start-up timer has run.
  EXPECT_TRUE(window()->isVisible());
  FinishStartUp();

  EXPECT_EQ(control()->BackgroundColor(), 255);
  EXPECT_EQ(window()->windowTitle(), QString::fromStdString("Plyvanto (" + film + ")"));
  EXPECT_FALSE(control()->Loop());
  EXPECT_FALSE(window()->isFullScreen());
  // The frame slider's upper end is not set at start.
  EXPECT_EQ(std::count(hookCalls.begin(), hookCalls.end(), std::string("slider:3")), 0);
  EXPECT_TRUE(control()->Playing());
}

TEST_F(PlayerTest, RuntimeFilmReplacesTheCommandLineFilm) {
  const std::string commandFilm = WriteFilm("cmd.swf", 3);
  const std::string settingsFilm = WriteFilm("runtime.swf", 5);
  // The settings film wins over the command-line film, and the caption names Path as written, not
  // the full path.
  folder.write("settings.inf", "[Settings]\nPath=runtime.swf\nDirectory=Yes\n");
  ASSERT_NE(Start(QString::fromStdString(commandFilm)), nullptr);
  EXPECT_EQ(control()->Movie(), QString::fromStdString(settingsFilm));
  EXPECT_EQ(window()->windowTitle(), QString("Plyvanto (runtime.swf)"));
}

// Quality=Bad with SetQuality=No sets the numeric quality to 1.
TEST_F(PlayerTest, QualityBadWithSetQualityNoEndsAtNumericQualityOne) {
  WriteFilm("film.swf", 2);
  folder.write("settings.inf", "[Settings]\nPath=film.swf\nDirectory=Yes\nQuality=Bad\nSetQuality=No\n");
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(control()->Quality(), 1);
}

// With SetQuality=Yes the same Bad becomes the quality text Low.
TEST_F(PlayerTest, QualityBadAloneIsLow) {
  WriteFilm("film.swf", 2);
  folder.write("settings.inf", "[Settings]\nPath=film.swf\nDirectory=Yes\nQuality=Bad\nSetQuality=Yes\n");
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(control()->Quality2(), QString("Low"));
}

TEST_F(PlayerTest, RepeatAndMenuReachTheControl) {
  WriteFilm("film.swf", 2);
  folder.write("settings.inf", "[Settings]\nPath=film.swf\nDirectory=Yes\nRepeat=Yes\nMenu=No\n");
  ASSERT_NE(Start(), nullptr);
  EXPECT_TRUE(control()->Loop());
  EXPECT_FALSE(control()->Menu());
}

TEST_F(PlayerTest, WindowFullscreenEndsFullScreenAndVisible) {
  WriteFilm("film.swf", 2);
  folder.write("settings.inf", "[Settings]\nPath=film.swf\nDirectory=Yes\nWindow=Fullscreen\n");
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  EXPECT_TRUE(window()->isFullScreen());
  EXPECT_TRUE(window()->isVisible());
}

// With runmax.pvo as well, Window=Fullscreen still ends in full screen, not merely maximised.
TEST_F(PlayerTest, RunMaxAndFullscreenEndFullScreen) {
  folder.write("options/runmax.pvo", "");
  WriteFilm("film.swf", 2);
  folder.write("settings.inf", "[Settings]\nPath=film.swf\nDirectory=Yes\nWindow=Fullscreen\n");
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  EXPECT_TRUE(window()->isFullScreen());
}

// Window=Normal does not undo the maximise that runmax.pvo gives.
TEST_F(PlayerTest, WindowNormalKeepsTheMaximisedWindowOfRunMax) {
  folder.write("options/runmax.pvo", "");
  WriteFilm("film.swf", 2);
  folder.write("settings.inf", "[Settings]\nPath=film.swf\nDirectory=Yes\nWindow=Normal\n");
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  EXPECT_TRUE(window()->isMaximized());
  EXPECT_FALSE(window()->isFullScreen());
}

TEST_F(PlayerTest, PlayStartUpNoLeavesTheFilmStoppedAfterStartUp) {
  WriteFilm("film.swf", 6);
  folder.write("settings.inf", "[Settings]\nPath=film.swf\nDirectory=Yes\nPlayStartUp=No\n");
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  EXPECT_FALSE(control()->Playing());
  // With PlayStartUp=No the film stays at frame 0 even after the timer has run.
  EXPECT_EQ(control()->CurrentFrame(), 0);
}

TEST_F(PlayerTest, PlayStartUpYesPlaysAfterStartUp) {
  WriteFilm("film.swf", 6);
  folder.write("settings.inf", "[Settings]\nPath=film.swf\nDirectory=Yes\nPlayStartUp=Yes\n");
  ASSERT_NE(Start(), nullptr);
  EXPECT_FALSE(control()->Playing());  // stopped at the end of the load step
  FinishStartUp();
  // Play starts only once the start-up timer has run.
  EXPECT_TRUE(control()->Playing());
}

}  // namespace
