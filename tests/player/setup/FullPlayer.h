#pragma once
// The player started the way the program starts it, with every part installed
// (address bar, information window and panel, banner and about box, setup and
// debug console, the film tools), in a temporary program folder, with the
// recording desktop.
#include <gtest/gtest.h>

#include <QAction>
#include <QString>
#include <functional>

#include "platform/RecordingDesktop.h"
#include "player/core/PartHooks.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"
#include "tests/support/TempFolder.h"

namespace flash {
class FlashControl;
}

namespace fullplayer {

class FullPlayerTest : public testing::Test {
 protected:
  // A program folder with its two required markers and a film of 12 frames.
  FullPlayerTest();
  ~FullPlayerTest() override;

  // Starts the player with `film` on the command line; nullptr when it ended.
  // `adjust` may change the hooks after the parts have filled them.
  player::frmPlayer* Start(const std::function<void(player::PartHooks&)>& adjust = {});
  // Lets the start-up timer show the window and play the film.
  void FinishStartUp();

  player::frmPlayer& window() { return *player::Windows().find<player::frmPlayer>(); }
  flash::FlashControl& film() { return *window().Player(); }
  void trigger(const char* menuItem) { window().menuItem(QString::fromLatin1(menuItem))->trigger(); }
  template <class W>
  W* find() {
    return player::Windows().find<W>();
  }
  template <class T = QWidget, class W>
  static T* control(W* window, const char* name) {
    return window ? window->template findChild<T*>(QString::fromLatin1(name)) : nullptr;
  }

  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  QString filmPath;
};

}  // namespace fullplayer
