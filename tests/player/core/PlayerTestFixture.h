#pragma once
// A program folder in a temporary folder, the recording desktop, and the main
// window started the way the program starts it, with hooks that write down what
// the start-up asks of the windows of other parts.
#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "platform/RecordingDesktop.h"
#include "player/core/PlayerEnvironment.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace flash {
class FlashControl;
}

namespace player {
class frmPlayer;
}

namespace playertest {

class PlayerTest : public ::testing::Test {
 protected:
  // A program folder with its two required markers.
  PlayerTest();
  ~PlayerTest() override;

  // Runs the program's start-up; nullptr when it ended the program.
  player::frmPlayer* Start(const QString& commandLine = {});
  // Lets the start-up timer tick.
  void FinishStartUp();

  player::frmPlayer* window() const;
  flash::FlashControl* control() const;

  // A film of `frames` frames in the program folder; returns its path.
  std::string WriteFilm(const std::string& name, int frames) const;

  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  int flashVersion = 0x80000;
  int versionReads = 0;
  // What the start-up asked of other parts, in order ("banner", "bar:on", ...).
  std::vector<std::string> hookCalls;
  // Hooks beyond the recording ones (set before Start).
  std::function<bool()> interactiveMenuShown;
  // Where the films' trace lines go (--trace); empty: nowhere.
  player::TraceOutput traceOutput;
};

}  // namespace playertest
