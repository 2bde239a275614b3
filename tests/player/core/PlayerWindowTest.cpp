// The main window: its menu tree, its size and the view commands.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "flash/control/FlashControl.h"
#include "flash/control/SoundOutput.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "tests/player/core/PlayerTestFixture.h"

namespace {

using playertest::PlayerTest;

// One menu action to check; a caption of "-" marks a separator, and an empty shortcut means no
// key.
struct MenuItemCase {
  const char* name;
  const char* caption;
  const char* shortcut;
  const char* menu;  // the menu it lies in; "" for the menu bar
};

// Printing only the name keeps gtest's output readable for a struct of raw pointers.
std::ostream& operator<<(std::ostream& out, const MenuItemCase& c) { return out << c.name; }

class MenuTree : public PlayerTest, public ::testing::WithParamInterface<MenuItemCase> {};

TEST_P(MenuTree, ItemHasItsCaptionShortcutAndPlace) {
  const MenuItemCase& c = GetParam();
  ASSERT_NE(Start(), nullptr);
  QAction* item = window()->menuItem(c.name);
  ASSERT_NE(item, nullptr);
  const bool separator = std::string(c.caption) == "-";
  EXPECT_EQ(item->isSeparator(), separator);
  // A separator line carries no text of its own.
  EXPECT_EQ(item->text(), separator ? QString() : QString::fromUtf8(c.caption));
  EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromUtf8(c.shortcut)));
  QStringList containers;
  // associatedObjects lists every widget the action was added to; menus count by objectName and
  // the bar as "menubar", and only the expected container has to be among them.
  for (QObject* object : item->associatedObjects()) {
    if (qobject_cast<QMenuBar*>(object)) containers << "menubar";
    else if (qobject_cast<QMenu*>(object)) containers << object->objectName();
  }
  const QString expected = std::string(c.menu).empty() ? QString("menubar") : QString::fromUtf8(c.menu);
  EXPECT_TRUE(containers.contains(expected)) << containers.join(",").toStdString();
}

const MenuItemCase kMenuItems[] = {
    {"mmovie", "&Movie", "", ""},
    {"mloadmovie", "&Load movie", "Ctrl+O", "mmovie"},
    {"minternet", "L&oad from internet", "", "mmovie"},
    {"mexit", "&Close Plyvanto", "Ctrl+X", "mmovie"},
    {"mview", "&View", "", ""},
    {"mfullscreen", "&Fullscreen", "F3", "mview"},
    {"mnormalsize", "&Normal size", "F4", "mview"},
    {"mline1", "-", "", "mview"},
    {"minformation", "&Information", "Ctrl+I", "mview"},
    {"mzoom", "Zoom", "", "mview"},
    {"mstretch", "&Stretch", "", "mzoom"},
    {"mnormal", "&Normal", "", "mzoom"},
    {"mpanel", "Show pane&l", "Ctrl+P", "mview"},
    {"mbackcolor", "&Background color", "", "mview"},
    {"mline3", "-", "", "mview"},
    {"mbar", "Show adress &bar", "Ctrl+B", "mview"},
    {"mextras", "&Extras", "", ""},
    {"mexeex", "&EXE Extractor", "", "mextras"},
    {"mmakeruntime", "&Make film runtime", "", "mextras"},
    {"mvisit", "&Visit Plyvanto Portal", "", "mextras"},
    {"mmenuin", "&Show interactive menu", "", "mextras"},
    {"mhelp", "&?", "", ""},
    {"mcopyrights", "Copyrights", "", "mhelp"},
    {"mupdate", "Update", "", "mhelp"},
    {"msetupplyvanto", "Setup Plyvanto", "", "mhelp"},
    {"mmacrolink", "About Macromedia Flash", "", "mhelp"},
    {"mline2", "-", "", "mhelp"},
    {"mhtmlhelp", "Help", "F1", "mhelp"},
};

// Test names are the action names, which hold only letters and digits as gtest requires.
INSTANTIATE_TEST_SUITE_P(Window, MenuTree, ::testing::ValuesIn(kMenuItems),
                         [](const auto& param) { return std::string(param.param.name); });

// The parameterised tests check membership only; this one checks the order of the bar and of the
// View menu, separators included.
TEST_F(PlayerTest, MenusStandInTheirOrder) {
  ASSERT_NE(Start(), nullptr);
  QStringList bar;
  for (QAction* action : window()->menuBar()->actions()) bar << action->objectName();
  EXPECT_EQ(bar, QStringList({"mmovie", "mview", "mextras", "mhelp"}));
  QStringList view;
  for (QAction* action : window()->findChild<QMenu*>("mview")->actions()) view << action->objectName();
  EXPECT_EQ(view, QStringList({"mfullscreen", "mnormalsize", "mline1", "minformation", "mzoom", "mpanel",
                               "mbackcolor", "mline3", "mbar"}));
}

// Film area, control and Picture1 all start 552 wide, the control fills the film area from its
// corner, and Stretch is the checked zoom.
TEST_F(PlayerTest, WindowStartsWithItsSizeCaptionAndBlackArea) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  EXPECT_EQ(window()->objectName(), QString("frmPlayer"));
  EXPECT_EQ(window()->filmArea()->size(), QSize(552, 396));
  EXPECT_EQ(window()->filmArea()->palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(control()->geometry(), QRect(QPoint(0, 0), QSize(552, 396)));
  EXPECT_EQ(window()->findChild<QWidget*>("Picture1")->width(), 552);
  EXPECT_FALSE(window()->windowIcon().isNull());
  EXPECT_TRUE(window()->menuItem("mstretch")->isChecked());
  EXPECT_FALSE(window()->menuItem("mnormal")->isChecked());
}

TEST_F(PlayerTest, ControlFollowsTheWindowSize) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  window()->resize(700, 500);
  // The resize goes through the event loop, so the test waits for the new size before comparing.
  ASSERT_TRUE(testsupport::WaitUntil([this] { return window()->size() == QSize(700, 500); }));
  // The control's size tracks the film area, while Picture1 takes the window's full width of 700.
  EXPECT_EQ(control()->size(), window()->filmArea()->size());
  EXPECT_EQ(window()->findChild<QWidget*>("Picture1")->width(), 700);
}

TEST_F(PlayerTest, InteractiveMenuHoldsTheWindowAtItsFixedSize) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  // Set after Start; the hook is asked when the window resizes, so from here on the frame is held
  // at 482 by 442.
  interactiveMenuShown = [] { return true; };
  window()->resize(700, 500);
  ASSERT_TRUE(testsupport::WaitUntil([this] { return window()->frameGeometry().size() == QSize(482, 442); }));
  // Maximising is undone too while the menu is shown, and the frame keeps its fixed size.
  window()->showMaximized();
  ASSERT_TRUE(testsupport::WaitUntil([this] { return !window()->isMaximized(); }));
  EXPECT_EQ(window()->frameGeometry().size(), QSize(482, 442));
}

TEST_F(PlayerTest, FullscreenAndNormalSize) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  window()->menuItem("mfullscreen")->trigger();
  EXPECT_TRUE(window()->isFullScreen());
  window()->menuItem("mnormalsize")->trigger();
  EXPECT_FALSE(window()->isFullScreen());
  // Normal size leaves full screen without falling back to a maximised window.
  EXPECT_FALSE(window()->isMaximized());
}

TEST_F(PlayerTest, EscapeLeavesFullScreen) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  window()->menuItem("mfullscreen")->trigger();
  ASSERT_TRUE(window()->isFullScreen());
  // Key clicks go to the active window, so it is activated before Escape is sent.
  window()->activateWindow();
  QTest::keyClick(window(), Qt::Key_Escape);
  EXPECT_FALSE(window()->isFullScreen());
}

TEST_F(PlayerTest, ShortcutsReachTheViewCommands) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  window()->activateWindow();
  QTest::keyClick(window(), Qt::Key_F3);
  EXPECT_TRUE(window()->isFullScreen());
  QTest::keyClick(window(), Qt::Key_F4);
  EXPECT_FALSE(window()->isFullScreen());
}

// An empty runmax.pvo makes start-up maximise the window; normal size must undo that as well.
TEST_F(PlayerTest, NormalSizeAfterRunMaxGivesTheNormalWindow) {
  folder.write("options/runmax.pvo", "");
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  ASSERT_TRUE(window()->isMaximized());
  window()->menuItem("mnormalsize")->trigger();
  EXPECT_FALSE(window()->isMaximized());
}

// Stretch and Normal act as a pair: choosing one checks it, unchecks the other and sets the
// control's scale mode, 3 for Normal and 0 for Stretch.
TEST_F(PlayerTest, StretchAndNormalSwapTheMarksAndTheScale) {
  ASSERT_NE(Start(), nullptr);
  window()->menuItem("mnormal")->trigger();
  EXPECT_FALSE(window()->menuItem("mstretch")->isChecked());
  EXPECT_TRUE(window()->menuItem("mnormal")->isChecked());
  EXPECT_EQ(control()->ScaleMode(), 3);
  window()->menuItem("mnormal")->trigger();  // choosing it again keeps it checked
  EXPECT_TRUE(window()->menuItem("mnormal")->isChecked());
  window()->menuItem("mstretch")->trigger();
  EXPECT_TRUE(window()->menuItem("mstretch")->isChecked());
  EXPECT_FALSE(window()->menuItem("mnormal")->isChecked());
  EXPECT_EQ(control()->ScaleMode(), 0);
}

TEST_F(PlayerTest, BackgroundColourTakesTheChosenColour) {
  ASSERT_NE(Start(), nullptr);
  // colorAnswers holds one answer per colour dialog; 0x0000FF becomes the control's colour
  // unchanged.
  desktop->colorAnswers = {0x0000FFu};
  window()->menuItem("mbackcolor")->trigger();
  EXPECT_EQ(desktop->colorDialogCount, 1);
  EXPECT_EQ(control()->BackgroundColor(), 0x0000FF);
}

TEST_F(PlayerTest, CancelledBackgroundColourChangesNothing) {
  // settings.inf gives the starting colour; the answers are cancel, a colour, then cancel, one per
  // dialog opened.
  folder.write("settings.inf", "[Settings]\nColor=4210752\n");
  ASSERT_NE(Start(), nullptr);
  desktop->colorAnswers = {std::nullopt, 0x00FF00u, std::nullopt};
  window()->menuItem("mbackcolor")->trigger();  // cancelled at its first use: not black
  EXPECT_EQ(control()->BackgroundColor(), 4210752);
  window()->menuItem("mbackcolor")->trigger();
  // The second dialog sets 0x00FF00 and the third is cancelled, which keeps 0x00FF00 instead of
  // going back to the start colour.
  window()->menuItem("mbackcolor")->trigger();
  EXPECT_EQ(control()->BackgroundColor(), 0x00FF00);
  EXPECT_EQ(desktop->colorDialogCount, 3);
}

TEST_F(PlayerTest, CloseCommandStopsHidesAndEnds) {
  const std::string film = WriteFilm("film.swf", 5);
  ASSERT_NE(Start(QString::fromStdString(film)), nullptr);
  FinishStartUp();
  // The film named on the command line is playing, so the close command has a film to stop before
  // hiding the window.
  ASSERT_TRUE(control()->Playing());
  window()->menuItem("mexit")->trigger();
  EXPECT_FALSE(control()->Playing());
  EXPECT_FALSE(window()->isVisible());
  // endCount counts requests to end the program made through the recording desktop.
  EXPECT_EQ(desktop->endCount, 1);
  EXPECT_TRUE(desktop->messages.isEmpty());
}

TEST_F(PlayerTest, CloseBoxEndsTheProgram) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  window()->close();
  EXPECT_EQ(desktop->endCount, 1);
  EXPECT_TRUE(desktop->messages.isEmpty());
}

TEST_F(PlayerTest, CloseWhileADialogDisablesTheWindowIsRefused) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  window()->setEnabled(false);  // as the address dialog and the wizards do

  EXPECT_FALSE(window()->close());
  EXPECT_EQ(desktop->endCount, 0);
  EXPECT_TRUE(window()->isVisible());

  // Once the window is enabled again, the same close goes through and ends the program once.
  window()->setEnabled(true);
  EXPECT_TRUE(window()->close());
  EXPECT_EQ(desktop->endCount, 1);
}

TEST_F(PlayerTest, AMenuItemThatDoesNotExistIsAWiringFault) {
  ASSERT_NE(Start(), nullptr);
  EXPECT_NE(window()->menuItem("mloadmovie"), nullptr);
  // The threadsafe style runs the dying statement in a freshly started copy of the test binary
  // instead of a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A name one letter off aborts with a message naming it, instead of returning null.
  EXPECT_DEATH(window()->menuItem("mloadmovies"), "no menu item named \"mloadmovies\"");
}

TEST_F(PlayerTest, PublicFileRoutinesForwardToTheSharedOnes) {
  ASSERT_NE(Start(), nullptr);
  const std::string ini = folder.file("x.ini");
  // SetIniValue answers with an empty string here, and the value it wrote is read back by
  // GetIniValue.
  EXPECT_EQ(window()->SetIniValue("S", "K", "Yes", ini), "");
  EXPECT_EQ(window()->GetIniValue("S", "K", "", ini), "Yes");
  // A missing key gives back the default passed in.
  EXPECT_EQ(window()->GetIniValue("S", "Missing", "C:\\", ini), "C:\\");
  // FileExist answers -1 for an existing file and 0 for an empty name.
  EXPECT_EQ(window()->FileExist(ini), -1);
  EXPECT_EQ(window()->FileExist(""), 0);
}

// The context menu's Mute and Volume reach the sound output, and the next
// run of the player starts with them.
TEST_F(PlayerTest, SoundSettingsOfTheContextMenuLastFromRunToRun) {
  ASSERT_NE(Start(), nullptr);
  // A lambda instead of a stored pointer, because each Start makes a new control with its own
  // sound output.
  const auto output = [this] { return control()->findChild<flash::SoundOutput*>(); };
  ASSERT_NE(output(), nullptr);
  EXPECT_DOUBLE_EQ(output()->volume(), 1.0);
  // Each choice builds a fresh context menu, finds the action by object name and deletes the menu
  // when the lambda ends.
  const auto choose = [this](const char* entry) {
    std::unique_ptr<QMenu> menu(control()->createContextMenu());
    QAction* action = menu->findChild<QAction*>(QString::fromLatin1(entry));
    ASSERT_NE(action, nullptr) << entry;
    action->trigger();
  };
  choose("Volume25");
  EXPECT_DOUBLE_EQ(output()->volume(), 0.25);
  choose("Mute");
  // Mute silences the output, while the chosen volume of 25 is kept, as the menu below shows.
  EXPECT_DOUBLE_EQ(output()->volume(), 0.0);
  {
    // The menu shows the settings as they are.
    std::unique_ptr<QMenu> menu(control()->createContextMenu());
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("Mute"))->isChecked());
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("Volume25"))->isChecked());
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("Volume100"))->isChecked());
  }

  // Discarding the first run's windows lets the second Start read back what the first one stored.
  player::Windows().discardAll();
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(control()->soundVolume(), 25);
  EXPECT_TRUE(control()->muted());
  EXPECT_DOUBLE_EQ(output()->volume(), 0.0);
  choose("Mute");  // unmuted: the stored volume is heard
  EXPECT_DOUBLE_EQ(output()->volume(), 0.25);

  // The third run shows that the unmute was stored too, with the volume still at 25.
  player::Windows().discardAll();
  ASSERT_NE(Start(), nullptr);
  EXPECT_FALSE(control()->muted());
  EXPECT_EQ(control()->soundVolume(), 25);
}

TEST_F(PlayerTest, StoredSoundSettingsAreReadLineByLine) {
  struct Case {
    const char* text;
    int volume;
    bool muted;
  };
  // A line that cannot be read leaves its setting at the default; a volume
  // out of range is held to 0..100.
  const Case cases[] = {{"", 100, false},
                        {"volume=abc\nmuted=yes\n", 100, false},
                        {"volume=250\n", 100, false},
                        {"muted=1\nvolume=-5\n", 0, true},
                        {"volume=30\r\nmuted=1\r\nother=2\n", 30, true}};
  for (const Case& c : cases) {
    // The file is rewritten before each Start, and the windows are discarded after each case, so
    // every case starts from its own text.
    folder.write("options/sound.pvo", c.text);
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(control()->soundVolume(), c.volume) << c.text;
    EXPECT_EQ(control()->muted(), c.muted) << c.text;
    player::Windows().discardAll();
  }
}

}  // namespace
