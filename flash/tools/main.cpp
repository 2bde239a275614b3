// plyvanto-render: renders a frame of a film into a PNG picture (see RenderCommand.h).
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>

#include "common/ProcessBounds.h"
#include "flash/tools/RenderCommand.h"

namespace {
// What a thumbnail may cost at most: any film worth showing is drawn well within.
constexpr common::ProcessBounds kThumbnailBounds{10, std::size_t(1) << 30};
}  // namespace

int main(int argc, char** argv) {
  // Device fonts are the system's, known only to a GUI application; the tool
  // shows no window, so it needs no display either.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  if (flash::tools::AsksForThumbnail(arguments)) common::BoundThisProcess(kThumbnailBounds);
  return flash::tools::RunRenderCommand(arguments, out, err);
}
