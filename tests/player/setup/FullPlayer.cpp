/*
 * Builds the player the way the program starts it, for tests that need every part running. The
 * constructor fills a temporary program folder with the two option markers and a 12-frame test
 * film. Start hands that folder, the film as command line and the hooks of all parts to
 * RunStartUp. FinishStartUp then waits on the main window's Timer, and the destructor discards
 * every registered window so the next test starts with none.
 */
#include "tests/player/setup/FullPlayer.h"

#include <QTest>
#include <QTimer>

#include "player/core/StartUp.h"
#include "player/info/InfoParts.h"
#include "player/online/OnlineParts.h"
#include "player/setup/SetupParts.h"
#include "player/sources/AddressSources.h"
#include "player/tools/ToolParts.h"
#include "tests/player/info/InfoTestFilm.h"
#include "tests/support/WaitUntil.h"

namespace fullplayer {

FullPlayerTest::FullPlayerTest() {
  folder.write("options/option.pvo", "template");
  folder.write("options/mk.pvo", "");
  filmPath = infotest::WriteSquareFilm(folder, 12, 24);
}

FullPlayerTest::~FullPlayerTest() { player::Windows().discardAll(); }

player::frmPlayer* FullPlayerTest::Start(const std::function<void(player::PartHooks&)>& adjust) {
  player::PlayerEnvironment environment;
  environment.programFolder = folder.path();
  environment.commandLine = filmPath;
  environment.flashVersion = [] { return 0x80000; };
  player::sources::InstallAddressSources(environment.hooks);
  player::InstallInfoWindows(environment.hooks);
  player::InstallOnlineParts(environment.hooks);
  player::InstallFilmTools(environment.hooks);
  player::InstallSetupParts(environment.hooks);
  // The adjust callback runs after every part has filled the hooks, so it can add to or replace
  // what they installed.
  if (adjust) adjust(environment.hooks);
  return player::RunStartUp(std::move(environment));
}

void FullPlayerTest::FinishStartUp() {
  const QTimer* timer = window().findChild<QTimer*>("Timer");
  ASSERT_NE(timer, nullptr);
  ASSERT_TRUE(testsupport::WaitUntil([timer] { return !timer->isActive(); }));
}

}  // namespace fullplayer
