/*
 * Tests the window registry's life cycle with two window kinds: one whose Form_Load step counts
 * its runs, notes whether the window was hidden and can end the program, and a plain one carrying
 * a kWithoutLoadStep flag. On first use get makes a kind hidden, runs its load step once and hands
 * back the same window afterwards. show does the same and then shows it, unless the load step
 * ended the program. Closing a window drops it from the registry before Qt deletes it, a factory
 * changes how only its own kind is made, and discardAll deletes every window.
 */
#include "player/core/WindowRegistry.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>

#include "platform/RecordingDesktop.h"

namespace {

// A window whose load step counts itself and can end the program.
class ProbeWindow : public QWidget {
 public:
  ProbeWindow() {
    box = new QCheckBox(this);
    box->setObjectName("Check1");
  }
  void Form_Load() {
    ++loads;
    // Recorded so the test can check that the window is still hidden while its load step runs.
    hiddenDuringLoad = isHidden();
    if (endProgramOnLoad) platform::desktop().EndProgram();
  }
  QCheckBox* box;
  int loads = 0;
  bool hiddenDuringLoad = false;
  // static inline so a test can set it before the window exists; TearDown resets it for the next
  // test.
  static inline bool endProgramOnLoad = false;
};

class PlainWindow : public QWidget {
 public:
  static constexpr bool kWithoutLoadStep = true;
};

class WindowRegistryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Deletes every window the test left behind, so none outlives the registry or leaks into the
    // next test.
    registry.discardAll();
    ProbeWindow::endProgramOnLoad = false;
  }
  // Delivers pending deleteLater events, so a QPointer to a closed window becomes null.
  static void FinishDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  platform::ScopedRecordingDesktop desktop;
  player::WindowRegistry registry;
};

TEST_F(WindowRegistryTest, FirstUseCreatesHiddenAndRunsTheLoadStepOnce) {
  EXPECT_EQ(registry.find<ProbeWindow>(), nullptr);
  ProbeWindow& window = registry.get<ProbeWindow>();
  EXPECT_EQ(window.loads, 1);
  EXPECT_TRUE(window.hiddenDuringLoad);
  EXPECT_TRUE(window.isHidden());
  EXPECT_EQ(&registry.get<ProbeWindow>(), &window);
  EXPECT_EQ(window.loads, 1);
  EXPECT_EQ(registry.find<ProbeWindow>(), &window);
}

TEST_F(WindowRegistryTest, HidingKeepsTheWindow) {
  ProbeWindow& window = registry.show<ProbeWindow>();
  EXPECT_TRUE(window.isVisible());
  window.hide();
  EXPECT_EQ(&registry.get<ProbeWindow>(), &window);
  EXPECT_EQ(window.loads, 1);
}

TEST_F(WindowRegistryTest, CloseBoxDiscardsAndNextUseCreatesAfresh) {
  ProbeWindow& first = registry.show<ProbeWindow>();
  first.box->setChecked(true);
  QPointer<ProbeWindow> watch(&first);
  // Closing is taken as the close box: the registry must let go of the window.
  first.close();
  // Even before Qt has deleted it, the closed window is no longer handed out.
  EXPECT_EQ(registry.find<ProbeWindow>(), nullptr);
  FinishDeferredDeletes();
  EXPECT_TRUE(watch.isNull());

  ProbeWindow& second = registry.get<ProbeWindow>();
  EXPECT_EQ(second.loads, 1);
  // The new window is a fresh object, so the check box ticked on the first one is clear again.
  EXPECT_FALSE(second.box->isChecked());
  EXPECT_TRUE(second.isHidden());
}

TEST_F(WindowRegistryTest, ShowRequestShowsAfterTheLoadStepUnlessItEndedTheProgram) {
  ProbeWindow::endProgramOnLoad = true;
  ProbeWindow& window = registry.show<ProbeWindow>();
  // Ending the program during the load step stops show from showing the window.
  EXPECT_EQ(desktop->endCount, 1);
  EXPECT_TRUE(window.isHidden());
}

TEST_F(WindowRegistryTest, FactoryMakesTheWindowAndKindsAreSeparate) {
  int made = 0;
  registry.setFactory<PlainWindow>([&] {
    ++made;
    return new PlainWindow();
  });
  PlainWindow& plain = registry.get<PlainWindow>();
  ProbeWindow& probe = registry.get<ProbeWindow>();
  EXPECT_EQ(made, 1);
  // The factory applies only to PlainWindow; ProbeWindow is still made its usual way and runs its
  // load step.
  EXPECT_EQ(probe.loads, 1);  // a kind without a factory is still made its own way
  EXPECT_EQ(registry.find<PlainWindow>(), &plain);
  registry.get<PlainWindow>();
  EXPECT_EQ(made, 1);
}

TEST_F(WindowRegistryTest, DiscardAllDeletesEveryWindow) {
  QPointer<ProbeWindow> probe(&registry.get<ProbeWindow>());
  QPointer<PlainWindow> plain(&registry.get<PlainWindow>());
  registry.discardAll();
  EXPECT_TRUE(probe.isNull());
  EXPECT_TRUE(plain.isNull());
  EXPECT_EQ(registry.find<ProbeWindow>(), nullptr);
}

}  // namespace
