// The address dialog: its two openers, "&Open", "&Cancel" and the close box,
// and the main window held while it is shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "flash/control/FlashControl.h"
#include "player/sources/frmInternet.h"
#include "tests/player/sources/TestFilms.h"
#include "tests/support/WaitUntil.h"

namespace {

using player::sources::frmInternet;

// Fixture shared by every dialog test. It builds a 552 by 420 main window with a View menu whose
// command has Ctrl+B as its shortcut, and a FlashControl as the central widget. That control is
// playing a freshly written film. The window is shown and activated, and only then is the dialog
// built from the window and the player, so each test starts with a film running and an active
// window for the dialog to hold.
class frmInternetTest : public ::testing::Test {
 protected:
  frmInternetTest() {
    mainWindow.resize(552, 420);
    QMenu* view = mainWindow.menuBar()->addMenu(QStringLiteral("&View"));
    menuCommand = view->addAction(QStringLiteral("Show adress &bar"));
    menuCommand->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    player = new flash::FlashControl(&mainWindow);
    mainWindow.setCentralWidget(player);
    // The last argument is the film's frame count, as the 12-frame film checked through
    // TotalFrames further down shows.
    film = QString::fromStdString(testsupport::WriteGrowingFilm(folder, "film.swf", 30));
    player->setMovie(film);
    player->Play();
    mainWindow.show();
    mainWindow.activateWindow();
    // The dialog gets the main window by reference rather than as its Qt parent, which is why the
    // fixture must delete it itself.
    dialog = new frmInternet(mainWindow, *player);
    // As the window registry makes it: the close box discards the window.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
  }

  // Runs before the members are destroyed, so the dialog goes while the window and player it
  // refers to still exist. After the close box has already deleted it, the QPointer yields null
  // and deleting null does nothing.
  ~frmInternetTest() override { delete dialog.data(); }

  // Controls are looked up by object name on each call, so these tests depend on the names URLTXT,
  // OpenBTN and CancelBTN and not on the layout.
  QLineEdit* URLTXT() const { return dialog->findChild<QLineEdit*>(QStringLiteral("URLTXT")); }
  QPushButton* button(const char* name) const { return dialog->findChild<QPushButton*>(QString::fromLatin1(name)); }

  // Same title and start text as the Internet row of kOpeners, used by tests that do not care
  // which opener shows the dialog.
  void OpenForInternet() { dialog->OpenAddressDialog(QStringLiteral("Load from Internet"), QStringLiteral("http://www.")); }

  // Declared first so it is destroyed last: the film files outlive the window and the player that
  // reads them.
  testsupport::TempFolder folder;
  QMainWindow mainWindow;
  QAction* menuCommand = nullptr;
  flash::FlashControl* player = nullptr;
  QString film;
  // A guarded pointer, so a test can watch the dialog disappear after WA_DeleteOnClose deletes it.
  QPointer<frmInternet> dialog;
};

// Checks the state right after construction, before any opener is called: the title and text
// already match the Internet opener's, and only the close button is offered.
TEST_F(frmInternetTest, HasItsControlsAndSize) {
  EXPECT_EQ(dialog->objectName(), QStringLiteral("frmInternet"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Load from Internet"));
  EXPECT_EQ(dialog->size(), QSize(295, 79));
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("URL:"));
  EXPECT_EQ(URLTXT()->text(), QStringLiteral("http://www."));
  EXPECT_EQ(button("CancelBTN")->text(), QStringLiteral("&Cancel"));
  EXPECT_EQ(button("OpenBTN")->text(), QStringLiteral("&Open"));
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
}

// name only labels the test instance; title and startText are passed straight to
// OpenAddressDialog.
struct OpenerCase {
  const char* name;
  const char* title;
  const char* startText;
};

class frmInternetOpeners : public frmInternetTest, public ::testing::WithParamInterface<OpenerCase> {};

// The text typed beforehand shows that opening replaces the field rather than keeping earlier
// input. The assert on Playing makes the later false result prove that the opener itself stopped
// the film.
TEST_P(frmInternetOpeners, ShowTheirTitleAndTextStopTheFilmAndHoldTheMainWindow) {
  ASSERT_TRUE(player->Playing());
  URLTXT()->setText(QStringLiteral("typed before"));
  dialog->OpenAddressDialog(QString::fromUtf8(GetParam().title), QString::fromUtf8(GetParam().startText));
  EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(GetParam().title));
  EXPECT_EQ(URLTXT()->text(), QString::fromUtf8(GetParam().startText));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(player->Playing());
  EXPECT_FALSE(mainWindow.isEnabled());
  // The dialog is no child of the main window, or it would be disabled as well.
  EXPECT_TRUE(dialog->isEnabled());
}

const OpenerCase kOpeners[] = {
    {"Internet", "Load from Internet", "http://www."},
    {"Lan", "Load from LAN", "localhost://"},
};

// The lambda names the instances after the case, so they show up as .../Internet and .../Lan.
INSTANTIATE_TEST_SUITE_P(Both, frmInternetOpeners, ::testing::ValuesIn(kOpeners),
                         [](const auto& test) { return std::string(test.param.name); });

// The text is reset on every opening: a typed LAN address, cancelled, does not leak into the next
// Internet opening.
TEST_F(frmInternetTest, LanThenInternetShowsTheInternetTextAgain) {
  dialog->OpenAddressDialog(QStringLiteral("Load from LAN"), QStringLiteral("localhost://"));
  URLTXT()->setText(QStringLiteral("localhost://films/a.swf"));
  button("CancelBTN")->click();
  OpenForInternet();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Load from Internet"));
  EXPECT_EQ(URLTXT()->text(), QStringLiteral("http://www."));
}

// A second opener call while the dialog is visible toggles it off and releases the window, yet
// still takes on the new title.
TEST_F(frmInternetTest, OpeningAgainWhileShownHidesItAndReleasesTheMainWindow) {
  OpenForInternet();
  dialog->OpenAddressDialog(QStringLiteral("Load from LAN"), QStringLiteral("localhost://"));
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(mainWindow.isEnabled());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Load from LAN"));
}

// The spy is created after the fixture's setMovie, so only a load caused by Open would count. The
// film stays stopped because Open does not restart the same address.
TEST_F(frmInternetTest, OpenWithTheSameAddressLeavesTheFilmStopped) {
  OpenForInternet();
  URLTXT()->setText(film);
  QSignalSpy loads(player, &flash::FlashControl::movieLoaded);
  QTest::mouseClick(button("OpenBTN"), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(mainWindow.isEnabled());
  EXPECT_FALSE(player->Playing());
  EXPECT_EQ(player->Movie(), film);
  EXPECT_EQ(loads.count(), 0);  // not loaded again
}

// A TotalFrames of 12 shows the other film was really loaded, not just its name stored.
TEST_F(frmInternetTest, OpenWithAnotherAddressPlaysIt) {
  const QString other = QString::fromStdString(testsupport::WriteGrowingFilm(folder, "other.swf", 12));
  OpenForInternet();
  URLTXT()->setText(other);
  QTest::mouseClick(button("OpenBTN"), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(mainWindow.isEnabled());
  EXPECT_EQ(player->Movie(), other);
  EXPECT_EQ(player->TotalFrames(), 12);
  EXPECT_TRUE(player->Playing());
}

// The comparison is case-sensitive: an upper-cased copy of the playing film's path counts as a
// different address and is handed to the control.
TEST_F(frmInternetTest, OpenComparesWithLetterCase) {
  OpenForInternet();
  URLTXT()->setText(film.toUpper());
  button("OpenBTN")->click();
  EXPECT_EQ(player->Movie(), film.toUpper());
}

// The address is passed on without checking, even though nothing can be loaded from it, which
// leaves TotalFrames at 0.
TEST_F(frmInternetTest, OpenHandsTheTextToTheControlUnchecked) {
  OpenForInternet();
  URLTXT()->setText(QStringLiteral("localhost://films/a.swf"));
  button("OpenBTN")->click();
  EXPECT_EQ(player->Movie(), QStringLiteral("localhost://films/a.swf"));
  EXPECT_EQ(player->TotalFrames(), 0);
}

// Cancel ignores whatever was typed, keeps the old film and resumes it.
TEST_F(frmInternetTest, CancelResumesTheFilm) {
  OpenForInternet();
  ASSERT_FALSE(player->Playing());
  URLTXT()->setText(QStringLiteral("http://127.0.0.1:1/never.swf"));
  QTest::mouseClick(button("CancelBTN"), Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(mainWindow.isEnabled());
  EXPECT_TRUE(player->Playing());
  EXPECT_EQ(player->Movie(), film);
}

// WA_DeleteOnClose deletes through deleteLater, so the deletion happens on a later event loop
// pass; the test therefore waits for the QPointer to become null instead of checking at once.
TEST_F(frmInternetTest, CloseBoxResumesTheFilmAndDiscardsTheDialog) {
  OpenForInternet();
  ASSERT_FALSE(player->Playing());
  dialog->close();
  EXPECT_TRUE(mainWindow.isEnabled());
  EXPECT_TRUE(player->Playing());
  EXPECT_EQ(player->Movie(), film);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return dialog.isNull(); }));
}

TEST_F(frmInternetTest, EnterAndEscapeMeanNothing) {
  OpenForInternet();
  dialog->activateWindow();
  URLTXT()->setFocus();
  URLTXT()->setText(QStringLiteral("http://127.0.0.1:1/never.swf"));
  // Each key goes both to the line edit and to the dialog, so neither a focused field nor the
  // dialog itself reacts to Return, Enter or Escape.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
    QTest::keyClick(URLTXT(), key);
    QTest::keyClick(dialog, key);
  }
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(player->Movie(), film);
  EXPECT_FALSE(player->Playing());
  EXPECT_FALSE(mainWindow.isEnabled());
}

TEST_F(frmInternetTest, MainWindowMenusDoNotReactWhileShown) {
  // The window must be active before the shortcut check, or a zero count could only mean the key
  // never reached it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
  QSignalSpy triggered(menuCommand, &QAction::triggered);
  OpenForInternet();
  EXPECT_FALSE(mainWindow.menuBar()->isEnabled());
  mainWindow.activateWindow();
  QTest::keyClick(&mainWindow, Qt::Key_B, Qt::ControlModifier);
  QTest::keyClick(mainWindow.menuBar(), Qt::Key_V, Qt::AltModifier);
  QTest::mouseClick(mainWindow.menuBar(), Qt::LeftButton, {},
                    mainWindow.menuBar()->actionGeometry(mainWindow.menuBar()->actions().first()).center());
  EXPECT_EQ(triggered.count(), 0);
  // Neither Alt+V nor the click may open the View menu as a popup.
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  button("CancelBTN")->click();
  // Held no longer: the short cut works again.
  mainWindow.activateWindow();
  // A QAction shortcut reaches its action only while its window is active. Waiting here makes the
  // count of 1 prove the hold is released, and makes the earlier 0 mean the hold blocked it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
  QTest::keyClick(&mainWindow, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(triggered.count(), 1);
}

}  // namespace
