#include "flash/control/FilmHost.h"

#include <QString>

#include "platform/Desktop.h"

namespace flash {

void FilmHost::openInBrowser(const std::string& address, const std::string& /*window*/) {
  // Every window a film names is the browser's to choose here.
  platform::desktop().StartProgram(QStringLiteral("explorer.exe ") + QString::fromStdString(address));
}

}  // namespace flash
