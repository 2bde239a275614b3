/*
 * Checks the Flash version before start-up goes on, and ends the program through the desktop when
 * the version is too old.
 */
#include "player/core/FlashVersionGate.h"

#include "common/Paths.h"
#include "platform/Desktop.h"
#include "player/core/OptionMarkers.h"

namespace player {

void CheckFlashVersion(const std::string& programFolder, const std::function<int()>& readFlashVersion,
                       platform::Desktop& desktop) {
  // The marker is tested first, so the version reader is never called when the marker is present.
  if (OptionFilePresent(programFolder, marker::kIgnoreVersion)) return;
  if (readFlashVersion() >= kLowestFlashVersion) return;

  const std::string prompt = common::ProgramFileName("needplayer.exe");
  // Without the prompt program the player still ends, with nothing shown.
  if (ProgramFilePresent(programFolder, prompt)) {
    desktop.StartProgram(QString::fromStdString(common::JoinPath(programFolder, prompt)));
  }
  desktop.EndProgram();
}

}  // namespace player
