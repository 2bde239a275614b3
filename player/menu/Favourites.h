#pragma once
// The favourites entry of the interactive menu (MKWINVERSIONCLEAR).
//
// The system's family picks the favourites folder: on Windows 95, 98 and Me the
// fixed folder "C:\WINDOWS\FAVORITES"; everywhere else, this platform included,
// the player's own favourites folder in the user's data folder, where the user
// keeps the films they like. A folder that holds at least one file opens in the
// desktop's file manager; a missing folder, or one with only subfolders or
// hidden files, gives the message "The favorites could not be opened because
// WINDOWS\FAVORITES wasn't found."
#include <QString>

namespace player::menu {

inline const QString kFavouritesMissingMessage =
    QStringLiteral("The favorites could not be opened because WINDOWS\\FAVORITES wasn't found.");

// "favourites" in the user's data folder of the player (for example
// ~/.local/share/Plyvanto/favourites).
QString UserFavouritesFolder();

// The folder the favourites entry opens on a system of `family` (WindowsFamily.h).
QString FavouritesFolderFor(const QString& family, const QString& userFavouritesFolder);

// Queries the system version through the desktop layer, then opens the
// favourites folder or shows the message.
void MKWINVERSIONCLEAR(const QString& userFavouritesFolder);

}  // namespace player::menu
