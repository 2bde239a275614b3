/*
 * Joins the online parts to the player. InstallOnlineParts registers the factories for the banner
 * and the about box, chains the menu wiring onto the main-window hook, and sets the start-up
 * banner hook. ConnectOnlineMenuItems finds the menu items by name and connects each to a click
 * command below. The commands either open an address in the desktop's browser or drive the player
 * window.
 */
#include "player/online/OnlineParts.h"

#include <QAction>

#include "common/Paths.h"
#include "flash/control/FlashControl.h"
#include "platform/Desktop.h"
#include "player/core/PartHooks.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "player/online/Rights.h"
#include "player/online/frmPromotion.h"

namespace player {

QString UpdatePageAddress() { return QStringLiteral(PLYVANTO_MAKER_SERVER "/yet2.1.htm"); }
QString VendorHomePage() { return QStringLiteral(PLYVANTO_FLASH_VENDOR_SITE); }
QString PortalFilmAddress() { return QStringLiteral(PLYVANTO_MAKER_SERVER "/portal.swf"); }

namespace {

frmPromotion* MakeBanner() {
  // Both factories look up the player window in the registry, so they can only run once the main
  // window exists.
  return new frmPromotion(Windows().get<frmPlayer>().environment().programFolder);
}

Rights* MakeAboutBox() {
  frmPlayer& window = Windows().get<frmPlayer>();
  return new Rights(window.environment().programFolder, window, *window.Player());
}

}  // namespace

void InstallOnlineParts(PartHooks& hooks) {
  Windows().setFactory<frmPromotion>(MakeBanner);
  Windows().setFactory<Rights>(MakeAboutBox);
  // Keeps whatever another part attaches to the window.
  hooks.attachToMainWindow = [previous = hooks.attachToMainWindow](frmPlayer& window) {
    if (previous) previous(window);
    ConnectOnlineMenuItems(window);
  };
  hooks.showPromotionBanner = [] { Windows().show<frmPromotion>(); };
}

void ConnectOnlineMenuItems(frmPlayer& window) {
  const auto on = [&window](const char* name, auto command) {
    // A name with no menu item is skipped. The window is the connection's context, so the
    // connection ends when the window is destroyed.
    if (QAction* item = window.menuItem(QString::fromLatin1(name))) {
      QObject::connect(item, &QAction::triggered, &window, command);
    }
  };
  on("mcopyrights", [&window] { mcopyrights_Click(window); });
  on("mupdate", [] { mupdate_Click(); });
  on("mmacrolink", [] { mmacrolink_Click(); });
  on("mhtmlhelp", [&window] { mhtmlhelp_Click(window.environment().programFolder); });
  on("mvisit", [&window] { mvisit_Click(window); });
}

void mcopyrights_Click(frmPlayer& window) {
  window.Player()->Stop();
  // The player window stays disabled until the about box enables it again, through OK, the link or
  // its close box.
  window.setEnabled(false);
  Windows().show<Rights>();
}

void mupdate_Click() { platform::desktop().StartProgram(QStringLiteral("explorer.exe ") + UpdatePageAddress()); }

void mmacrolink_Click() { platform::desktop().StartProgram(QStringLiteral("explorer ") + VendorHomePage()); }

// The path is passed as it is, without quotation marks; the desktop layer takes
// everything after the first word as the one target, so blanks in it are kept.
void mhtmlhelp_Click(const std::string& programFolder) {
  const std::string help = common::JoinPath(programFolder, "help\\INDEX.HTM");
  platform::desktop().StartProgram(QStringLiteral("explorer.exe ") + QString::fromStdString(help));
}

void mvisit_Click(frmPlayer& window) {
  window.setWindowTitle(QStringLiteral("Plyvanto on web"));
  // The white background is set before the portal film loads and plays.
  window.Player()->setBackgroundColor(0xFFFFFF);
  window.Player()->setMovie(PortalFilmAddress());
  window.Player()->Play();
}

}  // namespace player
