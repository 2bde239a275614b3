/*
 * Fills the part hooks for the address sources. The attach hook chains after any earlier one and
 * gives each main window its address bar, a factory for the address dialog and the minternet
 * connection. The switch hook finds the registered frmPlayer and its bar and passes the new state
 * on; with either missing it does nothing.
 */
#include "player/sources/AddressSources.h"

#include <QAction>

#include "player/core/PartHooks.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "player/sources/AddressBar.h"
#include "player/sources/frmInternet.h"

namespace player::sources {

void InstallAddressSources(PartHooks& hooks) {
  // Keeps whatever another part attaches to the window.
  hooks.attachToMainWindow = [previous = hooks.attachToMainWindow](frmPlayer& window) {
    if (previous) previous(window);
    AttachAddressSources(window);
  };
  hooks.setAddressBarActive = [](bool active) {
    if (frmPlayer* window = Windows().find<frmPlayer>()) {
      if (AddressBar* bar = FindAddressBar(*window)) bar->setActive(active);
    }
  };
}

void AttachAddressSources(frmPlayer& window) {
  // A second attach finds the bar named BarLeft and returns, so the bar and the connection are not
  // made twice.
  if (FindAddressBar(window)) return;
  QAction* mbar = window.menuItem(QStringLiteral("mbar"));
  QAction* minternet = window.menuItem(QStringLiteral("minternet"));
  // Without both menu items and the film control nothing is attached, and FindAddressBar keeps
  // returning nullptr.
  if (!mbar || !minternet || !window.Player()) return;

  auto* bar = new AddressBar(*window.Player(), *mbar, window.filmArea());
  bar->raise();  // over the film control

  // The factory captures this window by reference, so the dialog is made for it and its film
  // control.
  Windows().setFactory<frmInternet>([&window] { return new frmInternet(window, *window.Player()); });
  QObject::connect(minternet, &QAction::triggered, &window,
                   [] { OpenAddressDialog(kInternetTitle, kInternetStartText); });
}

AddressBar* FindAddressBar(const frmPlayer& window) {
  QWidget* area = window.filmArea();
  // Only direct children of the film area named BarLeft count; a window without a film area has no
  // bar.
  return area ? area->findChild<AddressBar*>(QStringLiteral("BarLeft"), Qt::FindDirectChildrenOnly) : nullptr;
}

void OpenAddressDialog(const QString& title, const QString& startText) {
  Windows().get<frmInternet>().OpenAddressDialog(title, startText);
}

}  // namespace player::sources
