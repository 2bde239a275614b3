#pragma once
// The command table of the debug console. A command is the whole text typed,
// compared exactly: letter case counts and blanks are not trimmed.
#include <QString>
#include <functional>

namespace player {

// What the commands act on, apart from the desktop (messages, starting programs,
// ending the program), which they reach through platform::desktop().
struct DebugTargets {
  std::function<void()> hidePlayerWindow;
  std::function<void()> hideBanner;
  std::function<void()> showBanner;
  std::function<void()> showAbout;  // Rights, without stopping the film
  std::function<void()> showSetup;
};

// Runs the command `text`. Unknown commands do nothing. Returns false when the
// command ended the program (nothing may run after it), true otherwise.
bool RunDebugCommand(const QString& text, const DebugTargets& targets);

}  // namespace player
