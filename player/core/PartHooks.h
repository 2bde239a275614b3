#pragma once
// What the main window's start-up and commands ask of the windows that other
// parts of the player provide: the promotion banner, the setup dialog, the debug
// console, the information window and control panel with their skins, the
// address bar and the interactive menu. A part that lands fills in the hooks it
// serves (see player/main.cpp); a hook left empty does nothing.
//
// Menu items of other parts need no hook: they find their action on the main
// window by objectName (frmPlayer::menuItem) and connect to its triggered signal.
// "&Show interactive menu" is the exception, because the start-up runs its
// command itself (the "/menu" switch).
#include <functional>
#include <string>

namespace player {

class frmPlayer;

// Start-up step for the skin pictures.
struct SkinStart {
  bool noSkin = false;        // "noskin.pvo": hide both skin pictures, select "Do not use skin"
  std::string infoSkinFile;   // "options/skin1.bmf" when present (and skins are used), else empty
  std::string panelSkinFile;  // "options/skin2.bmf" likewise
};

struct PartHooks {
  // Called once the main window is made, before its load step: parts that live
  // on the window (the address bar) or serve its menu items attach here. A part
  // that sets it calls the function it replaces first, so that parts add up.
  std::function<void(frmPlayer& window)> attachToMainWindow;

  // Start-up, in the order the load step calls them.
  std::function<void()> showPromotionBanner;            // frmPromotion, not modal
  std::function<void()> selectExtrasDisabledInSetup;    // hideextras.pvo: frmSetup Option2
  std::function<void(bool active)> setAddressBarActive; // hidebar.pvo: BarLeft enabled/disabled, Timer2 on/off; off hides it
  std::function<void()> checkStartMaximizedInSetup;     // runmax.pvo: frmSetup Check2
  std::function<void()> showDebugConsole;               // debug.pvo: frmDebug, not modal
  // Creates frmInfo, Panel and frmSetup (hidden) and applies the skin choice.
  std::function<void(const SkinStart& skins)> applySkins;

  // While running.
  std::function<void()> toggleInteractiveMenu;             // the command of mmenuin
  std::function<void(int maximum)> setFrameSliderMaximum;  // frmInfo's frmBRW.Max
  std::function<bool()> interactiveMenuShown;              // NavFRM visible: the window keeps a fixed size
  std::function<void()> infoRefreshPass;                   // one refresh pass of frmInfo (frmPlayer::TimerRec)
};

}  // namespace player
