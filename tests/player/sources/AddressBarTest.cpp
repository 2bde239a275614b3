// The address bar: its history, its buttons and list, and its on/off states.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "flash/control/FlashControl.h"
#include "player/sources/AddressBar.h"

namespace {

using player::sources::AddressBar;

// The parts of the main window the bar works with: the film control and the
// menu item "Show adress &bar".
class AddressBarTest : public ::testing::Test {
 protected:
  AddressBarTest() {
    host.resize(552, 396);
    mbar = new QAction(QStringLiteral("Show adress &bar"), &host);
    mbar->setObjectName(QStringLiteral("mbar"));
    mbar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // The action has to be added to a widget for its Ctrl+B shortcut to fire while the host is
    // active.
    host.addAction(mbar);
    player = new flash::FlashControl(&host);
    player->setGeometry(host.rect());
    // The bar is built last because it takes the film control and the menu action it toggles.
    bar = new AddressBar(*player, *mbar, &host);
  }

  // List2 is the visible history, List1 the store and Text1 the address copy, as the history cases
  // below name them.
  QListWidget* List2() const { return bar->findChild<QListWidget*>(QStringLiteral("List2")); }
  QListWidget* List1() const { return bar->findChild<QListWidget*>(QStringLiteral("List1")); }
  QLineEdit* Text1() const { return bar->findChild<QLineEdit*>(QStringLiteral("Text1")); }
  QTimer* Timer2() const { return bar->findChild<QTimer*>(QStringLiteral("Timer2")); }
  QPushButton* button(const char* name) const { return bar->findChild<QPushButton*>(QString::fromLatin1(name)); }

  static QStringList Entries(const QListWidget* list) {
    QStringList entries;
    for (int row = 0; row < list->count(); ++row) entries.append(list->item(row)->text());
    return entries;
  }

  // Plays the films in turn, one timer tick after each.
  void PlayAndTick(const QStringList& films) {
    for (const QString& film : films) {
      player->setMovie(film);
      // Timer2_Timer is called directly instead of waiting for the 2000 ms timer, so each tick
      // happens at a known point.
      bar->Timer2_Timer();
    }
  }

  // Key and mouse clicks below need the host to be the active window.
  void ShowHost() {
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  }

  QWidget host;
  QAction* mbar = nullptr;
  flash::FlashControl* player = nullptr;
  AddressBar* bar = nullptr;
};

TEST_F(AddressBarTest, StartsHiddenWithItsControlsAndARunningTimer) {
  EXPECT_TRUE(bar->isHidden());
  EXPECT_EQ(bar->objectName(), QStringLiteral("BarLeft"));
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 471, 100));
  EXPECT_EQ(button("CancelBTN")->text(), QStringLiteral("&Close"));
  EXPECT_EQ(button("OpenBTN")->text(), QStringLiteral("&Open"));
  // Text1 starts with its own name as its text, and addressCopy reports the same.
  EXPECT_EQ(Text1()->text(), QStringLiteral("Text1"));
  EXPECT_EQ(bar->addressCopy(), QStringLiteral("Text1"));
  EXPECT_EQ(List2()->count(), 0);
  EXPECT_FALSE(List1()->isEnabled());
  EXPECT_FALSE(Text1()->isEnabled());
  ASSERT_NE(Timer2(), nullptr);
  EXPECT_TRUE(Timer2()->isActive());
  EXPECT_EQ(Timer2()->interval(), 2000);
  EXPECT_TRUE(mbar->isCheckable());
  EXPECT_FALSE(mbar->isChecked());
  // The bar counts as active while hidden: active means switched on, not shown.
  EXPECT_TRUE(bar->isActive());
}

TEST_F(AddressBarTest, HiddenStoreAndAddressCopyLieBelowTheVisibleEdge) {
  // The store and the address copy start at or below the bar's height, so they are never drawn
  // inside the bar's visible area.
  EXPECT_GE(List1()->geometry().top(), bar->height());
  EXPECT_GE(Text1()->geometry().top(), bar->height());
}

TEST_F(AddressBarTest, EdgePicturesLieBelowTheListAndButtons) {
  const QObjectList& children = bar->children();
  const auto position = [&](const char* name) {
    // Returns the control's index among the bar's direct children, or -1 when it is not one of
    // them.
    return children.indexOf(bar->findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly));
  };
  for (const char* edge : {"Image14", "Image15", "Image16", "Image17", "Image18"}) {
    ASSERT_GE(position(edge), 0) << edge;
    // Children later in the list are drawn on top.
    EXPECT_LT(position(edge), position("List2")) << edge;
    EXPECT_LT(position(edge), position("OpenBTN")) << edge;
  }
}

// Films played in turn, each followed by one tick, and the history they leave.
struct HistoryCase {
  const char* name;
  QList<QStringList> ticks;  // the films set before each tick, in order
  QStringList expectedHistory;  // List2
  QStringList expectedStore;    // List1
};

class AddressBarHistory : public AddressBarTest, public ::testing::WithParamInterface<HistoryCase> {};

// Only the film set at tick time is compared with the last one seen, case-sensitively. On a
// change, the replaced film goes into List2 and the new film into List1, and Text1 always follows
// the control.
TEST_P(AddressBarHistory, ListsEachReplacedFilmOnce) {
  for (const QStringList& filmsBeforeTick : GetParam().ticks) {
    for (const QString& film : filmsBeforeTick) player->setMovie(film);
    bar->Timer2_Timer();
  }
  EXPECT_EQ(Entries(List2()), GetParam().expectedHistory);
  EXPECT_EQ(Entries(List1()), GetParam().expectedStore);
  EXPECT_EQ(Text1()->text(), player->Movie());
}

// Worked example, FilmsABA: tick one replaces the empty start, giving List2 {""} and List1 {a}.
// Tick two replaces a, giving {"", a} and {a, b}. Tick three replaces b, giving {"", a, b} and {a,
// b, a}. In TwoChangesWithinOneTick, b is never seen by a tick and is never listed.
const HistoryCase kHistoryCases[] = {
    {"FirstChangeAddsAnEmptyEntry", {{"a.swf"}}, {""}, {"a.swf"}},
    {"SecondFilmListsTheFirst", {{"a.swf"}, {"b.swf"}}, {"", "a.swf"}, {"a.swf", "b.swf"}},
    {"FilmsABA", {{"a.swf"}, {"b.swf"}, {"a.swf"}}, {"", "a.swf", "b.swf"}, {"a.swf", "b.swf", "a.swf"}},
    {"UnchangedAddressAddsNothing",
     {{"a.swf"}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}},
     {""},
     {"a.swf"}},
    {"SameFilmSetAgainAddsNothing", {{"a.swf"}, {"a.swf"}, {"a.swf"}}, {""}, {"a.swf"}},
    {"TwoChangesWithinOneTick", {{"a.swf"}, {"b.swf", "c.swf"}}, {"", "a.swf"}, {"a.swf", "c.swf"}},
    {"ChangeAndBackWithinOneTick", {{"a.swf"}, {"b.swf", "a.swf"}}, {""}, {"a.swf"}},
    {"LetterCaseCounts", {{"a.swf"}, {"A.swf"}}, {"", "a.swf"}, {"a.swf", "A.swf"}},
    {"EmptyMovieInBetween", {{"a.swf"}, {""}, {"b.swf"}}, {"", "a.swf", ""}, {"a.swf", "", "b.swf"}},
    {"EmptyMovieAtFirstAddsNothing", {{""}, {""}}, {}, {}},
    {"WebAddresses",
     {{"http://127.0.0.1:1/a.swf"}, {"https://127.0.0.1:1/b.swf"}},
     {"", "http://127.0.0.1:1/a.swf"},
     {"http://127.0.0.1:1/a.swf", "https://127.0.0.1:1/b.swf"}},
};

// The name lambda gives each instance its case name.
INSTANTIATE_TEST_SUITE_P(Ticks, AddressBarHistory, ::testing::ValuesIn(kHistoryCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AddressBarTest, FilmFromStartIsListedAfterTheNextFilm) {
  // The control starts with its initial film name, so the first tick sees it.
  const QString initial = player->Movie();
  bar->Timer2_Timer();
  player->setMovie(QStringLiteral("second.swf"));
  bar->Timer2_Timer();
  // The history holds the empty entry and then the film the control started with.
  EXPECT_EQ(Entries(List2()), (QStringList{QString(), initial}));
}

TEST_F(AddressBarTest, TimerGathersHistoryWhileTheBarIsHidden) {
  ASSERT_TRUE(bar->isHidden());
  // The timer fills the history whether or not the bar is shown.
  PlayAndTick({QStringLiteral("a.swf"), QStringLiteral("b.swf")});
  EXPECT_EQ(Entries(List2()), (QStringList{QString(), QStringLiteral("a.swf")}));
}

TEST_F(AddressBarTest, MenuItemShowsAndHidesTheBarWithItsCheckMark) {
  mbar->trigger();
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(mbar->isChecked());
  mbar->trigger();
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(mbar->isChecked());
}

TEST_F(AddressBarTest, CtrlBTogglesTheBar) {
  ShowHost();
  // Ctrl+B reaches the action through the host, and the action toggles the bar and its check mark
  // together.
  QTest::keyClick(&host, Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(mbar->isChecked());
  QTest::keyClick(&host, Qt::Key_B, Qt::ControlModifier);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_FALSE(mbar->isChecked());
}

TEST_F(AddressBarTest, CloseHidesTheBarAndUnchecksTheItem) {
  ShowHost();
  mbar->trigger();
  QTest::mouseClick(button("CancelBTN"), Qt::LeftButton);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(mbar->isChecked());
}

TEST_F(AddressBarTest, ClickOnAnEntryPlaysItAndKeepsTheBarShown) {
  PlayAndTick({QStringLiteral("a.swf"), QStringLiteral("b.swf"), QStringLiteral("c.swf")});
  ShowHost();
  mbar->trigger();
  QListWidget* list = List2();
  // Row 1 is a.swf, because row 0 is the empty entry. Mouse events go to the viewport, at the
  // centre of that row.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  EXPECT_EQ(player->Movie(), QStringLiteral("a.swf"));
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(mbar->isChecked());
}

TEST_F(AddressBarTest, ClickOnTheEmptyEntryDoesNothing) {
  PlayAndTick({QStringLiteral("a.swf"), QStringLiteral("b.swf")});
  ShowHost();
  mbar->trigger();
  QListWidget* list = List2();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  // The empty entry becomes selected but plays nothing, so the film stays b.swf.
  ASSERT_TRUE(list->item(0)->isSelected());
  EXPECT_EQ(player->Movie(), QStringLiteral("b.swf"));
}

TEST_F(AddressBarTest, ArrowKeysPlayEachFilmPassedOver) {
  PlayAndTick({QStringLiteral("a.swf"), QStringLiteral("b.swf"), QStringLiteral("c.swf"), QStringLiteral("d.swf")});
  ASSERT_EQ(Entries(List2()), (QStringList{"", "a.swf", "b.swf", "c.swf"}));
  ShowHost();
  mbar->trigger();
  QListWidget* list = List2();
  list->setFocus();
  list->setCurrentRow(0);
  QStringList played;
  for (int step = 0; step < 3; ++step) {
    // Each Down key moves the selection one row and plays the entry reached; Up then plays b.swf
    // again.
    QTest::keyClick(list, Qt::Key_Down);
    played.append(player->Movie());
  }
  EXPECT_EQ(played, (QStringList{"a.swf", "b.swf", "c.swf"}));
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(player->Movie(), QStringLiteral("b.swf"));
}

TEST_F(AddressBarTest, OpenPlaysTheSelectedEntryAndHidesTheBar) {
  PlayAndTick({QStringLiteral("a.swf"), QStringLiteral("b.swf"), QStringLiteral("c.swf")});
  mbar->trigger();
  // Selecting already plays the entry; "&Open" plays it again and hides the bar.
  List2()->setCurrentRow(2);
  player->setMovie(QStringLiteral("elsewhere.swf"));
  button("OpenBTN")->click();
  EXPECT_EQ(player->Movie(), QStringLiteral("b.swf"));
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(mbar->isChecked());
}

TEST_F(AddressBarTest, OpenWithNothingSelectedDoesNothing) {
  PlayAndTick({QStringLiteral("a.swf"), QStringLiteral("b.swf")});
  mbar->trigger();
  // With nothing selected, Open neither plays anything nor hides the bar.
  ASSERT_TRUE(List2()->selectedItems().isEmpty());
  button("OpenBTN")->click();
  EXPECT_EQ(player->Movie(), QStringLiteral("b.swf"));
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(mbar->isChecked());
}

TEST_F(AddressBarTest, OpenWithTheEmptyEntrySelectedDoesNothing) {
  PlayAndTick({QStringLiteral("a.swf"), QStringLiteral("b.swf")});
  mbar->trigger();
  List2()->setCurrentRow(0);
  button("OpenBTN")->click();
  EXPECT_EQ(player->Movie(), QStringLiteral("b.swf"));
  EXPECT_FALSE(bar->isHidden());
}

TEST_F(AddressBarTest, SwitchedOffBarIsHiddenAndItsItemDoesNothing) {
  mbar->trigger();
  ASSERT_TRUE(mbar->isChecked());
  // Switching off hides and disables the bar, stops its timer, and disables and unchecks its item.
  // A later mbar_Click then changes nothing, and Text1 keeps its initial text.
  bar->setActive(false);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_FALSE(Timer2()->isActive());
  EXPECT_FALSE(mbar->isEnabled());
  EXPECT_FALSE(mbar->isChecked());
  EXPECT_FALSE(bar->isActive());
  bar->mbar_Click();
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(mbar->isChecked());
  EXPECT_EQ(bar->addressCopy(), QStringLiteral("Text1"));
}

TEST_F(AddressBarTest, CtrlBDoesNothingWhenSwitchedOffFromTheStart) {
  bar->setActive(false);
  ShowHost();
  // A bar switched off before the host was ever shown ignores the shortcut as well.
  QTest::keyClick(&host, Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(mbar->isChecked());
  EXPECT_EQ(Text1()->text(), QStringLiteral("Text1"));
}

TEST_F(AddressBarTest, SwitchedOnAgainTheBarWorks) {
  bar->setActive(false);
  bar->setActive(true);
  EXPECT_TRUE(bar->isActive());
  EXPECT_TRUE(Timer2()->isActive());
  EXPECT_TRUE(bar->isHidden());  // switching on does not show it
  mbar->trigger();
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(mbar->isChecked());
}

TEST_F(AddressBarTest, InteractiveMenuHidesTheBarAndLeavesTheCheckMark) {
  mbar->trigger();
  // The interactive menu hides the bar and disables the item but leaves its check mark. Resuming
  // only enables the item again and does not show the bar.
  bar->suspendForInteractiveMenu();
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(mbar->isEnabled());
  EXPECT_TRUE(mbar->isChecked());
  bar->resumeAfterInteractiveMenu();
  EXPECT_TRUE(mbar->isEnabled());
  // The bar was hidden by the menu, so the item shows it again.
  mbar->trigger();
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(mbar->isChecked());
}

TEST_F(AddressBarTest, AfterTheInteractiveMenuASwitchedOffBarStillDoesNothing) {
  bar->setActive(false);
  bar->suspendForInteractiveMenu();
  // Resuming enables the item even on a bar that is switched off, but triggering it still neither
  // shows the bar nor checks the item.
  bar->resumeAfterInteractiveMenu();
  EXPECT_TRUE(mbar->isEnabled());
  mbar->trigger();
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(mbar->isChecked());
}

}  // namespace
