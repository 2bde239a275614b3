/*
 * Maps each debug console command text to an action: ending the program, hiding or showing windows
 * through the caller's DebugTargets, starting a program, or showing a fixed message box. Any
 * target left empty is skipped by Call rather than invoked, so a caller may fill in only some of
 * them.
 */
#include "player/setup/DebugCommands.h"

#include "platform/Desktop.h"

namespace player {
namespace {

void Call(const std::function<void()>& target) {
  if (target) target();
}

void Message(const QString& text) {
  platform::desktop().ShowMessage(text, platform::MessageIcon::None, QStringLiteral("Plyvanto"));
}

}  // namespace

bool RunDebugCommand(const QString& text, const DebugTargets& targets) {
  platform::Desktop& desktop = platform::desktop();
  if (text == QLatin1String("terminate.application")) {
    desktop.EndProgram();
    // Returns false at once after EndProgram so that the caller touches no window afterwards.
    return false;
  }
  if (text == QLatin1String("close.application")) {
    Call(targets.hidePlayerWindow);
    desktop.EndProgram();
    return false;
  }
  if (text == QLatin1String("hide.ad")) {
    Call(targets.hideBanner);
  } else if (text == QLatin1String("show.ad")) {
    Call(targets.showBanner);
  } else if (text == QLatin1String("show.copyright")) {
    Call(targets.showAbout);
  } else if (text == QLatin1String("show.setup")) {
    Call(targets.showSetup);
  } else if (text == QLatin1String("run.explorer")) {
    desktop.StartProgram(QStringLiteral("explorer"));
  } else if (text == QLatin1String("show.pvo")) {
    Message(QStringLiteral("PVO File format: Version 1.0"));
  } else if (text == QLatin1String("show.debugversion") || text.isEmpty()) {
    Message(QStringLiteral("Debug: Version 1.0"));
  }
  return true;
}

}  // namespace player
