#pragma once
// Puts the film sources of this folder on the player's main window: the address
// bar over the film area and the opener of the address dialog behind the menu
// item "L&oad from internet" (`minternet`).
#include <QString>

namespace player {
class frmPlayer;
struct PartHooks;
}  // namespace player

namespace player::sources {

class AddressBar;

// Fills the hooks through which the main window attaches the bar when it is
// made and the start-up switches it on or off ("hidebar.pvo").
void InstallAddressSources(PartHooks& hooks);

// Gives `window` its address bar and connects `minternet`. Done once per window.
void AttachAddressSources(frmPlayer& window);

// The bar of `window`, or nullptr before it was attached. The setup dialog and
// the interactive menu switch it with its public methods.
AddressBar* FindAddressBar(const frmPlayer& window);

// The body of both openers of the address dialog: "Load from Internet" with
// "http://www.", and "Load from LAN" with "localhost://" (interactive menu).
// The dialog is the program's one frmInternet, made for the attached window.
void OpenAddressDialog(const QString& title, const QString& startText);

}  // namespace player::sources
