#pragma once
// The Flash version gate: a player whose engine is older than 7.0 cannot play
// the films it is meant for, so it starts the download prompt and ends.
#include <functional>
#include <string>

namespace platform {
class Desktop;
}

namespace player {

// Lowest version that passes, in the control's form (major * 0x10000 + minor).
inline constexpr int kLowestFlashVersion = 0x70000;

// Returns when the version passes or "ignoreversion.pvo" is present (the version
// is then never read). Otherwise starts "needplayer" from the program folder when
// it is there and ends the program through `desktop`; the caller must then stop.
void CheckFlashVersion(const std::string& programFolder, const std::function<int()>& readFlashVersion,
                       platform::Desktop& desktop);

}  // namespace player
