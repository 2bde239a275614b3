// "&Load movie": the open dialog, the caption and the way back on cancel.
#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

#include "flash/control/LoadStatusOverlay.h"

#include "flash/control/FlashControl.h"
#include "player/core/frmPlayer.h"
#include "tests/player/core/CaseName.h"
#include "tests/player/core/PlayerTestFixture.h"

namespace {

// Each test begins with film A loaded and playing after start-up, and film B written beside it but
// not loaded.
class LoadMovieTest : public playertest::PlayerTest {
 protected:
  // Starts with film A (10 frames) playing.
  void SetUp() override {
    filmA = QString::fromStdString(WriteFilm("a.swf", 10));
    filmB = QString::fromStdString(WriteFilm("b.swf", 7));
    ASSERT_NE(Start(filmA), nullptr);
    FinishStartUp();
    // Start-up makes hook calls of its own; clearing them here leaves only the calls the test
    // itself causes.
    hookCalls.clear();
  }
  // Triggers the menu action as a click would; menuItem finds it by object name.
  void LoadMovie() { window()->menuItem("mloadmovie")->trigger(); }

  QString filmA, filmB;
};

TEST_F(LoadMovieTest, ChosenFileLoadsPlaysAndNamesTheCaption) {
  // openFileAnswers gives one answer per open dialog; here the first dialog answers with film B's
  // path.
  desktop->openFileAnswers = {filmB};
  LoadMovie();
  EXPECT_EQ(desktop->openDialogTitles, QStringList{"Open movie..."});
  EXPECT_EQ(control()->Movie(), filmB);
  EXPECT_EQ(window()->windowTitle(), "Plyvanto (" + filmB + ")");
  EXPECT_TRUE(control()->Playing());
  EXPECT_EQ(control()->TotalFrames(), 7);
  // Loading sets the frame slider's upper end to the new film's frame count, 7 for film B, and
  // makes no other hook call.
  EXPECT_EQ(hookCalls, std::vector<std::string>{"slider:7"});
  EXPECT_TRUE(desktop->messages.isEmpty());
}

struct CancelCase {
  const char* label;
  bool playing;
};

// Each test below runs once per row of kCancelCases, with film A playing or stopped before the
// cancel.
class CancelBeforeChoice : public LoadMovieTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelBeforeChoice, BringsBackFilmFrameAndPlayState) {
  // Frame 4 and the play state move away from the start-up ones, so a reload from the start would
  // show.
  control()->GotoFrame(4);
  if (GetParam().playing) control()->Play();
  const QString caption = window()->windowTitle();
  desktop->openFileAnswers = {std::nullopt};  // cancel: the dialog returns "*.swf"

  LoadMovie();

  EXPECT_EQ(control()->Movie(), filmA);
  EXPECT_EQ(control()->FrameNum(), 4);
  EXPECT_EQ(control()->Playing(), GetParam().playing);
  EXPECT_EQ(window()->windowTitle(), caption);
  EXPECT_TRUE(desktop->messages.isEmpty());
  EXPECT_TRUE(hookCalls.empty());
}

const CancelCase kCancelCases[] = {{"WasPlaying", true}, {"WasStopped", false}};

INSTANTIATE_TEST_SUITE_P(LoadMovie, CancelBeforeChoice, ::testing::ValuesIn(kCancelCases),
                         playertest::CaseLabel());

// The spy is made after the play state is set, so only a load caused by the cancelled dialog is
// counted.
TEST_P(CancelBeforeChoice, LoadsNothingAgain) {
  if (GetParam().playing) control()->Play();
  QSignalSpy loads(control(), &flash::FlashControl::movieLoaded);
  desktop->openFileAnswers = {std::nullopt};
  LoadMovie();
  EXPECT_EQ(loads.count(), 0);
}

// After film B was chosen, the cancelled dialog comes back with film B's own name; that film is
// already shown, so it is not reloaded and frame 5 and play go on.
TEST_F(LoadMovieTest, CancelWithTheChosenFilmStillShownLoadsNothingAgain) {
  desktop->openFileAnswers = {filmB};
  LoadMovie();
  control()->GotoFrame(5);
  control()->Play();
  QSignalSpy loads(control(), &flash::FlashControl::movieLoaded);
  desktop->openFileAnswers = {std::nullopt};  // returns filmB, the film shown

  LoadMovie();

  EXPECT_EQ(loads.count(), 0);
  EXPECT_EQ(control()->Movie(), filmB);
  EXPECT_EQ(control()->CurrentFrame(), 5);
  EXPECT_TRUE(control()->Playing());
}

// Film A is set directly, so the film shown no longer matches the last choice; the cancelled
// dialog's name then differs, and film B loads afresh at frame 0, playing.
TEST_F(LoadMovieTest, CancelAfterAChoiceLoadsThatFileAgainFromItsStart) {
  desktop->openFileAnswers = {filmB};
  LoadMovie();
  control()->setMovie(filmA);  // another film came in some other way
  control()->GotoFrame(5);
  desktop->openFileAnswers = {std::nullopt};

  LoadMovie();

  EXPECT_EQ(control()->Movie(), filmB);
  EXPECT_EQ(window()->windowTitle(), "Plyvanto (" + filmB + ")");
  EXPECT_EQ(control()->CurrentFrame(), 0);
  EXPECT_TRUE(control()->Playing());
}

TEST_F(LoadMovieTest, MissingFileGivesItsMessageAndThePreviousFilmPlaysOn) {
  // Although the film is stopped here, the failed load leaves film A playing at the frame it had.
  control()->GotoFrame(3);  // stopped before the command
  const QString missing = QString::fromStdString(folder.file("nothing.swf"));
  desktop->openFileAnswers = {missing};

  LoadMovie();

  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->messages[0].text, "File not found: " + missing + "!");
  EXPECT_EQ(desktop->messages[0].icon, platform::MessageIcon::Exclamation);
  EXPECT_EQ(desktop->messages[0].title, QString("Plyvanto"));
  EXPECT_EQ(control()->Movie(), filmA);
  EXPECT_EQ(control()->CurrentFrame(), 3);
  EXPECT_TRUE(control()->Playing());
  EXPECT_EQ(window()->windowTitle(), "Plyvanto (" + filmA + ")");
}

TEST_F(LoadMovieTest, NameWithBlankAtItsEndPassesAndIsKept) {
  // The trailing blank is not trimmed: the load still finds film B's file, and both Movie and the
  // caption keep the blank.
  desktop->openFileAnswers = {filmB + " "};
  LoadMovie();
  EXPECT_EQ(control()->Movie(), filmB + " ");
  EXPECT_EQ(window()->windowTitle(), "Plyvanto (" + filmB + " )");
  EXPECT_TRUE(desktop->messages.isEmpty());
  EXPECT_EQ(control()->TotalFrames(), 7);
}

TEST_F(LoadMovieTest, NameInOtherLetterCaseLoadsTheFilm) {
  // Only b.swf exists on disk, so the film loads through a lookup that ignores letter case, and
  // Movie keeps the upper-case name.
  const QString upper = QString::fromStdString(folder.file("B.SWF"));
  desktop->openFileAnswers = {upper};
  LoadMovie();
  EXPECT_EQ(control()->Movie(), upper);
  EXPECT_EQ(control()->TotalFrames(), 7);
  EXPECT_TRUE(desktop->messages.isEmpty());
}

// A film dragged onto the window plays as if chosen in the open dialog.
class DropTest : public LoadMovieTest {
 protected:
  // Drags `data` over the middle of the window and drops it there; whether
  // the window took the drag.
  bool DragAndDrop(QMimeData& data) {
    // The drag enters and drops at the same point, the middle of the window.
    const QPoint middle = window()->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window(), &enter);
    // The drop is sent only after the enter event was accepted, as a real drag would; a refused
    // enter returns false without any drop.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window(), &drop);
    return drop.isAccepted();
  }
};

TEST_F(DropTest, AFilmFileDroppedPlaysAndNamesTheCaption) {
  // The window must announce that it takes drops before the drag is sent.
  EXPECT_TRUE(window()->acceptDrops());
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(filmB)});
  ASSERT_TRUE(DragAndDrop(data));
  EXPECT_EQ(control()->Movie(), filmB);
  EXPECT_EQ(window()->windowTitle(), "Plyvanto (" + filmB + ")");
  EXPECT_EQ(control()->TotalFrames(), 7);
  EXPECT_TRUE(control()->Playing());
  EXPECT_EQ(hookCalls, std::vector<std::string>{"slider:7"});
}

TEST_F(DropTest, AMissingFileDroppedSaysSoAndTheFilmPlaysOn) {
  const QString missing = QString::fromStdString(folder.file("gone.swf"));
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(missing)});
  DragAndDrop(data);
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->messages[0].text, "File not found: " + missing + "!");
  EXPECT_EQ(control()->Movie(), filmA);
}

TEST_F(DropTest, OtherDataIsRefused) {
  QMimeData data;
  // Plain text carries no file URL, so the drag is refused and film A stays.
  data.setText(QStringLiteral("just words"));
  EXPECT_FALSE(DragAndDrop(data));
  EXPECT_EQ(control()->Movie(), filmA);
}

TEST_F(DropTest, NothingIsTakenWhileADialogDisablesTheWindow) {
  // A disabled window stands for one held by a modal dialog; the drag is refused then.
  window()->setEnabled(false);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(filmB)});
  EXPECT_FALSE(DragAndDrop(data));
  EXPECT_EQ(control()->Movie(), filmA);
}

// A player that never had a film: cancelling the dialog shows nothing new.
class LoadMovieWithoutFilmTest : public playertest::PlayerTest {};

// Started without a film, Movie holds whatever start-up leaves; the cancel must neither emit
// loadFailed nor change it, and the load overlay stays at None.
TEST_F(LoadMovieWithoutFilmTest, CancelShowsNoFailure) {
  ASSERT_NE(Start(), nullptr);
  FinishStartUp();
  const QString movieBefore = control()->Movie();
  QSignalSpy failures(control(), &flash::FlashControl::loadFailed);
  desktop->openFileAnswers = {std::nullopt};

  window()->menuItem("mloadmovie")->trigger();

  EXPECT_EQ(failures.count(), 0);
  EXPECT_EQ(control()->Movie(), movieBefore);
  auto* overlay = control()->findChild<flash::LoadStatusOverlay*>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->status(), flash::LoadStatusOverlay::Status::None);
  EXPECT_TRUE(desktop->messages.isEmpty());
}

}  // namespace
