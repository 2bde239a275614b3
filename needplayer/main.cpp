// The prompt that asks for a newer Flash Player. It reads no arguments, settings
// or files: its one window is all there is.
#include <QApplication>

#include "common/CommonControls.h"
#include "needplayer/frmNeedPlayer.h"

int main(int argc, char** argv) {
  common::InitCommonControls();
  QApplication app(argc, argv);
  needplayer::frmNeedPlayer window;
  window.show();
  return app.exec();
}
