#pragma once
// How the banner, the about box and the web links join the player: the window
// registry learns to make frmPromotion and Rights, the start-up shows the
// banner, and the main window's "Copyrights", "Update", "About Macromedia
// Flash", "Help" and "&Visit Plyvanto Portal" run the commands below.
#include <QString>
#include <string>

namespace player {

class frmPlayer;
struct PartHooks;

void InstallOnlineParts(PartHooks& hooks);
void ConnectOnlineMenuItems(frmPlayer& window);

// "Copyrights": stops the film, disables the player window, shows the about box.
void mcopyrights_Click(frmPlayer& window);
// "Update": the maker's update page in the desktop's browser.
void mupdate_Click();
// "About Macromedia Flash": the Flash Player vendor's home page.
void mmacrolink_Click();
// "Help" (F1): the local help pages in the desktop's browser.
void mhtmlhelp_Click(const std::string& programFolder);
// "&Visit Plyvanto Portal": the maker's portal film in the player.
void mvisit_Click(frmPlayer& window);

// The web addresses these commands use.
QString UpdatePageAddress();
QString VendorHomePage();
QString PortalFilmAddress();

}  // namespace player
