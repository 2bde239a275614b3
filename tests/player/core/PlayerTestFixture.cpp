/*
 * Builds the player's environment for each test: the temporary folder is the program folder, the
 * command line and trace output come from the test, and every part hook appends a short string to
 * hookCalls instead of opening another window. Start hands this to RunStartUp; window() and
 * control() then find the main window through the window registry, so they only work between Start
 * and the destructor's discardAll. FinishStartUp waits for the window's start-up timer to stop.
 * WriteFilm writes a small SWF whose frame count tests can check.
 */
#include "tests/player/core/PlayerTestFixture.h"

#include <QCoreApplication>
#include <QTimer>

#include "flash/control/FlashControl.h"
#include "player/core/StartUp.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "flash/swf/writer/SwfWriter.h"

namespace playertest {

PlayerTest::PlayerTest() {
  folder.write("options/option.pvo", "");
  folder.write("options/mk.pvo", "");
}

// Discarding every window keeps one test's main window from being found by the next test's
// window().
PlayerTest::~PlayerTest() { player::Windows().discardAll(); }

player::frmPlayer* PlayerTest::Start(const QString& commandLine) {
  player::PlayerEnvironment environment;
  environment.programFolder = folder.path();
  environment.commandLine = commandLine;
  environment.traceOutput = traceOutput;
  // The member is read at each call and every read is counted, so a test may change flashVersion
  // before Start and check versionReads after.
  environment.flashVersion = [this] {
    ++versionReads;
    return flashVersion;
  };
  player::PartHooks& hooks = environment.hooks;
  hooks.showPromotionBanner = [this] { hookCalls.push_back("banner"); };
  hooks.selectExtrasDisabledInSetup = [this] { hookCalls.push_back("setup:extras-disabled"); };
  hooks.setAddressBarActive = [this](bool active) { hookCalls.push_back(active ? "bar:on" : "bar:off"); };
  hooks.checkStartMaximizedInSetup = [this] { hookCalls.push_back("setup:maximized"); };
  hooks.showDebugConsole = [this] { hookCalls.push_back("debug"); };
  hooks.applySkins = [this](const player::SkinStart& skins) {
    // For example noSkin with info file a.bmf and no panel file records "skins:none:a.bmf:".
    hookCalls.push_back(std::string("skins:") + (skins.noSkin ? "none" : "use") + ":" + skins.infoSkinFile + ":" +
                        skins.panelSkinFile);
  };
  hooks.toggleInteractiveMenu = [this] { hookCalls.push_back("interactive-menu"); };
  hooks.setFrameSliderMaximum = [this](int maximum) { hookCalls.push_back("slider:" + std::to_string(maximum)); };
  // An unset interactiveMenuShown answers false; the member is read at each call, so a test may
  // set it after Start.
  hooks.interactiveMenuShown = [this] { return interactiveMenuShown && interactiveMenuShown(); };
  return player::RunStartUp(std::move(environment));
}

void PlayerTest::FinishStartUp() {
  const QTimer* timer = window()->findChild<QTimer*>("Timer");
  ASSERT_NE(timer, nullptr);
  // The start-up steps tied to the timer have run once it is no longer active; WaitUntil's failure
  // fails the test here.
  ASSERT_TRUE(testsupport::WaitUntil([timer] { return !timer->isActive(); }));
}

player::frmPlayer* PlayerTest::window() const { return player::Windows().find<player::frmPlayer>(); }

flash::FlashControl* PlayerTest::control() const { return window()->Player(); }

std::string PlayerTest::WriteFilm(const std::string& name, int frames) const {
  // A red square that moves right by one step a frame.
  swf::writer::ShapeBuilder square(3);
  square.fill1(square.addFill(swf::writer::SolidFill({255, 0, 0, 255}))).rectangle(0, 0, 1000, 1000);
  swf::writer::SwfWriter film;
  film.frameSize({0, 8000, 0, 6000}).frameRate(12).setBackgroundColor({0, 0, 64, 255}).defineShape(1, square);
  film.place(1, 1).showFrame();
  // Frame 0 only places the square; each later frame moves it to x = frame*200, so ten frames end
  // at 1800. A frames value of 1 or less still writes one frame.
  for (int frame = 1; frame < frames; ++frame) film.move(1, swf::writer::Translate(frame * 200, 0)).showFrame();
  return folder.write(name, film.text());
}

}  // namespace playertest
