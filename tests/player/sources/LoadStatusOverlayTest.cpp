// The film area's note while a film downloads, and its message when loading fails.
#include <gtest/gtest.h>

#include <QTest>

#include "flash/control/FlashControl.h"
#include "flash/control/LoadStatusOverlay.h"
#include "tests/player/sources/TestFilms.h"
#include "flash/swf/writer/SwfWriter.h"
#include "tests/support/WaitUntil.h"

namespace {

using flash::LoadStatusOverlay;
using Status = LoadStatusOverlay::Status;

// One progress report and the note expected for it. A total of -1 or 0 counts as unknown.
struct ProgressCase {
  const char* name;
  qint64 received;
  qint64 total;
  const char* expected;
};

class ProgressText : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressText, SaysHowFarTheDownloadIs) {
  EXPECT_EQ(LoadStatusOverlay::ProgressText(GetParam().received, GetParam().total),
            QString::fromUtf8(GetParam().expected));
}

// Percentages are truncated, so 999 of 1000 gives 99%, and capped, so 1500 of 1000 gives 100%.
// 3000000000 bytes overflows a 32-bit int, yet 3000000000 of 6000000000 still gives 50%. Without a
// total the note counts bytes, and 2048 is shown as 2.00 KiB.
const ProgressCase kProgressCases[] = {
    {"Nothing", 0, 1000, "Loading… 0%"},
    {"Part", 400, 1000, "Loading… 40%"},
    {"RoundsDown", 999, 1000, "Loading… 99%"},
    {"MoreThanAnnounced", 1500, 1000, "Loading… 100%"},
    {"LargeFilm", 3'000'000'000LL, 6'000'000'000LL, "Loading… 50%"},
    {"UnknownTotalBytes", 512, -1, "Loading… 512 bytes"},
    {"UnknownTotalKilobytes", 2048, -1, "Loading… 2.00 KiB"},
    {"ZeroTotalIsUnknown", 0, 0, "Loading… 0 bytes"},
};

INSTANTIATE_TEST_SUITE_P(Texts, ProgressText, ::testing::ValuesIn(kProgressCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FailureText, NamesTheReasonOrSaysTheFilmCouldNotBeRead) {
  // A reason follows the fixed heading on a second line. A reason made only of blanks is replaced
  // by a general one.
  EXPECT_EQ(LoadStatusOverlay::FailureText(QStringLiteral("Host not found: example.org")),
            QStringLiteral("This film could not be played.\nHost not found: example.org"));
  EXPECT_EQ(LoadStatusOverlay::FailureText(QStringLiteral("  ")),
            QStringLiteral("This film could not be played.\nThe film could not be read."));
}

class LoadStatusOverlayTest : public ::testing::Test {
 protected:
  LoadStatusOverlayTest() { control.resize(300, 200); }

  testsupport::TempFolder folder;
  // Declared before `overlay`, so the control exists when the overlay's initializer searches its
  // children.
  flash::FlashControl control;
  // Every control has one.
  LoadStatusOverlay* overlay = control.findChild<LoadStatusOverlay*>();
};

TEST_F(LoadStatusOverlayTest, ShowsNothingAtFirst) {
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->status(), Status::None);
  EXPECT_TRUE(overlay->isHidden());
  EXPECT_TRUE(overlay->text().isEmpty());
}

TEST_F(LoadStatusOverlayTest, CoversTheControlAndFollowsItsSize) {
  control.show();
  // After show the overlay fills the control, and a resize of the control is passed on to it.
  EXPECT_EQ(overlay->geometry(), control.rect());
  control.resize(640, 480);
  EXPECT_EQ(overlay->geometry(), QRect(0, 0, 640, 480));
}

TEST_F(LoadStatusOverlayTest, LetsTheMouseThroughToTheFilm) {
  // Neither clicks nor focus stop at the overlay, so the film under it still gets them.
  EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(overlay->focusPolicy(), Qt::NoFocus);
}

TEST_F(LoadStatusOverlayTest, ProgressShowsANoteUntilEverythingHasArrived) {
  // The control's signal is emitted directly, with no download, to drive the overlay: 400 of 1000
  // reads 40%.
  emit control.loadProgress(400, 1000);
  EXPECT_EQ(overlay->status(), Status::Loading);
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_EQ(overlay->text(), QStringLiteral("Loading… 40%"));
  // Once all bytes are in, the note is hidden and the status returns to None.
  emit control.loadProgress(1000, 1000);
  EXPECT_EQ(overlay->status(), Status::None);
  EXPECT_TRUE(overlay->isHidden());
}

TEST_F(LoadStatusOverlayTest, FailureReplacesTheProgressNote) {
  // An unknown total of -1 still shows Loading until the failure replaces it.
  emit control.loadProgress(10, -1);
  emit control.loadFailed(QStringLiteral("The connection was closed before the film was complete"));
  EXPECT_EQ(overlay->status(), Status::Failed);
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_TRUE(overlay->text().contains(QStringLiteral("The connection was closed")));
}

TEST_F(LoadStatusOverlayTest, AnotherFilmTakesTheMessageAway) {
  emit control.loadFailed(QStringLiteral("Not a Flash film"));
  ASSERT_EQ(overlay->status(), Status::Failed);
  // Setting a local film clears the Failed message. The wait covers the clear arriving after
  // setMovie returns.
  control.setMovie(QString::fromStdString(testsupport::WriteGrowingFilm(folder, "other.swf", 3)));
  EXPECT_TRUE(testsupport::WaitUntil([&] { return overlay->status() == Status::None; }));
  EXPECT_TRUE(overlay->isHidden());
}

TEST_F(LoadStatusOverlayTest, AFilmWithActionScript3SaysItIsNotPlayedUntilAnotherComes) {
  swf::writer::SwfWriter as3;
  // File attributes set with true, plus two frames, make a film that the overlay reports as
  // ActionScript3.
  as3.fileAttributes(true).showFrame().showFrame();
  control.setMovie(QString::fromStdString(folder.write("as3.swf", as3.text())));
  EXPECT_EQ(overlay->status(), Status::ActionScript3);
  EXPECT_FALSE(overlay->isHidden());
  EXPECT_TRUE(overlay->text().startsWith(
      QStringLiteral("This film uses ActionScript 3, which this player does not play.")));

  control.setMovie(QString::fromStdString(testsupport::WriteGrowingFilm(folder, "other.swf", 3)));
  EXPECT_TRUE(testsupport::WaitUntil([&] { return overlay->status() == Status::None; }));
}

TEST_F(LoadStatusOverlayTest, AMissingFileIsAFailureToo) {
  // A file that does not exist fails at once, without a wait.
  control.setMovie(QString::fromStdString(folder.file("missing.swf")));
  EXPECT_EQ(overlay->status(), Status::Failed);
}

TEST_F(LoadStatusOverlayTest, AnotherFilmTakesAStalledProgressNoteAway) {
  // A download note that never completes is also cleared by the next film.
  emit control.loadProgress(10, 1000);
  control.setMovie(QString::fromStdString(testsupport::WriteGrowingFilm(folder, "other.swf", 3)));
  EXPECT_TRUE(testsupport::WaitUntil([&] { return overlay->status() == Status::None; }));
}

TEST_F(LoadStatusOverlayTest, BothKindsOfNoteAreDrawnOverTheFilmArea) {
  control.show();
  // The window must be exposed before grab gives painted pixels. After that, each state must
  // differ from the plain film and from the other state.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  const QImage plain = control.grab().toImage();
  emit control.loadProgress(1, 4);
  const QImage loading = control.grab().toImage();
  emit control.loadFailed(QStringLiteral("Not a Flash film"));
  const QImage failed = control.grab().toImage();
  EXPECT_NE(loading, plain);
  EXPECT_NE(failed, plain);
  EXPECT_NE(failed, loading);
}

}  // namespace
