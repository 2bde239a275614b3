#pragma once
// Which line of Windows a system belongs to, as the favourites entry of the
// interactive menu needs it: "fav1" for Windows 95, 98 and Me (favourites in one
// fixed folder), "fav2" for the NT line of version 4 and of version 5 builds
// 2195 and 2600, and "UNKOWN" (spelt so) for everything else, this platform
// included (its platform id matches neither Windows line).
#include <QString>

#include "platform/Desktop.h"

namespace player::menu {

inline const QString kFamilyNineX = QStringLiteral("fav1");
inline const QString kFamilyNT = QStringLiteral("fav2");
inline const QString kFamilyUnknown = QStringLiteral("UNKOWN");

QString WindowsFamily(const platform::SystemVersion& version);

}  // namespace player::menu
