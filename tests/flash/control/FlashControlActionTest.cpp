// The control with films that act: a Stop in the film stops the control,
// buttons follow the mouse and run their actions, and only web addresses a
// film asks for reach the desktop's browser.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "flash/control/FlashControl.h"
#include "flash/swf/TagCodes.h"
#include "platform/RecordingDesktop.h"
#include "tests/flash/control/ControlFilms.h"
#include "flash/swf/writer/ActionWriter.h"
#include "tests/support/TempFolder.h"

namespace {

using controltest::AsText;
using controltest::WaitUntil;
using flash::FlashControl;
using swf::writer::Actions;
using swf::writer::SwfWriter;

// Looks up the control's child timer by object name. Whether it is active tells if the film is
// being stepped at all, apart from whether its main timeline plays.
QTimer* FrameTimer(FlashControl& control) { return control.findChild<QTimer*>(QStringLiteral("FrameTimer")); }

// `frames` frames of a 200 x 150 pixel stage; `first` runs in frame 0 and
// `actions` in frame `at`.
SwfWriter ActingFilm(int frames, double rate, const Actions& first, int at = -1, const Actions& actions = {}) {
  swf::writer::ShapeBuilder square(3);
  square.fill1(square.addFill(swf::writer::SolidFill({200, 0, 0, 255}))).rectangle(0, 0, 400, 400);
  SwfWriter film;
  // Sizes are in twips, 20 to the pixel: a 4000 x 3000 frame is the 200 x 150 stage, and the
  // 400-twip square is 20 pixels.
  film.frameSize({0, 4000, 0, 3000}).frameRate(rate).defineShape(1, square).place(1, 1);
  for (int frame = 0; frame < frames; ++frame) {
    // The DoAction tag is written before showFrame, so it belongs to the frame being built. The
    // default `at` of -1 matches no frame.
    if (frame == 0) film.tag(swf::DoAction, first.body());
    if (frame == at) film.tag(swf::DoAction, actions.body());
    // Each frame moves the square 100 twips (5 pixels) further right.
    film.move(1, swf::writer::Translate(100 * frame, 0)).showFrame();
  }
  return film;
}

class ControlActions : public ::testing::Test {
 protected:
  // Writes the film to a temporary file and hands its path to setMovie. The members are destroyed
  // in reverse order, so the control goes before the folder and desktop it uses.
  void load(const SwfWriter& film) {
    control.resize(200, 150);
    control.setMovie(QString::fromStdString(folder.write("film.swf", AsText(film.bytes()))));
  }
  // Records the commands the control starts; the address tests read them back through
  // startedCommands.
  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  FlashControl control;
};

TEST_F(ControlActions, AStopInTheFilmStopsItsMainTimelineOnly) {
  control.setLoop(true);
  // onEnterFrame = function () { trace("tick"); }
  const Actions everyFrame =
      Actions().pushString("onEnterFrame").defineFunction("", {}, Actions().pushString("tick").trace()).plain(0x1D);
  // Five frames at 60 frames a second, every frame tracing "tick", and a Stop in frame 3.
  load(ActingFilm(5, 60, everyFrame, 3, Actions().stop()));
  QSignalSpy ticks(&control, &FlashControl::traced);
  ASSERT_TRUE(control.Playing());
  ASSERT_TRUE(WaitUntil([&] { return !control.Playing(); }));
  EXPECT_EQ(control.CurrentFrame(), 3);
  // The film still runs: its clips and scripts hear each frame.
  EXPECT_TRUE(FrameTimer(control)->isActive());
  // Counts the ticks when the timeline halts. More than two further ticks prove frames keep
  // running while the main timeline holds at frame 3.
  const qsizetype stoppedAt = ticks.count();
  ASSERT_TRUE(WaitUntil([&] { return ticks.count() > stoppedAt + 2; }));
  EXPECT_EQ(control.CurrentFrame(), 3);
  // The host's Stop halts it all.
  control.Stop();
  EXPECT_FALSE(FrameTimer(control)->isActive());
}

TEST_F(ControlActions, AStopInTheFirstFrameHoldsFromTheStart) {
  // The Stop in frame 0 runs as the film loads, so Playing is already false once setMovie returns.
  load(ActingFilm(5, 60, Actions().stop()));
  EXPECT_FALSE(control.Playing());
  control.Play();  // the user's Play goes past it
  EXPECT_TRUE(control.Playing());
  EXPECT_TRUE(WaitUntil([&] { return control.CurrentFrame() > 0; }));
}

TEST_F(ControlActions, GotoFrameRunsTheFramesActions) {
  // At one frame a second the timer does not move the film between GotoFrame and the checks. Frame
  // 0 stops and frame 4 plays, so reaching frame 4 makes the control play again.
  load(ActingFilm(6, 1, Actions().stop(), 4, Actions().play()));
  control.GotoFrame(4);
  EXPECT_EQ(control.CurrentFrame(), 4);
  EXPECT_TRUE(control.Playing());
}

TEST_F(ControlActions, ToggleQualitySwitchesBetweenHighAndLow) {
  load(ActingFilm(1, 12, Actions().toggleQuality()));
  // The film toggles quality once from where it starts, and the control then reports "Low".
  EXPECT_EQ(control.Quality2(), QStringLiteral("Low"));
}

struct AddressCase {
  const char* name;
  std::string url;
  QStringList started;
};

class ControlAddresses : public ControlActions, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(ControlAddresses, OnlyWebAddressesOpenInTheBrowser) {
  load(ActingFilm(1, 12, Actions().getUrl(GetParam().url, "_blank")));
  // Only http and https addresses start a command, explorer.exe with the address. javascript:,
  // file:, relative and FSCommand addresses start nothing.
  EXPECT_EQ(desktop->startedCommands, GetParam().started);
}

const AddressCase kAddresses[] = {
    {"Http", "http://example.org/page", {"explorer.exe http://example.org/page"}},
    {"Https", "https://example.org/", {"explorer.exe https://example.org/"}},
    {"JavaScript", "javascript:alert(document.cookie)", {}},
    {"File", "file:///etc/passwd", {}},
    {"Relative", "next.html", {}},
    {"FsCommand", "FSCommand:exec", {}},
};

INSTANTIATE_TEST_SUITE_P(Films, ControlAddresses, ::testing::ValuesIn(kAddresses),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Frame 0 stops; a button over the middle of the stage says "go to frame 10
// and play" when released.
SwfWriter ButtonFilm() {
  swf::writer::ShapeBuilder face(3);
  face.fill1(face.addFill(swf::writer::SolidFill({0, 0, 200, 255}))).rectangle(0, 0, 1000, 1000);
  swf::writer::ButtonBuilder button(2);
  // One record serves for the up, over, down and hit states, so the 50-pixel face is also the area
  // that takes the mouse.
  button.record(swf::ButtonUp | swf::ButtonOver | swf::ButtonDown | swf::ButtonHitTest, 1, 1);
  button.onRelease(Actions().gotoFrame(10).play());
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).frameRate(1).defineShape(1, face);
  // Placed at (1500, 1000) twips, the button covers pixels 75 to 125 across and 50 to 100 down.
  // (100, 75) is inside it and (10, 140) is not.
  film.tag(swf::DefineButton2, button.body(2)).place(2, 1, swf::writer::Translate(1500, 1000));
  film.tag(swf::DoAction, Actions().stop().body());
  // Twenty frames, so frame 10, which the button goes to, exists.
  for (int i = 0; i < 20; ++i) film.showFrame();
  return film;
}

TEST_F(ControlActions, ClickingAButtonRunsItsActions) {
  load(ButtonFilm());
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  ASSERT_FALSE(control.Playing());
  const QPoint middle(100, 75);
  QTest::mouseMove(&control, middle);
  EXPECT_EQ(control.cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(&control, Qt::LeftButton, {}, middle);
  // The release runs gotoFrame(10) and play() within mouseClick, so the frame has changed by the
  // time the click returns.
  EXPECT_EQ(control.CurrentFrame(), 10);
  EXPECT_TRUE(control.Playing());
  EXPECT_TRUE(FrameTimer(control)->isActive());
  QTest::mouseMove(&control, QPoint(5, 5));
  EXPECT_EQ(control.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ControlActions, AClickBesideTheButtonDoesNothing) {
  load(ButtonFilm());
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(10, 140));
  // The click missed the hit area, so the film is still held by frame 0's Stop.
  EXPECT_EQ(control.CurrentFrame(), 0);
  EXPECT_FALSE(control.Playing());
}

}  // namespace
