/*
 * Wires the menu panel NavFRM into the main window: attaching creates the panel with callbacks
 * that run the window's own menu items, and mmenuin_Click opens or closes it. Opening suspends the
 * address bar, or disables its mbar item when there is none. It then drops any maximised,
 * full-screen or minimised state, and stops and hides the film. Closing shows the film again and
 * resumes the bar or re-enables mbar. InstallInteractiveMenu chains onto the part hooks, and its
 * toggle and shown hooks look up the player window through the registry.
 */
#include "player/menu/InteractiveMenu.h"

#include <QAction>

#include "flash/control/FlashControl.h"
#include "player/core/PartHooks.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "player/menu/Favourites.h"
#include "player/menu/NavFRM.h"
#include "player/menu/frmFilmSearch.h"
#include "player/sources/AddressBar.h"
#include "player/sources/AddressSources.h"
#include "player/sources/frmInternet.h"

namespace player::menu {
namespace {

// The search box starts from this text when the address bar never read an address.
const QString kNoAddressCopy = QStringLiteral("Text1");

// Dereferences the item unchecked, so the named item must exist on the window.
QAction& Item(frmPlayer& window, const char* name) { return *window.menuItem(QString::fromLatin1(name)); }

void OpenMenu(frmPlayer& window, NavFRM& menu) {
  if (sources::AddressBar* bar = sources::FindAddressBar(window)) {
    bar->suspendForInteractiveMenu();
  } else {
    Item(window, "mbar").setEnabled(false);
  }
  // Back to the normal state (from maximised or full screen) before the size is held.
  window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
  menu.show();
  menu.raise();
  // Called after show and the state change, so it runs with the panel visible and the window in
  // its normal state.
  window.Form_Resize();
  window.Player()->Stop();
  window.Player()->hide();
  Item(window, "mmenuin").setChecked(true);
}

// Shows the film again and hides the menu; the film stays stopped.
void HideMenu(frmPlayer& window, NavFRM& menu) {
  window.Player()->show();
  menu.hide();
  Item(window, "mmenuin").setChecked(false);
}

void CloseMenu(frmPlayer& window, NavFRM& menu) {
  HideMenu(window, menu);
  if (sources::AddressBar* bar = sources::FindAddressBar(window)) {
    bar->resumeAfterInteractiveMenu();
  } else {
    Item(window, "mbar").setEnabled(true);
  }
}

// Each lambda captures the window by reference, so the actions must not outlive that window.
NavActions MenuActions(frmPlayer& window, const QString& favouritesFolder) {
  NavActions actions;
  actions.openFilm = [&window] { window.mloadmovie_Click(); };
  actions.openFromWeb = [&window] { Item(window, "minternet").trigger(); };
  actions.openFromNetwork = [] { sources::OpenAddressDialog(sources::kLanTitle, sources::kLanStartText); };
  actions.searchStartText = [&window] {
    const sources::AddressBar* bar = sources::FindAddressBar(window);
    return bar ? bar->addressCopy() : kNoAddressCopy;
  };
  actions.manageFavourites = [favouritesFolder] { MKWINVERSIONCLEAR(favouritesFolder); };
  // The portal closes the menu but leaves the address bar's item disabled.
  actions.visitPortal = [&window] {
    if (NavFRM* menu = FindInteractiveMenu(window)) HideMenu(window, *menu);
    Item(window, "mvisit").trigger();
  };
  actions.setUp = [&window] { Item(window, "msetupplyvanto").trigger(); };
  actions.quit = [&window] { window.mexit_Click(); };
  actions.closeMenu = [&window] { mmenuin_Click(window); };
  actions.startSearch = [](const QString& path) { return StartFilmSearch(path); };
  return actions;
}

}  // namespace

void InstallInteractiveMenu(PartHooks& hooks, const QString& favouritesFolder) {
  // Keeps any earlier attach hook and runs it first, so installing this part adds to the attach
  // work instead of replacing it.
  hooks.attachToMainWindow = [previous = hooks.attachToMainWindow, favouritesFolder](frmPlayer& window) {
    if (previous) previous(window);
    AttachInteractiveMenu(window, favouritesFolder);
  };
  hooks.toggleInteractiveMenu = [] {
    if (frmPlayer* window = Windows().find<frmPlayer>()) mmenuin_Click(*window);
  };
  hooks.interactiveMenuShown = [] {
    const frmPlayer* window = Windows().find<frmPlayer>();
    const NavFRM* menu = window ? FindInteractiveMenu(*window) : nullptr;
    return menu && !menu->isHidden();
  };
}

void AttachInteractiveMenu(frmPlayer& window, const QString& favouritesFolder) {
  // A second call for the same window returns here, so the panel, the checkable item and the
  // factory are set up only once.
  if (FindInteractiveMenu(window)) return;
  auto* menu = new NavFRM(MenuActions(window, favouritesFolder), window.filmArea());
  menu->raise();  // over the film control and the address bar
  Item(window, "mmenuin").setCheckable(true);
  // The factory captures this window; each frmFilmSearch it makes plays the chosen film in it.
  Windows().setFactory<frmFilmSearch>([&window] {
    return new frmFilmSearch([&window](const QString& path) { window.PlayChosenFilm(path); });
  });
}

NavFRM* FindInteractiveMenu(const frmPlayer& window) {
  QWidget* area = window.filmArea();
  // Looks only at direct children named NavFRM, the object name the panel's constructor sets.
  return area ? area->findChild<NavFRM*>(QStringLiteral("NavFRM"), Qt::FindDirectChildrenOnly) : nullptr;
}

void mmenuin_Click(frmPlayer& window) {
  NavFRM* menu = FindInteractiveMenu(window);
  if (!menu) return;
  // A new panel starts hidden, since its constructor hides it, so the first click opens the menu.
  if (menu->isHidden()) {
    OpenMenu(window, *menu);
  } else {
    CloseMenu(window, *menu);
  }
}

}  // namespace player::menu
