// The interactive menu inside the running player: opening and closing it, and
// what each of its entries does.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "player/menu/Favourites.h"
#include "player/online/OnlineParts.h"
#include "player/setup/frmSetup.h"
#include "player/sources/frmInternet.h"
#include "tests/player/menu/MenuPlayer.h"
#include "tests/support/WaitUntil.h"

namespace {

using menutest::MenuPlayerTest;

// The whole frame, borders included, while the menu is open.
constexpr QSize kMenuWindowSize(482, 442);

class InteractiveMenuTest : public MenuPlayerTest {
 protected:
  void SetUp() override {
    ASSERT_NE(StartWithMenu(), nullptr);
    FinishStartUp();
  }
  bool heldAtMenuSize() {
    // Compares the frame rather than the client size with the menu size.
    return testsupport::WaitUntil([this] { return window().frameGeometry().size() == kMenuWindowSize; });
  }
};

TEST_F(InteractiveMenuTest, OpeningFromAMaximisedWindowStopsAndHidesTheFilmAndHoldsTheSize) {
  window().showMaximized();
  ASSERT_TRUE(testsupport::WaitUntil([this] { return window().isMaximized(); }));
  ASSERT_TRUE(film().Playing());
  // The bar is shown first so that opening the menu can be seen to hide it.
  trigger("mbar");  // the address bar shown
  ASSERT_TRUE(bar()->isVisible());

  trigger("mmenuin");
  EXPECT_TRUE(menuOpen());
  EXPECT_TRUE(menu()->isVisible());
  // Opening leaves the maximised state, stops and hides the film, hides the bar, disables its item
  // and fixes the frame at the menu size.
  EXPECT_FALSE(window().isMaximized());
  EXPECT_TRUE(heldAtMenuSize());
  EXPECT_FALSE(film().Playing());
  EXPECT_TRUE(film().isHidden());
  EXPECT_FALSE(bar()->isVisible());
  EXPECT_TRUE(item("mmenuin")->isChecked());
  EXPECT_FALSE(item("mbar")->isEnabled());
  // The menu fills the client area from its top-left corner, 481 by 401.
  EXPECT_EQ(menu()->geometry(), QRect(0, 0, 481, 401));
  EXPECT_FALSE(searchBox()->isVisible());

  // While it is open the window keeps the menu's size.
  window().resize(700, 600);
  EXPECT_TRUE(heldAtMenuSize());
  window().showMaximized();
  ASSERT_TRUE(testsupport::WaitUntil([this] { return !window().isMaximized(); }));
  EXPECT_TRUE(heldAtMenuSize());
}

TEST_F(InteractiveMenuTest, ClosingShowsTheFilmStillStoppedAndLeavesTheBarHiddenWithItsItemEnabled) {
  trigger("mbar");
  trigger("mmenuin");
  clickSpot("Image3");  // the welcome picture's close mark
  EXPECT_FALSE(menuOpen());
  EXPECT_FALSE(film().isHidden());
  // The film stopped when the menu opened and stays stopped after closing. The bar shown before
  // opening stays hidden.
  EXPECT_FALSE(film().Playing());
  EXPECT_FALSE(bar()->isVisible());
  EXPECT_TRUE(item("mbar")->isEnabled());
  EXPECT_FALSE(item("mmenuin")->isChecked());

  // Closed, the window is free to change its size again.
  window().resize(700, 600);
  EXPECT_TRUE(testsupport::WaitUntil([this] { return window().size() == QSize(700, 600); }));
}

TEST_F(InteractiveMenuTest, ThePortalEntryClosesTheMenuButKeepsTheBarItemDisabledUntilTheNextClose) {
  trigger("mmenuin");
  // Image9 loads the portal film.
  clickSpot("Image9");
  EXPECT_FALSE(menuOpen());
  EXPECT_FALSE(film().isHidden());
  EXPECT_FALSE(item("mmenuin")->isChecked());
  EXPECT_EQ(film().Movie(), player::PortalFilmAddress());
  EXPECT_EQ(window().windowTitle(), "Plyvanto on web");
  // Unlike closing with Image3, this entry leaves mbar disabled. A full open and close afterwards
  // enables it again.
  EXPECT_FALSE(item("mbar")->isEnabled());

  trigger("mmenuin");
  trigger("mmenuin");
  EXPECT_TRUE(item("mbar")->isEnabled());
}

TEST_F(InteractiveMenuTest, TheOpenEntryPlaysTheFilmUnseenBehindTheMenu) {
  const std::string other = folder.file("other.swf");
  std::filesystem::copy_file(filmPath.toStdString(), other);
  trigger("mmenuin");
  // The queued path is the answer the recording desktop gives to the next open-file question.
  desktop->openFileAnswers.push_back(QString::fromStdString(other));
  clickSpot("Image4");
  EXPECT_EQ(film().Movie(), QString::fromStdString(other));
  EXPECT_TRUE(film().Playing());
  // The new film plays at once but stays hidden while the menu is open, and closing the menu shows
  // it still playing.
  EXPECT_TRUE(film().isHidden());
  EXPECT_TRUE(menuOpen());
  trigger("mmenuin");
  EXPECT_FALSE(film().isHidden());
  EXPECT_TRUE(film().Playing());
}

TEST_F(InteractiveMenuTest, TheWebAndNetworkEntriesOpenTheAddressDialog) {
  struct Case {
    const char* spot;
    const char* title;
    const char* startText;
  };
  // Image5 and Image6 open the same dialog with different titles and start texts.
  for (const Case& c : {Case{"Image5", "Load from Internet", "http://www."}, Case{"Image6", "Load from LAN", "localhost://"}}) {
    trigger("mmenuin");
    clickSpot(c.spot);
    auto* dialog = find<player::sources::frmInternet>();
    ASSERT_NE(dialog, nullptr) << c.spot;
    EXPECT_TRUE(dialog->isVisible()) << c.spot;
    EXPECT_EQ(dialog->windowTitle(), c.title);
    EXPECT_EQ(control<QLineEdit>(dialog, "URLTXT")->text(), c.startText);
    control<QAbstractButton>(dialog, "CancelBTN")->click();
    // After Cancel the main window takes input again.
    EXPECT_TRUE(window().isEnabled());
    // Closes the menu so that the next case opens it afresh.
    trigger("mmenuin");
  }
}

TEST_F(InteractiveMenuTest, TheSetupEntryShowsTheSetupDialogAndTheMenuStaysOpen) {
  trigger("mmenuin");
  clickSpot("Image10");
  ASSERT_NE(find<player::frmSetup>(), nullptr);
  EXPECT_TRUE(find<player::frmSetup>()->isVisible());
  EXPECT_TRUE(menuOpen());
}

TEST_F(InteractiveMenuTest, TheFavouritesEntryOpensTheUsersFavouritesOrSaysTheyAreMissing) {
  trigger("mmenuin");
  // The favourites folder does not exist yet, so the message is shown and nothing is started.
  clickSpot("Image8");
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->messages[0].text, player::menu::kFavouritesMissingMessage);
  EXPECT_TRUE(desktop->startedCommands.isEmpty());

  folder.write("favourites/liked.swf", "FWS");
  // The menu is still open. The second click adds no message and starts the file manager on the
  // folder.
  clickSpot("Image8");
  EXPECT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->startedCommands, QStringList{"explorer.exe " + favouritesFolder()});
}

TEST_F(InteractiveMenuTest, QuittingEndsTheProgramWithoutAQuestion) {
  trigger("mmenuin");
  clickSpot("Image11");
  // The program ends once, with no message asking first.
  EXPECT_EQ(desktop->endCount, 1);
  EXPECT_TRUE(desktop->messages.isEmpty());
  EXPECT_FALSE(window().isVisible());
  EXPECT_FALSE(film().Playing());
}

TEST_F(InteractiveMenuTest, TheSearchBoxStartsFromTheBarsAddressCopyAndStaysOpenAcrossClosing) {
  trigger("mmenuin");
  clickSpot("Image7");
  ASSERT_TRUE(searchBox()->isVisible());
  // Until the bar's timer has run, the box starts from the bar's address copy.
  EXPECT_EQ(searchPath()->text(), bar()->addressCopy());

  // Once the bar's timer has read the film, the box starts from the film's path.
  bar()->Timer2_Timer();
  // Clicking Image7 while the box is already open fills the path again.
  clickSpot("Image7");
  EXPECT_EQ(searchPath()->text(), filmPath);

  searchPath()->setText("typed by the user");
  // Closing and reopening the menu keeps the box open and keeps the typed text.
  trigger("mmenuin");
  trigger("mmenuin");
  EXPECT_TRUE(searchBox()->isVisible());
  EXPECT_EQ(searchPath()->text(), "typed by the user");

  // Image12 closes only the box.
  clickSpot("Image12");
  EXPECT_FALSE(searchBox()->isVisible());
  EXPECT_TRUE(menuOpen());
}

TEST_F(InteractiveMenuTest, TheOpenSearchBoxCoversEveryEntryButNotTheCloseMark) {
  trigger("mmenuin");
  clickSpot("Image7");
  // Image4 to Image11 are the entries. Each one's corners and centre must hit the box or one of
  // its children.
  for (int i = 4; i <= 11; ++i) {
    const QString name = "Image" + QString::number(i);
    const QWidget* spot = menu()->findChild<QWidget*>(name);
    ASSERT_NE(spot, nullptr);
    // QRect::bottomRight is the last pixel inside the rectangle, so all three points lie within
    // the spot.
    for (const QPoint corner : {spot->geometry().topLeft(), spot->geometry().bottomRight(), spot->geometry().center()}) {
      const QWidget* top = menu()->childAt(corner);
      EXPECT_TRUE(top == searchBox() || searchBox()->isAncestorOf(top)) << name.toStdString();
    }
  }
  const QWidget* closeMark = menu()->findChild<QWidget*>("Image3");
  // The close mark stays on top of the box.
  EXPECT_EQ(menu()->childAt(closeMark->geometry().center()), closeMark);
}

TEST_F(InteractiveMenuTest, TheSearchButtonHighlightsUnderTheMouse) {
  trigger("mmenuin");
  clickSpot("Image7");
  auto* shape = control<player::menu::FilledRect>(searchBox(), "Shape1");
  auto* button = control<QWidget>(searchBox(), "Image13");
  ASSERT_TRUE(shape && button);
  const QColor normal(0xE0, 0xE0, 0xE0);
  const QColor hover(0xC0, 0xC0, 0xC0);
  const auto moveOver = [](QWidget* target, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
  };
  EXPECT_EQ(shape->fillColor(), normal);
  // Moving over the button lights the highlight; moving over another part of the box clears it.
  moveOver(button, button->rect().center());
  EXPECT_EQ(shape->fillColor(), hover);
  moveOver(searchBox(), QPoint(5, 150));
  EXPECT_EQ(shape->fillColor(), normal);

  // Leaving the button straight out of the box clears the highlight too.
  moveOver(button, QPoint(1, 1));
  EXPECT_EQ(shape->fillColor(), hover);
  // A Leave sent straight to the button also clears the highlight, as when the mouse leaves the
  // box from the button.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  EXPECT_EQ(shape->fillColor(), normal);
  // The highlight lies behind the button and takes no mouse input.
  EXPECT_TRUE(shape->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(searchBox()->childAt(button->geometry().center()), button);
}

class MenuSwitchTest : public MenuPlayerTest {};

TEST_F(MenuSwitchTest, TheMenuSwitchOpensTheMenuAtStart) {
  // "/menu" as the film path opens the menu at start, and no film is loaded.
  filmPath = "/menu";
  ASSERT_NE(StartWithMenu(), nullptr);
  FinishStartUp();
  EXPECT_TRUE(menu()->isVisible());
  EXPECT_TRUE(item("mmenuin")->isChecked());
  EXPECT_FALSE(item("mbar")->isEnabled());
  EXPECT_TRUE(film().isHidden());
  EXPECT_EQ(window().windowTitle(), "Plyvanto (no movie)");
  EXPECT_EQ(window().frameGeometry().size(), kMenuWindowSize);
}

TEST_F(MenuSwitchTest, WithoutTheSwitchTheMenuStartsClosed) {
  ASSERT_NE(StartWithMenu(), nullptr);
  FinishStartUp();
  EXPECT_FALSE(menuOpen());
  EXPECT_FALSE(item("mmenuin")->isChecked());
  // The item is checkable even while it is unchecked.
  EXPECT_TRUE(item("mmenuin")->isCheckable());
}

}  // namespace
