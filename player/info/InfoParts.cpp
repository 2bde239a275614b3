/*
 * Joins the information window, the control panel and the skin selection window to the player by
 * giving the window registry a factory for each and by filling the start-up's hooks. Every factory
 * takes the player and the program folder from the main window. The links between windows are
 * lambdas that look the other window up in the registry each time they run, so no window keeps a
 * pointer to another. ConnectInfoMenuItems runs from the chained attachToMainWindow hook once the
 * main window exists.
 */
#include "player/info/InfoParts.h"

#include <QAction>

#include "player/core/PartHooks.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "player/info/Panel.h"
#include "player/info/SkinFiles.h"
#include "player/info/frmInfo.h"
#include "player/info/frmSkin.h"

namespace player {
namespace {

frmPlayer& MainWindow() { return Windows().get<frmPlayer>(); }

void CheckStretchZoom() {
  frmPlayer& window = MainWindow();
  window.menuItem(QStringLiteral("mstretch"))->setChecked(true);
  window.menuItem(QStringLiteral("mnormal"))->setChecked(false);
}

frmInfo* MakeInfoWindow() {
  frmPlayer& window = MainWindow();
  frmInfo::Links links;
  links.programFolder = window.environment().programFolder;
  links.checkStretchZoom = CheckStretchZoom;
  links.hidePanelSkin = [] { Windows().get<Panel>().SetSkinVisible(false); };
  return new frmInfo(*window.Player(), std::move(links));
}

Panel* MakePanel() {
  // The panel's INFO button toggles with ToggleSource::Panel, while the menu item uses
  // ToggleSource::Menu.
  return new Panel(*MainWindow().Player(),
                   [] { Windows().get<frmInfo>().ToggleInfoWindow(frmInfo::ToggleSource::Panel); });
}

frmSkin* MakeSkinSelection() {
  frmSkin::Links links;
  links.programFolder = MainWindow().environment().programFolder;
  links.loadInfoSkin = [](const std::string& path) { return Windows().get<frmInfo>().LoadSkin(path); };
  links.loadPanelSkin = [](const std::string& path) { return Windows().get<Panel>().LoadSkin(path); };
  return new frmSkin(std::move(links));
}

void ApplySkins(const SkinStart& skins) {
  ApplySkinChoice(skins.noSkin, skins.infoSkinFile, skins.panelSkinFile, Windows().get<frmInfo>(),
                  Windows().get<Panel>());
}

}  // namespace

void InstallInfoWindows(PartHooks& hooks) {
  Windows().setFactory<frmInfo>(MakeInfoWindow);
  Windows().setFactory<Panel>(MakePanel);
  Windows().setFactory<frmSkin>(MakeSkinSelection);
  // Keeps whatever another part attaches to the window.
  hooks.attachToMainWindow = [previous = hooks.attachToMainWindow](frmPlayer& window) {
    if (previous) previous(window);
    ConnectInfoMenuItems(window);
  };
  hooks.applySkins = ApplySkins;
  // Both hooks look the information window up in the registry each time they are called.
  hooks.setFrameSliderMaximum = [](int maximum) { Windows().get<frmInfo>().SetFrameSliderMax(maximum); };
  hooks.infoRefreshPass = [] { Windows().get<frmInfo>().TimerRec(); };
}

void ConnectInfoMenuItems(frmPlayer& window) {
  QObject::connect(window.menuItem(QStringLiteral("minformation")), &QAction::triggered, &window,
                   [&window] { minformation_Click(window); });
  QObject::connect(window.menuItem(QStringLiteral("mpanel")), &QAction::triggered, &window, [] { mpanel_Click(); });
}

void minformation_Click(frmPlayer& window) {
  // The caption must match exactly, so any other title, even one that differs only in case, lets
  // the toggle through.
  if (window.windowTitle() == QStringLiteral("Plyvanto on web")) return;
  Windows().get<frmInfo>().ToggleInfoWindow(frmInfo::ToggleSource::Menu);
}

void mpanel_Click() { Windows().get<Panel>().ShowPanel(); }

}  // namespace player
