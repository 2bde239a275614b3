// The control panel driven headless against a real film.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "flash/control/FlashControl.h"
#include "platform/RecordingDesktop.h"
#include "player/info/Panel.h"
#include "tests/player/info/InfoTestFilm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using player::Panel;

// The film's frame count, which SetUp waits for.
constexpr int kFrames = 10;

class PanelTest : public testing::Test {
 protected:
  // The info callback only counts its calls, so tests see how often INFO asks to toggle the
  // information window; infoToggles_ is declared before panel_.
  PanelTest() : panel_(player_, [this] { ++infoToggles_; }) {}

  void SetUp() override {
    // An ASSERT in SetUp ends the test if the film is never read; each test starts with the film
    // stopped at frame 0.
    ASSERT_TRUE(infotest::LoadStopped(player_, infotest::WriteSquareFilm(folder_, kFrames, 24), kFrames));
  }

  QWidget* control(const char* name) {
    // Records a failure when the name is missing, but still returns null.
    QWidget* found = panel_.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void click(const char* name) { static_cast<QAbstractButton*>(control(name))->click(); }

  platform::ScopedRecordingDesktop desktop_;
  testsupport::TempFolder folder_;
  flash::FlashControl player_;
  int infoToggles_ = 0;
  Panel panel_;
};

TEST_F(PanelTest, IsATinyBorderlessDarkBlueToolWindow) {
  EXPECT_EQ(panel_.objectName(), "Panel");
  EXPECT_EQ(panel_.windowTitle(), "Form1");
  EXPECT_EQ(panel_.size(), QSize(146, 58));
  EXPECT_TRUE(panel_.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(panel_.windowType(), Qt::Tool);
  EXPECT_EQ(panel_.palette().color(QPalette::Window), QColor(0, 0, 0x80));
  EXPECT_FALSE(panel_.isVisible());
}

TEST_F(PanelTest, FirstShownAtTheTopLeftAndLaterWhereItWasLeft) {
  panel_.ShowPanel();
  ASSERT_TRUE(panel_.isVisible());
  // The first show puts the panel at the primary screen's top-left corner.
  EXPECT_EQ(panel_.pos(), QGuiApplication::primaryScreen()->geometry().topLeft());
  panel_.move(200, 150);
  // Command4 is the panel's X button; it hides the panel, and the place is kept for the next show.
  click("Command4");
  EXPECT_FALSE(panel_.isVisible());
  panel_.ShowPanel();
  EXPECT_EQ(panel_.pos(), QPoint(200, 150));
}

TEST_F(PanelTest, ShowPanelNeverHidesIt) {
  panel_.ShowPanel();
  panel_.ShowPanel();
  EXPECT_TRUE(panel_.isVisible());
  click("Command4");
  EXPECT_FALSE(panel_.isVisible());
}

TEST_F(PanelTest, PlayAndStopActOnTheFilm) {
  click("Command1");
  EXPECT_TRUE(player_.Playing());
  click("Command3");
  EXPECT_FALSE(player_.Playing());
}

TEST_F(PanelTest, InfoButtonTogglesTheInformationWindow) {
  click("Command2");
  click("Command2");
  // The panel only reports each click, so two clicks give two calls with no state kept.
  EXPECT_EQ(infoToggles_, 2);
}

TEST_F(PanelTest, IndicatorsFollowPlayingWithin100Ms) {
  auto* timer = panel_.findChild<QTimer*>("Timer");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->interval(), 100);
  EXPECT_TRUE(timer->isActive());
  // With the skin hidden and the panel shown, the 100 ms timer shows Shape1 while the film plays
  // and Shape2 while it is stopped.
  panel_.SetSkinVisible(false);
  panel_.ShowPanel();
  EXPECT_TRUE(testsupport::WaitUntil([&] { return control("Shape1")->isHidden(); }));
  EXPECT_TRUE(control("Shape2")->isVisible());
  player_.Play();
  EXPECT_TRUE(testsupport::WaitUntil([&] { return control("Shape1")->isVisible(); }));
  EXPECT_FALSE(control("Shape2")->isVisible());
  player_.Stop();
  EXPECT_TRUE(testsupport::WaitUntil([&] { return control("Shape2")->isVisible(); }));
  EXPECT_FALSE(control("Shape1")->isVisible());
}

TEST_F(PanelTest, AHiddenPanelsTickChangesNothing) {
  panel_.ShowPanel();
  panel_.Timer_Timer();  // stopped: the stop square shows
  ASSERT_TRUE(control("Shape1")->isHidden());
  ASSERT_FALSE(control("Shape2")->isHidden());
  // From here on the checks use isHidden, which reads each shape's own flag; isVisible would be
  // false for all of them once the panel is hidden.
  panel_.hide();
  player_.Play();
  // A tick run by hand while the panel is hidden must not switch the shapes, even though the film
  // now plays.
  panel_.Timer_Timer();
  EXPECT_TRUE(control("Shape1")->isHidden());
  EXPECT_FALSE(control("Shape2")->isHidden());
}

}  // namespace
