// The download prompt: its look, and every way out of it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "needplayer/frmNeedPlayer.h"
#include "pictures/ConfiguratorIcon.h"
#include "pictures/PlayerIcon.h"
#include "platform/RecordingDesktop.h"
#include "tests/support/WaitUntil.h"

namespace {

using needplayer::frmNeedPlayer;

// Shows and activates the prompt before each test; the keyboard cases below need it active.
// Members are built in declaration order and destroyed in reverse, so the window goes before the
// recording desktop.
class NeedPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.show();
    window.activateWindow();
    // A failed ASSERT in SetUp skips the test body.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Looked up by object name; a missing child gives nullptr, which the look tests assert against
  // before use.
  QLabel* Label1() { return window.findChild<QLabel*>("Label1"); }
  QLabel* Image1() { return window.findChild<QLabel*>("Image1"); }
  QPushButton* Command1() { return window.findChild<QPushButton*>("Command1"); }

  platform::ScopedRecordingDesktop desktop;  // installed before the window is made
  frmNeedPlayer window;
};

TEST_F(NeedPlayerTest, IsAFixedWindowWithOnlyACloseBox) {
  EXPECT_EQ(window.objectName(), "frmNeedPlayer");
  EXPECT_EQ(window.windowTitle(), "Plyvanto");
  EXPECT_EQ(window.size(), QSize(312, 111));
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(NeedPlayerTest, ShowsThePlayersIcon) {
  // The prompt speaks for the player, so it carries the player's icon.
  const QSize size(32, 32);
  // Compares 32×32 renderings pixel by pixel.
  EXPECT_EQ(window.windowIcon().pixmap(size).toImage(), pictures::PlayerIcon().pixmap(size).toImage());
  // Guards against both icons being the same picture, which would make the check above pass
  // trivially.
  EXPECT_NE(window.windowIcon().pixmap(size).toImage(), pictures::ConfiguratorIcon().pixmap(size).toImage());
}

TEST_F(NeedPlayerTest, TheLabelAsksForFlashPlayer7) {
  ASSERT_NE(Label1(), nullptr);
  EXPECT_EQ(Label1()->text(),
            "Plyvanto didn't find Macromedia Flash Player 7. Please download and install Macromedia Flash Player 7 "
            "and restart Plyvanto.");
  EXPECT_TRUE(Label1()->wordWrap());
  EXPECT_EQ(Label1()->geometry(), QRect(8, 8, 297, 41));
}

TEST_F(NeedPlayerTest, ThePictureIsAnEightyEightByThirtyOneButtonUnderAPointingHand) {
  ASSERT_NE(Image1(), nullptr);
  EXPECT_EQ(Image1()->geometry(), QRect(8, 64, 88, 31));
  EXPECT_EQ(Image1()->pixmap().size(), QSize(88, 31));
  EXPECT_EQ(Image1()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(NeedPlayerTest, CancelIsNeitherDefaultNorAutoDefault) {
  ASSERT_NE(Command1(), nullptr);
  EXPECT_EQ(Command1()->text(), "&Cancel");
  EXPECT_EQ(Command1()->geometry(), QRect(224, 72, 73, 25));
  EXPECT_FALSE(Command1()->isDefault());
  EXPECT_FALSE(Command1()->autoDefault());
}

TEST_F(NeedPlayerTest, ThePictureOpensTheVendorsHomePageThenEnds) {
  QTest::mouseClick(Image1(), Qt::LeftButton);
  // The vendor site macro is joined to "explorer.exe " by adjacent string literals, so exactly
  // this one command must be started.
  EXPECT_EQ(desktop->startedCommands, QStringList{"explorer.exe " PLYVANTO_FLASH_VENDOR_SITE});
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(desktop->endCount, 1);
}

// Every other way out ends the program and opens nothing.
class NeedPlayerLeaving : public NeedPlayerTest, public ::testing::WithParamInterface<const char*> {};

// Each parameter matches exactly one branch; the checks after the branches are shared by every way
// out.
TEST_P(NeedPlayerLeaving, EndsWithoutOpeningAnything) {
  const std::string way = GetParam();
  if (way == "CancelClicked") QTest::mouseClick(Command1(), Qt::LeftButton);
  if (way == "CancelBySpace") {
    // Space presses only the focused button, so focus is given first.
    Command1()->setFocus();
    QTest::keyClick(Command1(), Qt::Key_Space);
  }
  if (way == "CancelByAccessKey") {
    // An access key presses the button visibly; the click follows from the event loop.
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    // Fails the test instead of hanging if the end never arrives.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return desktop->endCount > 0; }));
  }
  if (way == "CloseBox") {
    // close() returns true when the window accepts being closed.
    EXPECT_TRUE(window.close());
  }

  EXPECT_TRUE(desktop->startedCommands.isEmpty());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(desktop->endCount, 1);
}

// Uses the way's own text as the test name.
INSTANTIATE_TEST_SUITE_P(Ways, NeedPlayerLeaving,
                         ::testing::Values("CancelClicked", "CancelBySpace", "CancelByAccessKey", "CloseBox"),
                         [](const auto& test) { return std::string(test.param); });

// A named input applied to the window and its picture label.
struct IdleInputCase {
  const char* name;
  std::function<void(frmNeedPlayer&, QLabel* picture)> input;
};

const IdleInputCase kIdleInputs[] = {
    {"Escape", [](frmNeedPlayer& window, QLabel*) { QTest::keyClick(&window, Qt::Key_Escape); }},
    {"RightClickOnPicture", [](frmNeedPlayer&, QLabel* picture) { QTest::mouseClick(picture, Qt::RightButton); }},
    {"PressOnPictureReleasedOutside",
     [](frmNeedPlayer&, QLabel* picture) {
       // Pressing inside the picture and releasing at x 200, beyond its 88-pixel width, completes
       // no click.
       QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 10));
       QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(200, 10));
     }},
};

class NeedPlayerIdle : public NeedPlayerTest, public ::testing::WithParamInterface<IdleInputCase> {};

// After input that is no way out, nothing is started, the window stays shown and the program does
// not end.
TEST_P(NeedPlayerIdle, InputThatIsNoWayOutDoesNothing) {
  GetParam().input(window, Image1());
  EXPECT_TRUE(desktop->startedCommands.isEmpty());
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(desktop->endCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Inputs, NeedPlayerIdle, ::testing::ValuesIn(kIdleInputs),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
