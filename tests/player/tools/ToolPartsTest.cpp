// The film tools in the player: the two items of "&Extras" open their wizards
// and the player window is held until a wizard is left.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTest>

#include "platform/RecordingDesktop.h"
#include "player/core/StartUp.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "player/tools/ToolParts.h"
#include "player/tools/frmEX.h"
#include "player/tools/frmRuntime.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

// Fixture that lays out a program folder with options, config and settings.inf, installs the film
// tools and runs startup to get the player window that every test drives through its menu.
class ToolPartsTest : public testing::Test {
 protected:
  ToolPartsTest() {
    folder.write("options/option.pvo", "template");
    folder.write("options/mk.pvo", "");
    folder.write("config", "");
    folder.write("settings.inf", "[Settings]\nPath=none.swf\nDirectory=Yes\n");
    player::PlayerEnvironment environment;
    environment.programFolder = folder.path();
    environment.flashVersion = [] { return 0x80000; };
    // The tools go into environment.hooks before the environment is moved into RunStartUp, because
    // once it is moved the hooks can no longer be reached.
    player::InstallFilmTools(environment.hooks);
    window = player::RunStartUp(std::move(environment));
  }
  // Discards every registered window, the player and any wizard alike, so that nothing carries
  // over into the next test.
  ~ToolPartsTest() override { player::Windows().discardAll(); }

  // Triggers the player's menu action by its object name, the same path a menu click takes.
  void trigger(const char* item) { window->menuItem(QString::fromLatin1(item))->trigger(); }
  template <class W>
  QPushButton* button(W* wizard, const char* name) {
    // The `template` keyword is needed because W is a dependent type.
    return wizard->template findChild<QPushButton*>(QString::fromLatin1(name));
  }

  // Declared first, so the recording desktop exists before the constructor body runs and is
  // destroyed after the folder and the window pointer.
  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  player::frmPlayer* window = nullptr;
};

TEST_F(ToolPartsTest, ExeExtractorHoldsThePlayerWindowUntilLeft) {
  ASSERT_NE(window, nullptr);
  trigger("mexeex");
  auto* extractor = player::Windows().find<player::tools::frmEX>();
  ASSERT_NE(extractor, nullptr);
  EXPECT_TRUE(extractor->isVisible());
  EXPECT_FALSE(window->isEnabled());
  // On the extractor, Command3 hides the wizard and releases the player window.
  button(extractor, "Command3")->click();
  EXPECT_FALSE(extractor->isVisible());
  EXPECT_TRUE(window->isEnabled());
  // After the close box the next opening makes a new window.
  trigger("mexeex");
  // Closing by the close box releases the player at once, but the window is only deleted later, so
  // the registry is polled until it no longer finds it.
  extractor->close();
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(testsupport::WaitUntil([] { return player::Windows().find<player::tools::frmEX>() == nullptr; }));
  trigger("mexeex");
  EXPECT_NE(player::Windows().find<player::tools::frmEX>(), nullptr);
}

TEST_F(ToolPartsTest, RuntimeMakerWorksOnTheProgramFolder) {
  ASSERT_NE(window, nullptr);
  trigger("mmakeruntime");
  auto* maker = player::Windows().find<player::tools::frmRuntime>();
  ASSERT_NE(maker, nullptr);
  EXPECT_TRUE(maker->isVisible());
  EXPECT_FALSE(window->isEnabled());
  // Command1 is enabled because the fixture's program folder holds both config and settings.inf
  // when the maker is created.
  EXPECT_TRUE(button(maker, "Command1")->isEnabled());
  button(maker, "Command8")->click();
  button(maker, "Command3")->click();
  // Exactly one command was started: the config file of the program folder.
  EXPECT_EQ(desktop->startedCommands, QStringList{QString::fromStdString(folder.file("config"))});
  button(maker, "Command4")->click();
  EXPECT_TRUE(window->isEnabled());
}

}  // namespace
