#pragma once
#include "player/core/PlayerEnvironment.h"

namespace player {

class frmPlayer;

// The start-up procedure of the player: initialises the common controls, then
// issues the show request for the main window, which creates it and runs its
// load step. Returns the window, or nullptr when the load step ended the program.
frmPlayer* RunStartUp(PlayerEnvironment environment);

}  // namespace player
