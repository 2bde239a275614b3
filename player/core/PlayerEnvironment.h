#pragma once
// Everything the player takes from outside when it starts. The program fills it
// from the real system; tests fill it with a temporary program folder.
#include <QString>
#include <functional>
#include <string>

#include "player/core/PartHooks.h"
#include "player/core/TraceSwitch.h"

namespace player {

struct PlayerEnvironment {
  // Holds options/, settings.inf and needplayer.
  std::string programFolder;
  // The whole text after the program name (see CommandLine.h).
  QString commandLine;
  // Where the version gate reads the Flash version; empty: the control's own.
  std::function<int()> flashVersion;
  // Where the lines the films trace go (--trace); empty: nowhere.
  TraceOutput traceOutput;
  PartHooks hooks;
};

}  // namespace player
