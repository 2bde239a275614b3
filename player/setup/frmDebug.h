#pragma once
// The debug console: one line for a command and an OK button that runs it (see
// DebugCommands.h). Enter in the line presses OK; after each command the line is
// empty again and keeps the focus.
#include <QWidget>

#include "player/setup/DebugCommands.h"

class QLineEdit;

namespace player {

class frmDebug : public QWidget {
  Q_OBJECT

 public:
  // Everything is set up in the constructor.
  static constexpr bool kWithoutLoadStep = true;

  explicit frmDebug(DebugTargets targets);

  void Command1_Click();

 private:
  DebugTargets targets_;
  QLineEdit* TXTDEBUG_ = nullptr;
};

}  // namespace player
