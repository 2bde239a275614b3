// plyvanto-render: renders a frame of a film into a PNG picture (see RenderCommand.h).
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "flash/tools/RenderCommand.h"

int main(int argc, char** argv) {
  // Device fonts are the system's, known only to a GUI application; the tool
  // shows no window, so it needs no display either.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  return flash::tools::RunRenderCommand(arguments, out, err);
}
