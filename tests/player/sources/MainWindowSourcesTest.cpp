// The address bar and the address dialog on the player's real main window,
// started the way the program starts it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "flash/control/FlashControl.h"
#include "platform/RecordingDesktop.h"
#include "player/core/StartUp.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "player/sources/AddressBar.h"
#include "player/sources/AddressSources.h"
#include "player/sources/frmInternet.h"
#include "tests/player/sources/TestFilms.h"
#include "tests/support/WaitUntil.h"

namespace {

using player::frmPlayer;
using player::sources::AddressBar;
using player::sources::frmInternet;

class MainWindowSourcesTest : public ::testing::Test {
 protected:
  // Writes empty marker files in the options folder; only their presence matters here. A test may
  // add hidebar.pvo before calling Start.
  MainWindowSourcesTest() {
    folder.write("options/option.pvo", "");
    folder.write("options/mk.pvo", "");
  }

  // Discards every window the registry holds, including the dialog, so Dialog() in the next test
  // finds nothing left over.
  ~MainWindowSourcesTest() override { player::Windows().discardAll(); }

  // Starts the player with this folder's parts installed, and lets the
  // start-up timer show the window.
  frmPlayer* Start(const QString& commandLine = {}) {
    player::PlayerEnvironment environment;
    environment.programFolder = folder.path();
    environment.commandLine = commandLine;
    // The address sources go into the hooks before RunStartUp, which takes the whole environment
    // by move.
    player::sources::InstallAddressSources(environment.hooks);
    frmPlayer* window = player::RunStartUp(std::move(environment));
    // Start-up may produce no window, and callers assert on nullptr.
    if (!window) return nullptr;
    const auto* startTimer = window->findChild<QTimer*>(QStringLiteral("Timer"));
    // The window's Timer finishes start-up. Key clicks in the tests need it stopped and the window
    // active.
    EXPECT_TRUE(testsupport::WaitUntil([startTimer] { return !startTimer->isActive(); }));
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return window;
  }

  // Finds the bar through the sources' lookup on the window. Item looks up a menu action by its
  // name.
  static AddressBar* Bar(const frmPlayer* window) { return player::sources::FindAddressBar(*window); }
  static QAction* Item(const frmPlayer* window, const char* name) {
    return window->menuItem(QString::fromLatin1(name));
  }
  // Returns the dialog as registered in the window registry, or null if none is registered.
  static frmInternet* Dialog() { return player::Windows().find<frmInternet>(); }

  // Records desktop requests and gives prepared answers, such as the file that the open dialog
  // returns.
  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
};

TEST_F(MainWindowSourcesTest, BarLiesOverTheFilmAreaHiddenAtFirst) {
  frmPlayer* window = Start();
  ASSERT_NE(window, nullptr);
  AddressBar* bar = Bar(window);
  ASSERT_NE(bar, nullptr);
  // The bar is parented to the film area at its top-left corner. It is hidden but active, so
  // Ctrl+B can show it.
  EXPECT_EQ(bar->parentWidget(), window->filmArea());
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(bar->isActive());
  EXPECT_EQ(bar->pos(), QPoint(0, 0));
}

TEST_F(MainWindowSourcesTest, CtrlBShowsTheBarAboveTheFilmAndHidesItAgain) {
  frmPlayer* window = Start();
  ASSERT_NE(window, nullptr);
  AddressBar* bar = Bar(window);
  QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);
  ASSERT_TRUE(bar->isVisible());
  // The mbar menu item's check follows the bar's visibility.
  EXPECT_TRUE(Item(window, "mbar")->isChecked());
  // Drawn over the control: later siblings lie on top.
  const QObjectList& siblings = window->filmArea()->children();
  EXPECT_GT(siblings.indexOf(bar), siblings.indexOf(window->Player()));
  QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(Item(window, "mbar")->isChecked());
}

TEST_F(MainWindowSourcesTest, HistoryListsTheFilmThatAnotherReplaced) {
  const std::string first = testsupport::WriteGrowingFilm(folder, "first.swf", 4);
  const std::string second = testsupport::WriteGrowingFilm(folder, "second.swf", 4);
  frmPlayer* window = Start(QString::fromStdString(first));
  ASSERT_NE(window, nullptr);
  AddressBar* bar = Bar(window);
  // Timer2_Timer is called directly instead of waiting for the timer. The first call sees the
  // first film, and the second call sees the film that replaced it.
  bar->Timer2_Timer();
  desktop->openFileAnswers.push_back(QString::fromStdString(second));
  Item(window, "mloadmovie")->trigger();
  ASSERT_EQ(window->Player()->Movie(), QString::fromStdString(second));
  bar->Timer2_Timer();
  const auto* list = bar->findChild<QListWidget*>(QStringLiteral("List2"));
  // Two rows: an empty first row and the replaced film. The current film is not listed.
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QString());
  EXPECT_EQ(list->item(1)->text(), QString::fromStdString(first));
}

TEST_F(MainWindowSourcesTest, HideBarMarkerSwitchesTheBarOff) {
  // Written before Start, so the marker already exists while start-up runs.
  folder.write("options/hidebar.pvo", "");
  frmPlayer* window = Start();
  ASSERT_NE(window, nullptr);
  AddressBar* bar = Bar(window);
  // With the marker, the bar is inactive, its timer is stopped and its menu item is disabled, so
  // Ctrl+B leaves it hidden.
  EXPECT_FALSE(bar->isActive());
  EXPECT_FALSE(bar->findChild<QTimer*>(QStringLiteral("Timer2"))->isActive());
  EXPECT_FALSE(Item(window, "mbar")->isEnabled());
  QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(Item(window, "mbar")->isChecked());
  // The address copy still holds its initial value.
  EXPECT_EQ(bar->addressCopy(), QStringLiteral("Text1"));
}

TEST_F(MainWindowSourcesTest, LoadFromInternetOpensTheDialogAndHoldsTheWindow) {
  const std::string film = testsupport::WriteGrowingFilm(folder, "film.swf", 20);
  frmPlayer* window = Start(QString::fromStdString(film));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->Player()->Playing());
  Item(window, "minternet")->trigger();
  frmInternet* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Load from Internet"));
  EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("URLTXT"))->text(), QStringLiteral("http://www."));
  // While the dialog is open, the main window is disabled and the film is paused.
  EXPECT_FALSE(window->isEnabled());
  EXPECT_FALSE(window->Player()->Playing());

  // The main window's short cuts and menus do not react meanwhile.
  window->activateWindow();
  QTest::keyClick(window, Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(Bar(window)->isHidden());
  // Alt+M opens no menu popup while the window is held.
  QTest::keyClick(window->menuBar(), Qt::Key_M, Qt::AltModifier);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  // Cancel re-enables the window and resumes the film.
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CancelBTN")), Qt::LeftButton);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->Player()->Playing());
  EXPECT_FALSE(dialog->isVisible());
  // Hidden, not discarded: the next opening uses the same dialog.
  Item(window, "minternet")->trigger();
  // The registry hands back the same object.
  EXPECT_EQ(Dialog(), dialog);
}

TEST_F(MainWindowSourcesTest, CloseBoxDiscardsTheDialogAndTheNextOpeningMakesItAfresh) {
  frmPlayer* window = Start();
  ASSERT_NE(window, nullptr);
  Item(window, "minternet")->trigger();
  QPointer<frmInternet> first = Dialog();
  ASSERT_FALSE(first.isNull());
  first->findChild<QLineEdit*>(QStringLiteral("URLTXT"))->setText(QStringLiteral("typed"));
  // The close box re-enables the window at once, but the dialog is deleted later, so the QPointer
  // is polled until it turns null.
  first->close();
  EXPECT_TRUE(window->isEnabled());
  ASSERT_TRUE(testsupport::WaitUntil([&] { return first.isNull(); }));
  // The free function makes a fresh dialog with the LAN title and start text, and the text typed
  // into the first one is gone.
  player::sources::OpenAddressDialog(player::sources::kLanTitle, player::sources::kLanStartText);
  frmInternet* second = Dialog();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->windowTitle(), QStringLiteral("Load from LAN"));
  EXPECT_EQ(second->findChild<QLineEdit*>(QStringLiteral("URLTXT"))->text(), QStringLiteral("localhost://"));
  EXPECT_FALSE(window->isEnabled());
}

TEST_F(MainWindowSourcesTest, FilmOpenedFromTheDialogKeepsTheCaption) {
  const std::string film = testsupport::WriteGrowingFilm(folder, "film.swf", 20);
  const std::string other = testsupport::WriteGrowingFilm(folder, "other.swf", 6);
  frmPlayer* window = Start(QString::fromStdString(film));
  ASSERT_NE(window, nullptr);
  const QString caption = window->windowTitle();
  Item(window, "minternet")->trigger();
  Dialog()->findChild<QLineEdit*>(QStringLiteral("URLTXT"))->setText(QString::fromStdString(other));
  QTest::mouseClick(Dialog()->findChild<QPushButton*>(QStringLiteral("OpenBTN")), Qt::LeftButton);
  EXPECT_EQ(window->Player()->Movie(), QString::fromStdString(other));
  EXPECT_EQ(window->Player()->TotalFrames(), 6);
  // Opening a film from the dialog leaves the window's caption as it was before.
  EXPECT_EQ(window->windowTitle(), caption);
  EXPECT_TRUE(window->isEnabled());
}

}  // namespace
