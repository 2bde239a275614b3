// The film configurator: one window that writes settings.inf beside itself.
#include <QApplication>

#include "common/CommonControls.h"
#include "config/Form1.h"

int main(int argc, char** argv) {
  common::InitCommonControls();
  QApplication app(argc, argv);
  config::Form1 window;
  window.show();
  return app.exec();
}
