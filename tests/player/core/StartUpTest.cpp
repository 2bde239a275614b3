// The start-up of the player, driven through the real main window.
#include <QAction>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "flash/control/FlashControl.h"
#include "player/core/frmPlayer.h"
#include "tests/player/core/CaseName.h"
#include "tests/player/core/PlayerTestFixture.h"

namespace {

using playertest::PlayerTest;

// --- Required markers -------------------------------------------------------------

struct RequiredMarkerCase {
  // Case name handed to playertest::CaseLabel when the suite is instantiated.
  const char* label;
  // File name under options/ that is removed before start-up.
  const char* missing;
  // Expected message text, compared exactly: "\\" is one backslash and "\r" a carriage return
  // inside the text.
  const char* message;
};

class RequiredMarker : public PlayerTest, public ::testing::WithParamInterface<RequiredMarkerCase> {};

// Dropping either required marker must end start-up before any part is asked: Start returns null,
// one exclamation message carries the program's title, and the end is requested once.
TEST_P(RequiredMarker, MissingOneEndsTheProgramWithItsMessage) {
  // Only the named marker goes; the other required marker stays in the folder, which the
  // case-insensitivity test below also depends on when it renames mk.pvo.
  std::filesystem::remove(folder.file(std::string("options/") + GetParam().missing));
  // Every other marker present changes nothing.
  for (const char* other : {"hideextras.pvo", "hidebar.pvo", "runmax.pvo", "debug.pvo", "ignoreversion.pvo"})
    folder.write(std::string("options/") + other, "");

  // Start yields null when the program was ended during start-up.
  EXPECT_EQ(Start(), nullptr);

  // ASSERT rather than EXPECT, so that messages[0] below is only read when exactly one message
  // exists.
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->messages[0].text, QString::fromUtf8(GetParam().message));
  EXPECT_EQ(desktop->messages[0].icon, platform::MessageIcon::Exclamation);
  EXPECT_EQ(desktop->messages[0].title, QString("Plyvanto"));
  EXPECT_EQ(desktop->endCount, 1);
  EXPECT_TRUE(hookCalls.empty());  // nothing after the check ran
  // The window was built but never shown, and its timer was never started.
  ASSERT_NE(window(), nullptr);
  EXPECT_FALSE(window()->isVisible());
  EXPECT_FALSE(window()->findChild<QTimer*>("Timer")->isActive());
}

// One row per required marker; the message text must match its row character for character,
// spelling included.
const RequiredMarkerCase kRequiredCases[] = {
    {"OptionPvo", "option.pvo", "Plyvanto couldnt find OPTIONS\\OPTION.PVO,\rplease reinstall Plyvanto."},
    {"MkPvo", "mk.pvo", "Plyvanto couldnt find OPTIONS\\MK.PVO,\rplease reinstall Plyvanto."},
};

INSTANTIATE_TEST_SUITE_P(StartUp, RequiredMarker, ::testing::ValuesIn(kRequiredCases),
                         playertest::CaseLabel());

// mk.pvo renamed to MK.PVO must still count as present, with no message and a normal start.
TEST_F(PlayerTest, RequiredMarkersMatchWithoutRegardToCase) {
  std::filesystem::rename(folder.file("options/mk.pvo"), folder.file("options/MK.PVO"));
  EXPECT_NE(Start(), nullptr);
  EXPECT_TRUE(desktop->messages.isEmpty());
}

// --- A plain start --------------------------------------------------------------

TEST_F(PlayerTest, PlainStartShowsTheWindowAndAsksThePartsInOrder) {
  // ASSERT, because every later line dereferences window().
  ASSERT_NE(Start(), nullptr);
  EXPECT_TRUE(window()->isVisible());
  EXPECT_EQ(window()->windowTitle(), QString("Plyvanto (no movie)"));
  // With no optional markers the parts are asked in exactly this order; "skins:use::" carries two
  // empty skin paths.
  EXPECT_EQ(hookCalls, (std::vector<std::string>{"banner", "bar:on", "skins:use::", "slider:0"}));
  EXPECT_TRUE(window()->menuItem("mextras")->isVisible());
  EXPECT_TRUE(window()->menuItem("mbar")->isEnabled());
  EXPECT_FALSE(window()->isMaximized());
  EXPECT_EQ(versionReads, 1);
  EXPECT_TRUE(window()->findChild<QTimer*>("Timer")->isActive());
  // Lets the rest of start-up run; afterwards the window must still be shown and no end has been
  // requested.
  FinishStartUp();
  EXPECT_TRUE(window()->isVisible());
  EXPECT_EQ(desktop->endCount, 0);
}

// --- Optional markers ------------------------------------------------------------

struct OptionalMarkerCase {
  const char* label;
  std::vector<const char*> files;  // under options/
  // Expected part calls. "@skins" stands for the skin call whose paths depend on the temporary
  // folder and is expanded in the test.
  std::vector<std::string> hookCalls;
  bool extrasShown;
  bool barItemEnabled;
  bool maximized;
};

class OptionalMarker : public PlayerTest, public ::testing::WithParamInterface<OptionalMarkerCase> {};

TEST_P(OptionalMarker, ActsOnMenusWindowAndParts) {
  const OptionalMarkerCase& c = GetParam();
  for (const char* file : c.files) folder.write(std::string("options/") + file, "");
  ASSERT_NE(Start(), nullptr);

  std::vector<std::string> expected;
  // In SkinPictures, "@skins" becomes
  // "skins:use:<folder>/options/skin1.bmf:<folder>/options/skin2.bmf"; every other entry is
  // compared as written.
  for (const std::string& call : c.hookCalls) expected.push_back(call == "@skins" ? "skins:use:" + folder.file("options/skin1.bmf") + ":" + folder.file("options/skin2.bmf") : call);
  EXPECT_EQ(hookCalls, expected);
  QAction* extras = window()->menuItem("mextras");
  EXPECT_EQ(extras->isVisible(), c.extrasShown);
  // The extras item is shown and enabled together, or neither.
  EXPECT_EQ(extras->isEnabled(), c.extrasShown);
  EXPECT_EQ(window()->menuItem("mbar")->isEnabled(), c.barItemEnabled);
  // The bar item is never checked right after start-up, whatever the markers.
  EXPECT_FALSE(window()->menuItem("mbar")->isChecked());
  FinishStartUp();
  // The maximized state is only checked after FinishStartUp.
  EXPECT_EQ(window()->isMaximized(), c.maximized);
}

// Part order in AllTogether: "setup:extras-disabled" comes right after the banner,
// "setup:maximized" after the bar, "debug" before the skins. A leading dot (.runmax.pvo) keeps a
// marker from counting, and noskin.pvo turns skins off even when both skin pictures exist.
const OptionalMarkerCase kOptionalCases[] = {
    {"HideExtras", {"hideextras.pvo"}, {"banner", "setup:extras-disabled", "bar:on", "skins:use::", "slider:0"}, false, true, false},
    {"HideBar", {"hidebar.pvo"}, {"banner", "bar:off", "skins:use::", "slider:0"}, true, false, false},
    {"RunMax", {"runmax.pvo"}, {"banner", "bar:on", "setup:maximized", "skins:use::", "slider:0"}, true, true, true},
    {"RunMaxInUpperCase", {"RUNMAX.PVO"}, {"banner", "bar:on", "setup:maximized", "skins:use::", "slider:0"}, true, true, true},
    {"HiddenRunMaxIgnored", {".runmax.pvo"}, {"banner", "bar:on", "skins:use::", "slider:0"}, true, true, false},
    {"Debug", {"debug.pvo"}, {"banner", "bar:on", "debug", "skins:use::", "slider:0"}, true, true, false},
    {"NoSkinWinsOverSkinPictures", {"noskin.pvo", "skin1.bmf", "skin2.bmf"}, {"banner", "bar:on", "skins:none::", "slider:0"}, true, true, false},
    {"SkinPictures", {"skin1.bmf", "skin2.bmf"}, {"banner", "bar:on", "@skins", "slider:0"}, true, true, false},
    {"AllTogether", {"hideextras.pvo", "hidebar.pvo", "runmax.pvo", "debug.pvo"},
     {"banner", "setup:extras-disabled", "bar:off", "setup:maximized", "debug", "skins:use::", "slider:0"}, false, false, true},
};

INSTANTIATE_TEST_SUITE_P(StartUp, OptionalMarker, ::testing::ValuesIn(kOptionalCases),
                         playertest::CaseLabel());

// A directory named noskin.pvo does not count as the marker. With no other markers, hookCalls[2]
// is the skins call, which stays "use".
TEST_F(PlayerTest, FolderNamedLikeAMarkerIsIgnored) {
  std::filesystem::create_directories(folder.file("options/noskin.pvo"));
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(hookCalls[2], "skins:use::");
}

// --- Version gate ------------------------------------------------------------------

struct GateCase {
  const char* label;
  int version;
  bool ignoreVersion;
  bool ends;
};

class VersionGate : public PlayerTest, public ::testing::WithParamInterface<GateCase> {};

// Each case sets the engine version the fixture reports and writes a needplayer prompt plus a
// settings file whose colour is 255.
TEST_P(VersionGate, OldEngineStartsThePromptAndEnds) {
  flashVersion = GetParam().version;
  folder.write("needplayer", "#!/bin/sh\n");
  if (GetParam().ignoreVersion) folder.write("options/ignoreversion.pvo", "");
  // settings.inf is read only after the gate, so the background colour shows whether start-up got
  // past it.
  folder.write("settings.inf", "[Settings]\nColor=255\n");

  // A non-null window means start-up went on; null means the program ended at the gate.
  const bool started = Start() != nullptr;

  EXPECT_EQ(started, !GetParam().ends);
  EXPECT_EQ(desktop->endCount, GetParam().ends ? 1 : 0);
  EXPECT_EQ(desktop->startedCommands,
            GetParam().ends ? QStringList{QString::fromStdString(folder.file("needplayer"))} : QStringList{});
  // With ignoreversion.pvo the version is not read at all, which is why 0x50000 still starts.
  EXPECT_EQ(versionReads, GetParam().ignoreVersion ? 0 : 1);
  EXPECT_TRUE(desktop->messages.isEmpty());
  // The film settings come after the gate: an ended program never reads them.
  EXPECT_EQ(window()->Player()->BackgroundColor(), GetParam().ends ? -1 : 255);
}

// 0x6FFFF, the largest value below 0x70000, ends the program while 0x70000 passes, so the gate
// sits exactly at 0x70000.
const GateCase kGateCases[] = {
    {"Version6Point65535Fails", 0x6FFFF, false, true},
    {"Version7Passes", 0x70000, false, false},
    {"IgnoreVersionSkipsTheGate", 0x50000, true, false},
};

INSTANTIATE_TEST_SUITE_P(StartUp, VersionGate, ::testing::ValuesIn(kGateCases),
                         playertest::CaseLabel());

// Without a needplayer file an old engine still ends the program, but nothing is started and no
// message appears.
TEST_F(PlayerTest, OldEngineWithoutPromptEndsSilently) {
  flashVersion = 0x60000;
  EXPECT_EQ(Start(), nullptr);
  EXPECT_EQ(desktop->endCount, 1);
  EXPECT_TRUE(desktop->startedCommands.isEmpty());
  EXPECT_TRUE(desktop->messages.isEmpty());
  // The window had been shown; ending the program is what closes it.
  EXPECT_EQ(hookCalls, (std::vector<std::string>{"banner", "bar:on", "skins:use::"}));
}

// --- Command line -------------------------------------------------------------------

struct CommandLineCase {
  const char* label;
  // "{film}" stands for the path of an existing film, "{FILM}" for the same
  // path with the file's name in capitals.
  const char* commandLine;
  // Whether the command line must be opened as the film.
  bool loadsFilm;
  // Whether exactly one "interactive-menu" call must appear.
  bool showsMenu;
};

class CommandLine : public PlayerTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(CommandLine, LoadsAFilmOrShowsTheMenu) {
  const CommandLineCase& c = GetParam();
  // A three-frame film whose name holds a blank, so blanks inside a path must not split it.
  const QString film = QString::fromStdString(WriteFilm("my film.swf", 3));
  QString commandLine = QString::fromUtf8(c.commandLine);
  commandLine.replace("{film}", film);
  // The file on disk has a lower-case name, so a match for {FILM} means the file test ignores
  // letter case.
  commandLine.replace("{FILM}", QString::fromStdString(folder.file("MY FILM.SWF")));

  ASSERT_NE(Start(commandLine), nullptr);
  FinishStartUp();

  // Counts the menu calls, so a menu shown twice also fails.
  const long menuCommands = std::count(hookCalls.begin(), hookCalls.end(), "interactive-menu");
  EXPECT_EQ(menuCommands, c.showsMenu ? 1 : 0);
  if (c.loadsFilm) {
    // The control gets the command line exactly as typed, outer blanks and letter case kept, even
    // though the file test trims it and ignores case.
    EXPECT_EQ(control()->Movie(), commandLine);
    EXPECT_EQ(window()->windowTitle(), "Plyvanto (" + commandLine + ")");
    // The film the file test found is the one the control opens.
    EXPECT_EQ(control()->TotalFrames(), 3);
    EXPECT_TRUE(control()->Playing());
  } else {
    // On a miss the command line is not handed to the control, and the title keeps "(no movie)".
    EXPECT_NE(control()->Movie(), commandLine);
    EXPECT_EQ(window()->windowTitle(), QString("Plyvanto (no movie)"));
  }
  EXPECT_TRUE(desktop->messages.isEmpty());
}

// Only the lower-case "/menu" and "\\menu" open the menu. A path in quotes is not taken as a file,
// and blank-only lines do nothing.
const CommandLineCase kCommandLineCases[] = {
    {"Empty", "", false, false},
    {"OneBlank", " ", false, false},
    {"MenuSwitch", "/menu", false, true},
    {"BackslashMenuSwitch", "\\menu", false, true},
    {"UpperCaseIsNothing", "/MENU", false, false},
    {"FilmWithBlanksAround", "  {film} ", true, false},
    {"FilmNamedWithBlank", "{film}", true, false},
    {"FilmInOtherLetterCase", "{FILM}", true, false},
    {"OtherLetterCaseWithBlanks", " {FILM}  ", true, false},
    {"QuotedPathIsNoFile", "\"{film}\"", false, false},
};

INSTANTIATE_TEST_SUITE_P(StartUp, CommandLine, ::testing::ValuesIn(kCommandLineCases),
                         playertest::CaseLabel());

}  // namespace
