#pragma once
// How the setup dialog and the debug console join the player: the window
// registry learns to make them, the start-up sets the dialog's controls from the
// markers and shows the console, and "Setup Plyvanto" opens the dialog.
namespace player {

class frmPlayer;
struct PartHooks;

// Install after the address bar, information window and online parts, whose
// hooks it builds on.
void InstallSetupParts(PartHooks& hooks);

// "Setup Plyvanto" (msetupplyvanto): shows the dialog; the player window stays enabled.
void msetupplyvanto_Click();

}  // namespace player
