#pragma once
// How the information window and the control panel join the player: the window
// registry learns to make them, the start-up's hooks reach them, and the main
// window's menu items "&Information" and "Show pane&l" run their commands.
namespace player {

class frmPlayer;
struct PartHooks;

// Registers the two windows with the program's window registry and fills the
// hooks they serve: the menu items of the main window (attached when it is
// made), the start-up's skin step, the frame slider's upper end and the main
// window's TimerRec.
void InstallInfoWindows(PartHooks& hooks);

// Connects "&Information" (minformation) and "Show pane&l" (mpanel) of `window`.
void ConnectInfoMenuItems(frmPlayer& window);

// "&Information": nothing while the portal film is shown (the caption is
// "Plyvanto on web"); otherwise the information window is shown with an
// immediate refresh, or hidden.
void minformation_Click(frmPlayer& window);

// "Show pane&l": the panel is shown, or brought to the front.
void mpanel_Click();

}  // namespace player
