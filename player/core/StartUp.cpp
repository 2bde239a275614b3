/*
 * Registers a factory that hands the main window its environment, since frmPlayer takes it as an
 * argument, then shows the window through the registry.
 */
#include "player/core/StartUp.h"

#include "common/CommonControls.h"
#include "platform/Desktop.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"

namespace player {

frmPlayer* RunStartUp(PlayerEnvironment environment) {
  common::InitCommonControls();
  WindowRegistry& windows = Windows();
  windows.setFactory<frmPlayer>([environment] { return new frmPlayer(environment); });
  frmPlayer& window = windows.show<frmPlayer>();
  return platform::desktop().ProgramEnded() ? nullptr : &window;
}

}  // namespace player
