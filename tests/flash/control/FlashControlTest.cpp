// The control's operations with and without a film, frames from 0, requests out
// of range, the timer that runs only while playing, the context menu and the
// picture it shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <climits>

#include "flash/control/FlashControl.h"
#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "platform/RecordingDesktop.h"
#include "tests/flash/control/ControlFilms.h"
#include "tests/support/TempFolder.h"

namespace {

using controltest::AsText;
using controltest::MovingSquareFilm;
using controltest::WaitUntil;
using flash::FlashControl;

// Finds the control's frame timer by its object name; the tests dereference the result without
// checking it.
QTimer* FrameTimer(FlashControl& control) { return control.findChild<QTimer*>(QStringLiteral("FrameTimer")); }

// Turns every / into \, giving the Windows form of a path the test wrote.
QString WithBackslashes(const std::string& path) { return QString::fromStdString(path).replace('/', '\\'); }

// load writes the film as film.swf and keeps its path, so a test can read the same file with the
// film reader.
class ControlWithFilm : public ::testing::Test {
 protected:
  void load(const std::vector<uint8_t>& film) {
    path = folder.write("film.swf", AsText(film));
    control.setMovie(QString::fromStdString(path));
  }
  testsupport::TempFolder folder;
  std::string path;
  FlashControl control;
};

// These are the values a new control reports before any film is set.
TEST(FlashControl, StartsAsTheControlIsCreated) {
  FlashControl control;
  EXPECT_EQ(control.Movie(), QStringLiteral("C:\\windows\\desktop\\flash.swf"));
  EXPECT_FALSE(control.Playing());
  EXPECT_FALSE(control.Loop());
  EXPECT_EQ(control.Quality(), 1);
  EXPECT_EQ(control.Quality2(), QStringLiteral("High"));
  EXPECT_TRUE(control.Menu());
  EXPECT_EQ(control.WMode(), QStringLiteral("Window"));
  EXPECT_EQ(control.ScaleMode(), 0);
  EXPECT_EQ(control.BackgroundColor(), -1);
  EXPECT_EQ(control.FlashVersion(), 0x80000);
}

// Each call is made with only a missing file behind the control. None of them may start the timer
// or invent frames, and setPlaying(true) leaves Playing false.
TEST(FlashControl, EveryCallWorksWithoutAFilm) {
  FlashControl control;
  control.setMovie(QStringLiteral("/no/such/folder/film.swf"));
  control.Play();
  EXPECT_FALSE(control.Playing());
  control.GotoFrame(5);
  control.setFrameNum(-3);
  control.Rewind();
  control.Zoom(50);
  control.Zoom(0);
  control.StopPlay();
  control.Stop();
  control.setPlaying(true);
  EXPECT_EQ(control.CurrentFrame(), 0);
  EXPECT_EQ(control.FrameNum(), 0);
  EXPECT_EQ(control.TotalFrames(), 0);
  EXPECT_FALSE(control.Playing());
  EXPECT_FALSE(FrameTimer(control)->isActive());
  // The text given to setMovie is kept even though nothing was loaded.
  EXPECT_EQ(control.Movie(), QStringLiteral("/no/such/folder/film.swf"));
}

TEST(FlashControl, AnUnreadableFilmReportsNoFramesAndShowsTheBackground) {
  testsupport::TempFolder folder;
  const std::string path = folder.write("broken.swf", "this is not a film at all");
  FlashControl control;
  control.resize(80, 60);
  control.setBackgroundColor(0x0000FF);  // red, in the 0x00BBGGRR form
  QSignalSpy loaded(&control, &FlashControl::movieLoaded);
  QSignalSpy failed(&control, &FlashControl::loadFailed);
  // A local file is read inside setMovie, so the counts are checked straight after without
  // waiting.
  control.setMovie(QString::fromStdString(path));
  EXPECT_EQ(control.TotalFrames(), 0);
  EXPECT_FALSE(control.Playing());
  ASSERT_EQ(loaded.count(), 1);
  EXPECT_EQ(loaded.at(0).at(0).toInt(), 0);
  EXPECT_EQ(failed.count(), 1);
  // (A corner: the middle may carry a note about the failure.)
  EXPECT_EQ(control.grab().toImage().pixelColor(1, 1), QColor(255, 0, 0));
}

TEST(FlashControl, AddressesOfOtherSchemesAreNotFetched) {
  FlashControl control;
  QSignalSpy failed(&control, &FlashControl::loadFailed);
  // An ftp address fails inside setMovie itself, so loadFailed has fired before the next line.
  control.setMovie(QStringLiteral("ftp://127.0.0.1/film.swf"));
  EXPECT_EQ(failed.count(), 1);
  EXPECT_EQ(control.TotalFrames(), 0);
  EXPECT_FALSE(control.Playing());
}

TEST_F(ControlWithFilm, MovieReadsBackTheTextAndStartsPlaying) {
  QSignalSpy loaded(&control, &FlashControl::movieLoaded);
  const QString text = WithBackslashes(folder.write("films/a.swf", AsText(MovingSquareFilm(4))));
  // A backslashed path written by the test must read back unchanged and still load.
  control.setMovie(text);
  EXPECT_EQ(control.Movie(), text);
  EXPECT_EQ(control.TotalFrames(), 4);
  EXPECT_EQ(control.CurrentFrame(), 0);
  EXPECT_TRUE(control.Playing());
  EXPECT_TRUE(FrameTimer(control)->isActive());
  EXPECT_EQ(FrameTimer(control)->interval(), 17);  // 60 frames a second
  ASSERT_EQ(loaded.count(), 1);
  EXPECT_EQ(loaded.at(0).at(0).toInt(), 4);
}

TEST_F(ControlWithFilm, ADriveLetterNamesTheRootFolder) {
  const std::string film = folder.write("b.swf", AsText(MovingSquareFilm(2)));
  // "C:" before the backslashed absolute path stands for the root folder, so C:\dir\b.swf opens
  // /dir/b.swf.
  control.setMovie(QStringLiteral("C:") + WithBackslashes(film));
  EXPECT_EQ(control.TotalFrames(), 2);
}

TEST_F(ControlWithFilm, GotoFrameGoesThereAndStops) {
  load(MovingSquareFilm(5));
  QSignalSpy changed(&control, &FlashControl::frameChanged);
  control.GotoFrame(3);
  EXPECT_EQ(control.CurrentFrame(), 3);
  EXPECT_EQ(control.FrameNum(), 3);
  EXPECT_FALSE(control.Playing());
  EXPECT_FALSE(FrameTimer(control)->isActive());
  control.setFrameNum(1);
  EXPECT_EQ(control.CurrentFrame(), 1);
  control.Rewind();
  EXPECT_EQ(control.CurrentFrame(), 0);
  // GotoFrame, setFrameNum and Rewind each emit frameChanged once, three in all, and the first
  // carries 3.
  ASSERT_EQ(changed.count(), 3);
  EXPECT_EQ(changed.at(0).at(0).toInt(), 3);
}

// A request to GotoFrame, and the frame it must land on.
struct FrameRequest {
  const char* name;
  int request;  // TotalFrames stands for itself when kTotal
  int expected;
};
// This marks "use TotalFrames()". It sits one above INT_MIN so that INT_MIN can still be a request
// of its own.
constexpr int kTotal = INT_MIN + 1;

class OutOfRangeFrames : public ::testing::TestWithParam<FrameRequest> {};

// The film has 5 frames: 0 to 4.
TEST_P(OutOfRangeFrames, AreBroughtIntoRange) {
  testsupport::TempFolder folder;
  FlashControl control;
  control.setMovie(QString::fromStdString(folder.write("f.swf", AsText(MovingSquareFilm(5)))));
  // Starting on frame 2 means a request that changed nothing would show 2, and could not pass as 0
  // or 4.
  control.GotoFrame(2);
  const FrameRequest& request = GetParam();
  // With kTotal the request is TotalFrames(), which is 5, one past the last frame 4.
  control.GotoFrame(request.request == kTotal ? control.TotalFrames() : request.request);
  EXPECT_EQ(control.CurrentFrame(), request.expected);
  EXPECT_FALSE(control.Playing());
}

// Requests below 0 land on 0 and requests past 4 land on 4, INT_MIN and INT_MAX included.
const FrameRequest kFrameRequests[] = {
    {"minus_one", -1, 0},        {"lowest_int", INT_MIN, 0}, {"first", 0, 0},         {"last", 4, 4},
    {"total_frames", kTotal, 4}, {"past_end", 1000, 4},      {"highest_int", INT_MAX, 4},
};
INSTANTIATE_TEST_SUITE_P(Control, OutOfRangeFrames, ::testing::ValuesIn(kFrameRequests),
                         [](const ::testing::TestParamInfo<FrameRequest>& param) { return param.param.name; });

// Without loop, playback ends on the last frame, index 2, but the timer keeps running for the
// clips.
TEST_F(ControlWithFilm, WithoutLoopTheFilmStopsAtItsLastFrame) {
  load(MovingSquareFilm(3));
  ASSERT_TRUE(WaitUntil([&] { return !control.Playing(); }));
  EXPECT_EQ(control.CurrentFrame(), 2);
  EXPECT_TRUE(FrameTimer(control)->isActive());  // its clips play on
}

TEST_F(ControlWithFilm, WithLoopTheFilmStartsOverAfterItsLastFrame) {
  control.setLoop(true);
  QSignalSpy changed(&control, &FlashControl::frameChanged);
  load(MovingSquareFilm(3));
  // Four changes are enough to see the wrap from the last frame 2 back to 0.
  ASSERT_TRUE(WaitUntil([&] { return changed.count() >= 4; }));
  QList<int> frames;
  for (const auto& arguments : changed) frames << arguments.at(0).toInt();
  EXPECT_EQ(frames.mid(0, 4), (QList<int>{0, 1, 2, 0}));  // the first is the film's arrival
  EXPECT_TRUE(control.Playing());
}

// Stop, StopPlay and setPlaying(false) each stop the timer, while Play and setPlaying(true) start
// playing again.
TEST_F(ControlWithFilm, StopAndStopPlayHaltTheTimer) {
  load(MovingSquareFilm(3));
  control.Stop();
  EXPECT_FALSE(control.Playing());
  EXPECT_FALSE(FrameTimer(control)->isActive());
  control.Play();
  EXPECT_TRUE(FrameTimer(control)->isActive());
  control.StopPlay();
  EXPECT_FALSE(FrameTimer(control)->isActive());
  control.setPlaying(true);
  EXPECT_TRUE(control.Playing());
  control.setPlaying(false);
  EXPECT_FALSE(FrameTimer(control)->isActive());
}

// Play on the last frame of a film that does not loop starts again from frame 0.
TEST_F(ControlWithFilm, PlayAfterTheEndStartsOver) {
  load(MovingSquareFilm(3));
  control.GotoFrame(2);
  control.Play();
  EXPECT_EQ(control.CurrentFrame(), 0);
  EXPECT_TRUE(control.Playing());
}

// One quality setting: it is set by name when text is not null and by number otherwise.
// expectedNumber and expectedName are what the control must then report.
struct QualityCase {
  const char* name;
  int number;        // -1: set by name
  const char* text;  // the name to set, or nullptr
  int expectedNumber;
  const char* expectedName;
};

class QualitySettings : public ::testing::TestWithParam<QualityCase> {};

TEST_P(QualitySettings, NumberAndNameAgree) {
  FlashControl control;
  const QualityCase& quality = GetParam();
  if (quality.text != nullptr) {
    control.setQuality2(QString::fromLatin1(quality.text));
  } else {
    control.setQuality(quality.number);
  }
  EXPECT_EQ(control.Quality(), quality.expectedNumber);
  EXPECT_EQ(control.Quality2(), QString::fromLatin1(quality.expectedName));
}

// Numbers 0, 1, 4 and 5 keep their names, and any other number falls back to 1, High. Names match
// in any case, so autolow gives 2 and AutoLow, and an unknown name also gives 1, High.
const QualityCase kQualities[] = {
    {"number_low", 0, nullptr, 0, "Low"},          {"number_high", 1, nullptr, 1, "High"},
    {"number_medium", 4, nullptr, 4, "Medium"},    {"number_best", 5, nullptr, 5, "Best"},
    {"number_unknown", 9, nullptr, 1, "High"},     {"number_negative", -1, nullptr, 1, "High"},
    {"name_low", -1, "Low", 0, "Low"},             {"name_autohigh", -1, "AutoHigh", 3, "AutoHigh"},
    {"name_any_case", -1, "autolow", 2, "AutoLow"}, {"name_unknown", -1, "Ultra", 1, "High"},
};
INSTANTIATE_TEST_SUITE_P(Control, QualitySettings, ::testing::ValuesIn(kQualities),
                         [](const ::testing::TestParamInfo<QualityCase>& param) { return param.param.name; });

// A value outside 0 to 3 is ignored and the last valid mode stays, so 3 survives both 7 and -1.
TEST(FlashControl, KeepsScaleModesZeroToThreeOnly) {
  FlashControl control;
  control.setScaleMode(3);
  EXPECT_EQ(control.ScaleMode(), 3);
  control.setScaleMode(7);
  EXPECT_EQ(control.ScaleMode(), 3);
  control.setScaleMode(-1);
  EXPECT_EQ(control.ScaleMode(), 3);
  control.setScaleMode(2);
  EXPECT_EQ(control.ScaleMode(), 2);
}

TEST(FlashControl, KeepsMenuWModeAndBackgroundAsSet) {
  FlashControl control;
  control.setMenu(false);
  // An empty WMode is kept as empty.
  control.setWMode(QString());
  control.setBackgroundColor(0xFFFFFF);
  EXPECT_FALSE(control.Menu());
  EXPECT_EQ(control.WMode(), QString());
  EXPECT_EQ(control.BackgroundColor(), 0xFFFFFF);
}

// Lists the entries by object name, skipping separators; an entry that opens a submenu is listed
// by that submenu's name.
QStringList ActionNames(QMenu& menu) {
  QStringList names;
  for (QAction* action : menu.actions()) {
    if (!action->isSeparator()) names << (action->menu() ? action->menu()->objectName() : action->objectName());
  }
  return names;
}

TEST(FlashControl, ContextMenuOffersTheFilmCommandsWhileMenuIsOn) {
  FlashControl control;
  std::unique_ptr<QMenu> menu(control.createContextMenu());
  EXPECT_EQ(ActionNames(*menu), (QStringList{"ZoomIn", "ZoomOut", "ShowAll", "Quality", "Play", "Loop", "Rewind",
                                             "Forward", "Back", "Mute", "Volume", "About"}));
  // With the menu turned off, only Mute, Volume and About remain.
  control.setMenu(false);
  std::unique_ptr<QMenu> small(control.createContextMenu());
  EXPECT_EQ(ActionNames(*small), (QStringList{"Mute", "Volume", "About"}));
}

TEST_F(ControlWithFilm, ContextMenuCommandsDriveTheFilm) {
  load(MovingSquareFilm(5));
  // The film is stopped first so the frame timer cannot move it between the commands.
  control.Stop();
  std::unique_ptr<QMenu> menu(control.createContextMenu());
  // findChild searches descendants at every depth, so QualityLow is found even if it sits in a
  // submenu.
  menu->findChild<QAction*>(QStringLiteral("Forward"))->trigger();
  menu->findChild<QAction*>(QStringLiteral("Forward"))->trigger();
  // Two Forward steps from frame 0 land on 2, and Back then gives 1.
  EXPECT_EQ(control.CurrentFrame(), 2);
  menu->findChild<QAction*>(QStringLiteral("Back"))->trigger();
  EXPECT_EQ(control.CurrentFrame(), 1);
  menu->findChild<QAction*>(QStringLiteral("Loop"))->trigger();
  EXPECT_TRUE(control.Loop());
  menu->findChild<QAction*>(QStringLiteral("QualityLow"))->trigger();
  EXPECT_EQ(control.Quality2(), QStringLiteral("Low"));
  menu->findChild<QAction*>(QStringLiteral("Play"))->trigger();
  EXPECT_TRUE(control.Playing());
  menu->findChild<QAction*>(QStringLiteral("Rewind"))->trigger();
  // Rewind returns to frame 0 and stops, so Playing turns false after the earlier Play.
  EXPECT_EQ(control.CurrentFrame(), 0);
  EXPECT_FALSE(control.Playing());
}

TEST(FlashControl, AboutNamesTheEngineAndWhenActionScript3IsNotPlayed) {
  // The recording desktop keeps the message that About shows, so its text can be read back.
  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  swf::writer::SwfWriter as3;
  // This two-frame film is written with fileAttributes(true); the control shows it but does not
  // play it.
  as3.fileAttributes(true).showFrame().showFrame();
  FlashControl control;
  control.setMovie(QString::fromStdString(folder.write("as3.swf", AsText(as3.bytes()))));
  EXPECT_FALSE(control.Playing());  // only the first frame is shown
  control.Play();
  EXPECT_FALSE(control.Playing());
  std::unique_ptr<QMenu> menu(control.createContextMenu());
  menu->findChild<QAction*>(QStringLiteral("About"))->trigger();
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_TRUE(desktop->messages[0].text.contains(QStringLiteral("8.0")));
  EXPECT_TRUE(desktop->messages[0].text.contains(QStringLiteral("ActionScript 3")));
}

// The control shows exactly what the renderer draws for the same view: its
// scale mode and compounded zooms included.
TEST_F(ControlWithFilm, ShowsTheFrameForItsView) {
  load(MovingSquareFilm(3));
  control.GotoFrame(2);
  control.resize(300, 120);
  // Scale mode 2 must match the renderer's ExactFit below.
  control.setScaleMode(2);
  control.Zoom(50);
  // Zoom(50) and then Zoom(80) compound, and the view below applies the same two calls in the same
  // order.
  control.Zoom(80);
  const QImage shown = control.grab().toImage().convertToFormat(QImage::Format_RGB32);

  // This is the same file the control loaded, read again and moved to the same frame.
  auto film = swf::ReadFilmFile(path).film;
  movie::Movie player(film);
  player.gotoFrame(2);
  flash::render::ViewSettings view;
  view.size = QSize(300, 120);
  view.scaleMode = flash::render::ScaleMode::ExactFit;
  view.zoom.zoom(50);
  view.zoom.zoom(80);
  flash::render::FrameRenderer renderer;
  EXPECT_EQ(shown, renderer.renderImage(player, view).convertToFormat(QImage::Format_RGB32));
  // Zoom(0) goes to both sides, so whatever it does, the two pictures must still agree.
  control.Zoom(0);
  view.zoom.zoom(0);
  EXPECT_EQ(control.grab().toImage().convertToFormat(QImage::Format_RGB32),
            renderer.renderImage(player, view).convertToFormat(QImage::Format_RGB32));
}

// Records the region of each paint event.
class PaintRegions : public QObject {
 public:
  QList<QRegion> regions;
  bool eventFilter(QObject*, QEvent* event) override {
    // The filter only records, and returning false lets every paint reach the control.
    if (event->type() == QEvent::Paint) regions << static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

TEST_F(ControlWithFilm, RepaintsOnlyWhatChanged) {
  load(MovingSquareFilm(3));
  control.Stop();
  control.resize(400, 300);
  control.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  PaintRegions paints;
  control.installEventFilter(&paints);
  control.GotoFrame(1);  // shown at twice its size, the square (40 pixels) moves 20 pixels
  ASSERT_TRUE(WaitUntil([&] { return !paints.regions.isEmpty(); }));
  const QRect changed = paints.regions.first().boundingRect();
  // The painted box must be under a twentieth of the widget, 6000 of its 120000 pixels. The old
  // and new squares together need only 60 by 40, which is 2400.
  EXPECT_LT(changed.width() * changed.height(), 400 * 300 / 20);
  EXPECT_TRUE(changed.contains(QRect(20, 0, 40, 40)));  // where the square is now
  EXPECT_TRUE(changed.contains(QRect(0, 0, 40, 40)));   // and where it was

  paints.regions.clear();
  control.GotoFrame(1);  // no change: nothing to paint
  // Repaint requests are joined until the next paint: a pixel asked for now
  // comes alone only if the frame asked for nothing.
  control.update(QRect(0, 0, 1, 1));
  ASSERT_TRUE(WaitUntil([&] { return !paints.regions.isEmpty(); }));
  // Only the one pixel asked for is painted, so GotoFrame to the frame already shown requested
  // nothing.
  EXPECT_EQ(paints.regions.first().boundingRect(), QRect(0, 0, 1, 1));
}

}  // namespace
