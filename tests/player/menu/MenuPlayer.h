#pragma once
// The whole player with the interactive menu installed, for the menu's window tests.
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "flash/control/FlashControl.h"
#include "player/menu/InteractiveMenu.h"
#include "player/menu/MenuControls.h"
#include "player/menu/NavFRM.h"
#include "player/sources/AddressBar.h"
#include "tests/player/setup/FullPlayer.h"

namespace menutest {

class MenuPlayerTest : public fullplayer::FullPlayerTest {
 protected:
  // Starts the player with the menu part; its favourites folder lies in the test's folder.
  player::frmPlayer* StartWithMenu() {
    return Start([this](player::PartHooks& hooks) { player::menu::InstallInteractiveMenu(hooks, favouritesFolder()); });
  }
  QString favouritesFolder() const { return QString::fromStdString(folder.file("favourites")); }

  player::menu::NavFRM* menu() { return player::menu::FindInteractiveMenu(window()); }
  player::menu::SearchFRM* searchBox() { return control<player::menu::SearchFRM>(menu(), "SearchFRM"); }
  player::sources::AddressBar* bar() {
    return window().filmArea()->findChild<player::sources::AddressBar*>("BarLeft");
  }
  QAction* item(const char* name) { return window().menuItem(QString::fromLatin1(name)); }
  bool menuOpen() { return !menu()->isHidden(); }

  // A left click on a hot spot of the menu or the search box, where the user clicks it.
  void clickSpot(const char* name) {
    auto* spot = menu()->findChild<player::menu::HotSpot*>(QString::fromLatin1(name));
    ASSERT_NE(spot, nullptr) << name;
    QTest::mouseClick(spot, Qt::LeftButton);
  }
  QLineEdit* searchPath() { return control<QLineEdit>(searchBox(), "Text2"); }
};

}  // namespace menutest
