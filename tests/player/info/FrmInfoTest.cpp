// The film information window driven headless against a real film.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <memory>

#include "flash/control/FlashControl.h"
#include "platform/RecordingDesktop.h"
#include "player/info/frmInfo.h"
#include "tests/player/info/InfoTestFilm.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

using player::frmInfo;

// Frames run from 0 to 9, so kFrames - 1 is the last frame.
constexpr int kFrames = 10;

class InfoWindowTest : public testing::Test {
 protected:
  // option.pvo is written first, the player gets the stage size, and the film is loaded stopped
  // before the window is made, so every test starts at a known frame.
  void SetUp() override {
    folder_.write("options/option.pvo", "");
    player_.resize(infotest::kStageWidth, infotest::kStageHeight);
    ASSERT_TRUE(infotest::LoadStopped(player_, infotest::WriteSquareFilm(folder_, kFrames, 24), kFrames));
    info_ = MakeWindow();
  }

  // The links only count calls, so tests can tell whether the window asked for a stretch-zoom
  // check or a panel-skin hide. Form_Load runs here because the tests below expect its setup done.
  std::unique_ptr<frmInfo> MakeWindow() {
    frmInfo::Links links;
    links.programFolder = folder_.path();
    links.checkStretchZoom = [this] { ++stretchChecks_; };
    links.hidePanelSkin = [this] { ++panelSkinHides_; };
    auto window = std::make_unique<frmInfo>(player_, std::move(links));
    window->Form_Load();
    return window;
  }

  template <class T = QWidget>
  T* control(const char* name) {
    T* found = info_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QString frameText() { return control<QLabel>("FrameTXT")->text(); }
  QSlider* slider() { return control<QSlider>("frmBRW"); }
  void click(const char* name) { control<QAbstractButton>(name)->click(); }
  // Waits up to twenty timer intervals for the frame label to leave its "?" placeholder, which
  // shows that the timer ran at least once.
  bool tickedOnce() {
    QTimer* timer = control<QTimer>("Timer");
    return testsupport::WaitUntil([&] { return frameText() != "?"; }, timer->interval() * 20);
  }

  platform::ScopedRecordingDesktop desktop_;
  testsupport::TempFolder folder_;
  flash::FlashControl player_;
  int stretchChecks_ = 0;
  int panelSkinHides_ = 0;
  std::unique_ptr<frmInfo> info_;
};

TEST_F(InfoWindowTest, IsABorderlessToolWindowOfTheGivenSize) {
  EXPECT_EQ(info_->objectName(), "frmInfo");
  EXPECT_EQ(info_->windowTitle(), "Film Information");
  EXPECT_EQ(info_->size(), QSize(312, 316));
  EXPECT_TRUE(info_->windowFlags().testFlag(Qt::FramelessWindowHint));
  // A frameless tool window with no parent, built hidden and with its timer off.
  EXPECT_EQ(info_->windowType(), Qt::Tool);
  EXPECT_EQ(info_->parentWidget(), nullptr);
  EXPECT_FALSE(info_->isVisible());
  EXPECT_FALSE(info_->IsTimerOn());
}

// Opened from the menu, the window fills in at once: frame 3, the slider at 3 with maximum kFrames
// (10, not 9), and Shape2 shown rather than Shape1 for a stopped film.
TEST_F(InfoWindowTest, OpenedFromTheMenuShowsTheFrameAtOnce) {
  player_.GotoFrame(3);
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Menu);
  EXPECT_TRUE(info_->isVisible());
  EXPECT_TRUE(info_->IsTimerOn());
  EXPECT_EQ(frameText(), "3");
  EXPECT_EQ(slider()->value(), 3);
  EXPECT_EQ(slider()->maximum(), kFrames);
  EXPECT_EQ(control<QLabel>("FlashTXT")->text(), QString::number(player_.FlashVersion()));
  EXPECT_TRUE(control<QWidget>("Shape2")->isVisible());
  EXPECT_FALSE(control<QWidget>("Shape1")->isVisible());
}

// Opened from the panel, the window shows the engine version at once but keeps "?" for the frame
// until its first timer tick.
TEST_F(InfoWindowTest, OpenedFromThePanelShowsTheFrameFromTheFirstTick) {
  player_.GotoFrame(3);
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Panel);
  EXPECT_TRUE(info_->isVisible());
  EXPECT_EQ(frameText(), "?");
  EXPECT_EQ(control<QLabel>("FlashTXT")->text(), QString::number(player_.FlashVersion()));
  ASSERT_TRUE(tickedOnce());
  EXPECT_EQ(frameText(), "3");
}

TEST_F(InfoWindowTest, ASecondToggleHidesTheWindowAndStopsItsTimer) {
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Menu);
  // The second toggle hides the window whichever source gives it.
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Panel);
  EXPECT_FALSE(info_->isVisible());
  EXPECT_FALSE(info_->IsTimerOn());
}

class InfoCloseButtonTest : public InfoWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(InfoCloseButtonTest, HidesTheWindowAndStopsItsTimer) {
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Menu);
  click(GetParam());
  EXPECT_FALSE(info_->isVisible());
  EXPECT_FALSE(info_->IsTimerOn());
  // Hidden, not discarded: the next opening finds the same window.
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Menu);
  EXPECT_TRUE(info_->isVisible());
}

// Both close buttons must behave the same.
INSTANTIATE_TEST_SUITE_P(Buttons, InfoCloseButtonTest, testing::Values("CloseBTN", "Command7"));

// A button pressed with the film stopped at `startFrame`.
struct ButtonCase {
  const char* label;
  const char* button;
  int startFrame;
  int expectedFrame;
  bool expectedPlaying;
};

// GoToEnd asks for frame 10 and lands on 9. Previous at 0 hands -1 and Next at 9 hands 10; the
// control stays put in both.
const ButtonCase kButtonCases[] = {
    {"PlayStartsTheFilm", "Command1", 2, 2, true},
    // Go to end asks for frame TotalFrames, one past the last; the control shows the last.
    {"GoToEndShowsTheLastFrame", "Command2", 2, kFrames - 1, false},
    {"RewindGoesToFrameZero", "Command4", 6, 0, false},
    {"PreviousFrame", "Command5", 4, 3, false},
    // At frame 0 the window hands -1 to the control, which stays at frame 0.
    {"PreviousAtFrameZero", "Command5", 0, 0, false},
    {"NextFrame", "Command6", 4, 5, false},
    // At the last frame the window hands TotalFrames to the control, which stays.
    {"NextAtTheLastFrame", "Command6", kFrames - 1, kFrames - 1, false},
};

class InfoButtonTest : public InfoWindowTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(InfoButtonTest, ActsOnTheFilm) {
  const ButtonCase& c = GetParam();
  player_.GotoFrame(c.startFrame);
  click(c.button);
  EXPECT_EQ(player_.CurrentFrame(), c.expectedFrame);
  EXPECT_EQ(player_.Playing(), c.expectedPlaying);
}

INSTANTIATE_TEST_SUITE_P(Buttons, InfoButtonTest, testing::ValuesIn(kButtonCases),
                         [](const auto& test) { return std::string(test.param.label); });

TEST_F(InfoWindowTest, StopButtonStopsAPlayingFilm) {
  player_.Play();
  click("Command3");
  EXPECT_FALSE(player_.Playing());
}

TEST_F(InfoWindowTest, SliderJumpWhilePlayingPlaysOnFromTheChosenFrame) {
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Menu);
  player_.Play();
  // setSliderPosition stands in for a drag; the film jumps to 6 and keeps playing from there, so
  // it passes frame 6.
  slider()->setSliderPosition(6);  // the thumb dragged to frame 6
  EXPECT_EQ(player_.CurrentFrame(), 6);
  EXPECT_TRUE(player_.Playing());
  EXPECT_TRUE(testsupport::WaitUntil([&] { return player_.CurrentFrame() > 6; }));
}

TEST_F(InfoWindowTest, SliderJumpWhileStoppedShowsTheFrameAndStaysStopped) {
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Menu);
  // Two right-arrow steps move the thumb 0 to 1 to 2; the film follows but stays stopped.
  QTest::keyClick(slider(), Qt::Key_Right);
  QTest::keyClick(slider(), Qt::Key_Right);
  EXPECT_EQ(player_.CurrentFrame(), 2);
  EXPECT_FALSE(player_.Playing());
}

TEST_F(InfoWindowTest, TheRefreshMovesTheSliderWithoutTouchingTheFilm) {
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Menu);
  // Stopped away from the slider's position: the pass moves the thumb only.
  player_.GotoFrame(6);
  // One timer pass run by hand: only the slider follows frame 6; the film does not move or start.
  info_->TimerRec();
  EXPECT_EQ(slider()->value(), 6);
  EXPECT_EQ(player_.CurrentFrame(), 6);
  EXPECT_FALSE(player_.Playing());
  // Playing: the ticks follow the film and never hold it back.
  player_.setLoop(true);
  player_.Rewind();
  player_.Play();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return player_.CurrentFrame() >= 4; }));
  EXPECT_TRUE(player_.Playing());
  // With looping on, the slider must catch up with the playing film in the end, which shows the
  // ticks do not stop it.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return slider()->value() == player_.CurrentFrame(); }));
}

// Zoom choices multiply: 70 % and then 50 % leaves 35 % of the view, so a square about 100 pixels
// wide becomes about 100 / 0.35, roughly 286 pixels.
TEST_F(InfoWindowTest, ZoomChoicesCompoundAndNoneRestoresTheWholeFilm) {
  const int whole = infotest::RedWidthAcrossMiddle(player_);
  ASSERT_NEAR(whole, infotest::kSquareSide, 2);
  click("Option3");  // 70 %
  click("Option4");  // 50 % of that
  EXPECT_NEAR(infotest::RedWidthAcrossMiddle(player_), whole / (0.7 * 0.5), 3);
  EXPECT_EQ(stretchChecks_, 0);

  player_.setWMode("Transparent");
  // Option1 brings back the whole film, asks for one stretch-zoom check and clears the window mode
  // set just before.
  click("Option1");
  EXPECT_NEAR(infotest::RedWidthAcrossMiddle(player_), whole, 2);
  EXPECT_EQ(stretchChecks_, 1);
  EXPECT_EQ(player_.WMode(), "");
}

struct ZoomCase {
  const char* option;
  const char* caption;
  double percent;
};

const ZoomCase kZoomCases[] = {{"Option2", "1", 80}, {"Option3", "2", 70}, {"Option4", "3", 50}, {"Option5", "4", 10}};

class InfoZoomTest : public InfoWindowTest, public testing::WithParamInterface<ZoomCase> {};

TEST_P(InfoZoomTest, ShowsThatShareOfTheView) {
  const ZoomCase& c = GetParam();
  EXPECT_EQ(control<QAbstractButton>(c.option)->text(), c.caption);
  click(c.option);
  EXPECT_TRUE(control<QAbstractButton>(c.option)->isChecked());
  EXPECT_FALSE(control<QAbstractButton>("Option1")->isChecked());
  // The expected width is capped at the stage width: at 10 % the square would be ten times wider
  // than the stage, so the whole stage shows red.
  const double expected = std::min<double>(infotest::kStageWidth, infotest::kSquareSide * 100.0 / c.percent);
  EXPECT_NEAR(infotest::RedWidthAcrossMiddle(player_), expected, 3);
}

INSTANTIATE_TEST_SUITE_P(Choices, InfoZoomTest, testing::ValuesIn(kZoomCases),
                         [](const auto& test) { return std::string(test.param.option); });

TEST_F(InfoWindowTest, TheLoopSwitchFollowsLoopSetElsewhere) {
  EXPECT_FALSE(control<QAbstractButton>("Check4")->isChecked());
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Menu);
  player_.setLoop(true);
  // The loop box follows a loop set on the player at the next refresh.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return control<QAbstractButton>("Check4")->isChecked(); }));
  player_.setLoop(false);
  EXPECT_TRUE(testsupport::WaitUntil([&] { return !control<QAbstractButton>("Check4")->isChecked(); }));
}

TEST_F(InfoWindowTest, TheLoopSwitchSetsLoop) {
  click("Check4");
  EXPECT_TRUE(player_.Loop());
  click("Check4");
  EXPECT_FALSE(player_.Loop());
}

TEST_F(InfoWindowTest, TheLoadStepTakesTheLoopSwitchFromTheFilm) {
  player_.setLoop(true);
  // A window made after looping was set takes its box state from the player during Form_Load.
  info_ = MakeWindow();
  EXPECT_TRUE(control<QAbstractButton>("Check4")->isChecked());
}

TEST_F(InfoWindowTest, IndicatorsFollowPlaying) {
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Menu);
  player_.Play();
  // Shape1 marks a playing film and Shape2 a stopped one; only one of them is shown at a time.
  EXPECT_TRUE(testsupport::WaitUntil([&] { return control<QWidget>("Shape1")->isVisible(); }));
  EXPECT_FALSE(control<QWidget>("Shape2")->isVisible());
  player_.Stop();
  EXPECT_TRUE(testsupport::WaitUntil([&] { return control<QWidget>("Shape2")->isVisible(); }));
  EXPECT_FALSE(control<QWidget>("Shape1")->isVisible());
}

// An empty movie name turns the frame label back to "?" without ending the program or stopping the
// timer, and naming a film again brings the frame back.
TEST_F(InfoWindowTest, AnEmptyMovieShowsNoFrameAndTheProgramGoesOn) {
  player_.GotoFrame(3);
  info_->ToggleInfoWindow(frmInfo::ToggleSource::Menu);
  ASSERT_EQ(frameText(), "3");
  player_.setMovie("");
  EXPECT_TRUE(testsupport::WaitUntil([&] { return frameText() == "?"; }));
  EXPECT_EQ(desktop_->endCount, 0);
  EXPECT_TRUE(info_->IsTimerOn());
  // A film named again brings the frame back.
  player_.setMovie(infotest::WriteSquareFilm(folder_, kFrames, 24));
  EXPECT_TRUE(testsupport::WaitUntil([&] { return frameText() != "?"; }));
}

TEST_F(InfoWindowTest, TheSliderMaximumIsSetOnRequest) {
  // Sets only the maximum; the minimum stays 0.
  info_->SetFrameSliderMax(123);
  EXPECT_EQ(slider()->maximum(), 123);
  EXPECT_EQ(slider()->minimum(), 0);
}

}  // namespace
