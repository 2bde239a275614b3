#include "player/tools/ToolParts.h"

#include <QAction>

#include "player/core/PartHooks.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "player/tools/frmEX.h"
#include "player/tools/frmRuntime.h"

namespace player {

void InstallFilmTools(PartHooks& hooks) {
  // The wizards are made for the player window of the moment, which the menu
  // item that opens them belongs to.
  Windows().setFactory<tools::frmEX>([] { return new tools::frmEX(Windows().get<frmPlayer>()); });
  Windows().setFactory<tools::frmRuntime>([] {
    frmPlayer& window = Windows().get<frmPlayer>();
    return new tools::frmRuntime(window, window.environment().programFolder);
  });
  hooks.attachToMainWindow = [previous = hooks.attachToMainWindow](frmPlayer& window) {
    if (previous) previous(window);
    QObject::connect(window.menuItem(QStringLiteral("mexeex")), &QAction::triggered, &window,
                     [] { Windows().get<tools::frmEX>().OpenWizard(); });
    QObject::connect(window.menuItem(QStringLiteral("mmakeruntime")), &QAction::triggered, &window,
                     [] { Windows().get<tools::frmRuntime>().OpenWizard(); });
  };
}

}  // namespace player
