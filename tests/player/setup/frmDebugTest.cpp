// The debug console as a window: Enter runs the command, the line is emptied
// and keeps the focus, and the commands that end the program stop there.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/RecordingDesktop.h"
#include "player/setup/frmDebug.h"

namespace {

// Builds the console on its own with only showSetup wired, counted in setupShown. Messages and end
// requests go to the recording desktop.
class DebugConsoleTest : public testing::Test {
 protected:
  DebugConsoleTest() {
    player::DebugTargets targets;
    targets.showSetup = [this] { ++setupShown; };
    console = std::make_unique<player::frmDebug>(std::move(targets));
    console->show();
    console->activateWindow();
    // Key clicks need an active window, so the fixture waits for activation before any test types.
    EXPECT_TRUE(QTest::qWaitForWindowActive(console.get()));
    line = console->findChild<QLineEdit*>("TXTDEBUG");
  }

  void Type(const QString& text) {
    line->setFocus();
    QTest::keyClicks(line, text);
    // Return presses the default OK button, which runs the line.
    QTest::keyClick(line, Qt::Key_Return);
  }

  // The desktop is declared before the console, so the console is destroyed first and never
  // outlives the recording desktop it reports to.
  platform::ScopedRecordingDesktop desktop;
  std::unique_ptr<player::frmDebug> console;
  QLineEdit* line = nullptr;
  int setupShown = 0;
};

TEST_F(DebugConsoleTest, HasItsControlsWithOkAsTheDefaultButton) {
  EXPECT_EQ(console->windowTitle(), "Debug");
  EXPECT_EQ(console->size(), QSize(403, 42));
  ASSERT_NE(line, nullptr);
  auto* ok = console->findChild<QPushButton*>("Command1");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_TRUE(console->windowFlags().testFlag(Qt::Tool));
}

TEST_F(DebugConsoleTest, EnterRunsTheCommandThenTheLineIsEmptyAndHasTheFocus) {
  Type("show.setup");
  EXPECT_EQ(setupShown, 1);
  EXPECT_TRUE(line->text().isEmpty());
  EXPECT_TRUE(line->hasFocus());

  Type("");  // an empty line answers with the version
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->messages.front().text, "Debug: Version 1.0");

  // An unknown command shows no message, yet the line is still emptied and keeps the focus.
  Type("no.such.command");
  EXPECT_EQ(desktop->messages.size(), 1);
  EXPECT_TRUE(line->text().isEmpty());
  EXPECT_TRUE(line->hasFocus());
}

TEST_F(DebugConsoleTest, OkButtonRunsTheLineAsWell) {
  line->setText("show.pvo");
  console->findChild<QPushButton*>("Command1")->click();
  ASSERT_EQ(desktop->messages.size(), 1);
  EXPECT_EQ(desktop->messages.front().text, "PVO File format: Version 1.0");
  EXPECT_TRUE(line->text().isEmpty());
}

TEST_F(DebugConsoleTest, EndingTheProgramRunsNoLaterStep) {
  Type("terminate.application");
  EXPECT_EQ(desktop->endCount, 1);
  // After an end request the console runs no later step, so the line keeps its text and is not
  // emptied.
  EXPECT_EQ(line->text(), "terminate.application");
}

}  // namespace
