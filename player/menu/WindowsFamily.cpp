#include "player/menu/WindowsFamily.h"

namespace player::menu {
namespace {

constexpr int kPlatformNineX = 1;
constexpr int kPlatformNT = 2;

}  // namespace

QString WindowsFamily(const platform::SystemVersion& version) {
  if (version.platformId == kPlatformNineX) {
    // Minor 0 is Windows 95, 10 is 98, 90 is Me; other minors are taken for the
    // NT-like successors.
    const bool nineX = version.minor == 0 || version.minor == 10 || version.minor == 90;
    return nineX ? kFamilyNineX : kFamilyNT;
  }
  if (version.platformId == kPlatformNT) {
    if (version.major == 4) return kFamilyNT;
    // Of version 5 only Windows 2000 (build 2195) and XP (build 2600) are known.
    if (version.major == 5 && (version.build == 2195 || version.build == 2600)) return kFamilyNT;
  }
  return kFamilyUnknown;
}

}  // namespace player::menu
