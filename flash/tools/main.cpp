// plyvanto-render: renders a frame of a film into a PNG picture (see RenderCommand.h).
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "flash/tools/RenderCommand.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  return flash::tools::RunRenderCommand(arguments, out, err);
}
