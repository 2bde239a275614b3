#include "player/tools/ToolParts.h"

#include <QAction>

#include "player/core/PartHooks.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "player/tools/frmEX.h"
#include "player/tools/frmRuntime.h"

namespace player {

void InstallFilmTools(PartHooks& hooks) {
  hooks.attachToMainWindow = [previous = hooks.attachToMainWindow](frmPlayer& window) {
    if (previous) previous(window);
    Windows().setFactory<tools::frmEX>([&window] { return new tools::frmEX(window); });
    QObject::connect(window.menuItem(QStringLiteral("mexeex")), &QAction::triggered, &window,
                     [] { Windows().get<tools::frmEX>().OpenWizard(); });
    Windows().setFactory<tools::frmRuntime>(
        [&window] { return new tools::frmRuntime(window, window.environment().programFolder); });
    QObject::connect(window.menuItem(QStringLiteral("mmakeruntime")), &QAction::triggered, &window,
                     [] { Windows().get<tools::frmRuntime>().OpenWizard(); });
  };
}

}  // namespace player
