/*
 * Chooses the favourites folder from the system's family and either opens it in the file manager
 * or shows the missing-folder message.
 */
#include "player/menu/Favourites.h"

#include <QStandardPaths>

#include "common/FileExist.h"
#include "common/Paths.h"
#include "platform/Desktop.h"
#include "player/menu/WindowsFamily.h"

namespace player::menu {

QString UserFavouritesFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/favourites");
}

QString FavouritesFolderFor(const QString& family, const QString& userFavouritesFolder) {
  return family == kFamilyNineX ? QStringLiteral("C:\\WINDOWS\\FAVORITES") : userFavouritesFolder;
}

void MKWINVERSIONCLEAR(const QString& userFavouritesFolder) {
  const QString family = WindowsFamily(platform::desktop().QuerySystemVersion());
  const QString folder = FavouritesFolderFor(family, userFavouritesFolder);
  // The test asks FileExist about the pattern "*" inside the folder, so a missing folder and one
  // with no matching entry both lead to the message.
  const bool holdsAFile = ::FileExist(common::JoinPath(folder.toStdString(), "*")) == kTrue;
  if (holdsAFile) {
    platform::desktop().StartProgram(QStringLiteral("explorer.exe ") + folder);
  } else {
    platform::desktop().ShowMessage(kFavouritesMissingMessage, platform::MessageIcon::Information,
                                    QStringLiteral("Plyvanto"));
  }
}

}  // namespace player::menu
