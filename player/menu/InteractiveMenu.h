#pragma once
// How the interactive menu joins the player: the main window gets the menu
// panel NavFRM over its film area, "&Show interactive menu" (mmenuin, and the
// start-up's "/menu" switch) opens and closes it, and each entry runs the
// player's command for it. While the menu is open the film is stopped and
// hidden, the address bar is hidden with its menu item disabled, and the window
// keeps the menu's size.
#include <QString>

namespace player {
class frmPlayer;
struct PartHooks;
}  // namespace player

namespace player::menu {

class NavFRM;

// `favouritesFolder` is the player's own favourites folder (Favourites.h).
void InstallInteractiveMenu(PartHooks& hooks, const QString& favouritesFolder);

// Gives `window` its menu panel. Done once per window.
void AttachInteractiveMenu(frmPlayer& window, const QString& favouritesFolder);

// The menu panel of `window`, or nullptr before it was attached.
NavFRM* FindInteractiveMenu(const frmPlayer& window);

// The command of mmenuin: opens the menu when it is closed, closes it when open.
void mmenuin_Click(frmPlayer& window);

}  // namespace player::menu
