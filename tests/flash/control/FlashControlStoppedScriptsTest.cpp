// A film whose script never ends: the control gets its scripts stopped, says
// so in the film area, and plays the film on without them. A film that makes
// more clips than the limit is told so once, and plays on without the rest.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "flash/control/FlashControl.h"
#include "flash/control/LoadStatusOverlay.h"
#include "flash/movie/Movie.h"
#include "flash/swf/TagCodes.h"
#include "tests/flash/control/ControlFilms.h"
#include "flash/swf/writer/ActionWriter.h"
#include "tests/support/TempFolder.h"

namespace {

using controltest::AsText;
using controltest::WaitUntil;
using flash::FlashControl;
using flash::LoadStatusOverlay;
using swf::writer::Actions;
using swf::writer::SwfWriter;

// A Jump back onto itself: one action that runs for ever.
Actions Forever() { return Actions().jump(-5); }

// `frames` frames at 60 per second; frame `at` runs for ever and the frame
// after it stops the film, which it never does once the scripts are stopped.
SwfWriter EndlessFilm(int frames, int at) {
  swf::writer::ShapeBuilder square(3);
  square.fill1(square.addFill(swf::writer::SolidFill({200, 0, 0, 255}))).rectangle(0, 0, 400, 400);
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).frameRate(60).defineShape(1, square).place(1, 1);
  for (int frame = 0; frame < frames; ++frame) {
    if (frame == at) film.tag(swf::DoAction, Forever().body());
    if (frame == at + 1) film.tag(swf::DoAction, Actions().stop().body());
    film.move(1, swf::writer::Translate(100 * frame, 0)).showFrame();
  }
  return film;
}

class StoppedScripts : public ::testing::TestWithParam<int> {
 protected:
  StoppedScripts() {
    movie::Limits limits;
    limits.maxActionsPerRun = 20000;  // a run past this would never end
    control.setMovieLimits(limits);
    control.resize(200, 150);
    control.setLoop(true);
  }
  void load(const SwfWriter& film, const std::string& name = "film.swf") {
    control.setMovie(QString::fromStdString(folder.write(name, AsText(film.bytes()))));
  }

  testsupport::TempFolder folder;
  FlashControl control;
  LoadStatusOverlay* overlay = control.findChild<LoadStatusOverlay*>();
};

TEST_P(StoppedScripts, TheControlSaysSoAndPlaysOnWithoutThem) {
  QSignalSpy stopped(&control, &FlashControl::scriptsStopped);
  load(EndlessFilm(6, GetParam()));
  ASSERT_TRUE(WaitUntil([&] { return stopped.count() > 0; }));
  EXPECT_EQ(stopped.takeFirst().at(0).toString(), QStringLiteral("a script ran too many actions"));
  EXPECT_EQ(control.scriptsStoppedReason(), QStringLiteral("a script ran too many actions"));
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->status(), LoadStatusOverlay::Status::ScriptsStopped);
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_EQ(overlay->text(), LoadStatusOverlay::ScriptsStoppedText(QStringLiteral("a script ran too many actions")));
  // The Stop after the endless frame no longer runs: the film reaches its
  // last frame and goes round again, and the notice stays.
  EXPECT_TRUE(WaitUntil([&] { return control.CurrentFrame() == 5; }));
  EXPECT_TRUE(WaitUntil([&] { return control.CurrentFrame() == 1; }));
  EXPECT_TRUE(control.Playing());
  EXPECT_EQ(overlay->status(), LoadStatusOverlay::Status::ScriptsStopped);
}

// The endless script in the first frame runs while the film is taken in;
// in a later frame it runs from the frame timer.
INSTANTIATE_TEST_SUITE_P(Frames, StoppedScripts, ::testing::Values(0, 2));

TEST_F(StoppedScripts, AnotherFilmTakesTheNoticeAway) {
  const std::string calm = folder.write("calm.swf", AsText(controltest::MovingSquareFilm(3)));
  load(EndlessFilm(3, 0));
  ASSERT_TRUE(WaitUntil([&] { return overlay->status() == LoadStatusOverlay::Status::ScriptsStopped; }));
  control.setMovie(QString::fromStdString(calm));
  EXPECT_TRUE(control.scriptsStoppedReason().isEmpty());
  EXPECT_EQ(overlay->status(), LoadStatusOverlay::Status::None);
  EXPECT_TRUE(overlay->isHidden());
  // A film replaced before its notice was shown leaves no late notice.
  load(EndlessFilm(3, 0));
  control.setMovie(QString::fromStdString(calm));
  // The notice is posted to the event loop: anything posted after it runs
  // after it, so once this has run a late notice would have been shown.
  bool later = false;
  QMetaObject::invokeMethod(&control, [&later] { later = true; }, Qt::QueuedConnection);
  ASSERT_TRUE(WaitUntil([&] { return later; }));
  EXPECT_EQ(overlay->status(), LoadStatusOverlay::Status::None);
}

TEST_F(StoppedScripts, TheNoticeIsDrawnOverTheFilm) {
  control.setMovie(QString::fromStdString(folder.write("calm.swf", AsText(controltest::MovingSquareFilm(1)))));
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  const QImage plain = control.grab().toImage();
  emit control.scriptsStopped(QStringLiteral("a script ran too long"));
  EXPECT_EQ(overlay->text(), QStringLiteral("This film's scripts were stopped: a script ran too long.\n"
                                            "The film goes on without them."));
  EXPECT_NE(control.grab().toImage(), plain);
}

}  // namespace

TEST(ClipLimit, AFilmThatPlacesMoreClipsThanTheLimitIsToldOnce) {
  swf::writer::ShapeBuilder square(3);
  square.fill1(square.addFill(swf::writer::SolidFill({0, 0, 200, 255}))).rectangle(0, 0, 200, 200);
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).frameRate(60).defineShape(1, square);
  for (int depth = 1; depth <= 5; ++depth) film.place(1, depth);
  film.showFrame().showFrame();
  testsupport::TempFolder folder;
  FlashControl control;
  movie::Limits limits;
  limits.maxInstances = 3;
  control.setMovieLimits(limits);
  control.setLoop(true);
  QSignalSpy told(&control, &FlashControl::clipLimitReached);
  control.setMovie(QString::fromStdString(folder.write("many.swf", AsText(film.bytes()))));
  ASSERT_TRUE(WaitUntil([&] { return told.count() > 0; }));
  EXPECT_EQ(told.takeFirst().at(0).toInt(), 3);
  auto* overlay = control.findChild<LoadStatusOverlay*>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->status(), LoadStatusOverlay::Status::ClipLimit);
  EXPECT_EQ(overlay->text(), LoadStatusOverlay::ClipLimitText(3));
  // The film goes round again and again without a second notice.
  EXPECT_TRUE(WaitUntil([&] { return control.CurrentFrame() == 1; }));
  EXPECT_TRUE(WaitUntil([&] { return control.CurrentFrame() == 0; }));
  EXPECT_EQ(told.count(), 0);
  EXPECT_EQ(overlay->status(), LoadStatusOverlay::Status::ClipLimit);
}
