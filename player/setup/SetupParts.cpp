/*
 * Joins the setup dialog and the debug console to the player through the window registry and
 * PartHooks. The registry factories build each window the first time it is asked for. Each chained
 * hook runs the earlier handler before its own, so the install order matters. Several hooks reach
 * frmSetup through get, so start-up can create the dialog, hidden, before the user ever opens it.
 */
#include "player/setup/SetupParts.h"

#include <QAction>

#include "flash/control/FlashControl.h"
#include "player/core/PartHooks.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "player/info/Panel.h"
#include "player/info/frmInfo.h"
#include "player/info/frmSkin.h"
#include "player/online/Rights.h"
#include "player/online/frmPromotion.h"
#include "player/setup/frmDebug.h"
#include "player/setup/frmSetup.h"

namespace player {
namespace {

frmSetup* MakeSetupDialog() {
  frmPlayer& window = Windows().get<frmPlayer>();
  frmSetup::Links links;
  links.programFolder = window.environment().programFolder;
  // Reads the version only when called, so it reflects the film control at that moment.
  links.flashVersion = [&window] { return window.Player()->FlashVersion(); };
  links.setExtrasMenuShown = [&window](bool shown) { window.SetExtrasMenuShown(shown); };
  links.setAddressBarActive = [&window](bool active) {
    if (window.hooks().setAddressBarActive) window.hooks().setAddressBarActive(active);
  };
  links.setSkinsVisible = [](bool visible) {
    Windows().get<frmInfo>().SetSkinVisible(visible);
    Windows().get<Panel>().SetSkinVisible(visible);
  };
  links.showSkinSelection = [] { Windows().get<frmSkin>().ShowSkinSelection(); };
  return new frmSetup(std::move(links), &window);
}

frmDebug* MakeDebugConsole() {
  DebugTargets targets;
  targets.hidePlayerWindow = [] {
    // find rather than get: these only act on windows that already exist and do nothing otherwise,
    // so a command never creates a window just to hide it.
    if (frmPlayer* window = Windows().find<frmPlayer>()) window->hide();
  };
  targets.hideBanner = [] {
    if (frmPromotion* banner = Windows().find<frmPromotion>()) banner->hide();
  };
  // show makes the window through its factory if needed.
  targets.showBanner = [] { Windows().show<frmPromotion>(); };
  targets.showAbout = [] { Windows().show<Rights>(); };
  targets.showSetup = [] { msetupplyvanto_Click(); };
  return new frmDebug(std::move(targets));
}

}  // namespace

void InstallSetupParts(PartHooks& hooks) {
  Windows().setFactory<frmSetup>(MakeSetupDialog);
  Windows().setFactory<frmDebug>(MakeDebugConsole);

  // Wraps the earlier hook: that runs first, and then the menu item is connected, if the main
  // window has one of that name.
  hooks.attachToMainWindow = [previous = hooks.attachToMainWindow](frmPlayer& window) {
    if (previous) previous(window);
    if (QAction* item = window.menuItem(QStringLiteral("msetupplyvanto"))) {
      QObject::connect(item, &QAction::triggered, &window, [] { msetupplyvanto_Click(); });
    }
  };
  hooks.selectExtrasDisabledInSetup = [] { Windows().get<frmSetup>().SelectExtrasDisabled(); };
  hooks.checkStartMaximizedInSetup = [] { Windows().get<frmSetup>().CheckStartMaximized(); };
  hooks.setAddressBarActive = [previous = hooks.setAddressBarActive](bool active) {
    if (previous) previous(active);
    // Only turning the bar off ticks the dialog's box; turning it on never unticks it.
    if (!active) Windows().get<frmSetup>().CheckAddressBarDisabled();
  };
  hooks.showDebugConsole = [] { Windows().show<frmDebug>(); };
  // The skin step makes the dialog too, hidden, with the skin choice selected.
  hooks.applySkins = [previous = hooks.applySkins](const SkinStart& skins) {
    if (previous) previous(skins);
    // After the earlier skin step, the dialog's skin choice is made to match skins.noSkin.
    Windows().get<frmSetup>().SelectSkinUse(skins.noSkin);
  };
}

// get creates the dialog through MakeSetupDialog the first time.
void msetupplyvanto_Click() { Windows().get<frmSetup>().ShowSetup(); }

}  // namespace player
