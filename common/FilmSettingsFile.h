#pragma once
// The film settings file "settings.inf": the configurator writes it, the
// player reads it at start-up and becomes a film runtime. Its names, the order
// of its keys and the reading of its colour are defined here once, for both.
//
// [Settings]
// Path=film.swf        the film: a full path, or with Directory=Yes a name in the program folder
// Directory=Yes|No     Yes: the film lies in the program folder; No: Path is the whole path
// PlayStartUp=Yes|No   No: the film stays stopped
// Repeat=Yes|No        whether the film loops
// Menu=Yes|No          No: the control's context menu is off
// SetQuality=Yes|No    No: numeric quality 1, after the Quality name
// Quality=Good|Middle|Bad
// Window=Normal|Fullscreen
// Color=decimal colour number 0x00BBGGRR
//
// Every word is compared exactly, case included: "yes" is neither "Yes" nor "No".
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace common::filmsettings {

inline constexpr const char* kFileName = "settings.inf";
inline constexpr const char* kSection = "Settings";

namespace key {
inline constexpr const char* kPath = "Path";
inline constexpr const char* kDirectory = "Directory";
inline constexpr const char* kPlayStartUp = "PlayStartUp";
inline constexpr const char* kRepeat = "Repeat";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kSetQuality = "SetQuality";
inline constexpr const char* kQuality = "Quality";
inline constexpr const char* kWindow = "Window";
inline constexpr const char* kColor = "Color";
}  // namespace key

// The keys in the order in which the configurator writes them.
inline constexpr std::array<const char*, 9> kKeyOrder = {key::kPath,       key::kDirectory, key::kPlayStartUp,
                                                         key::kRepeat,     key::kMenu,      key::kSetQuality,
                                                         key::kQuality,    key::kWindow,    key::kColor};

inline constexpr const char* kYes = "Yes";
inline constexpr const char* kNo = "No";
inline constexpr const char* kQualityGood = "Good";
inline constexpr const char* kQualityMiddle = "Middle";
inline constexpr const char* kQualityBad = "Bad";
// The quality words in the order in which the configurator offers them.
inline constexpr std::array<const char*, 3> kQualityNames = {kQualityGood, kQualityMiddle, kQualityBad};
inline constexpr const char* kWindowNormal = "Normal";
inline constexpr const char* kWindowFullscreen = "Fullscreen";

// A Color value: a decimal integer (a sign allowed, blanks around it) that fits
// 32 bits; numbers up to 0xFFFFFFFF keep the same 32 bits. Empty, missing or no
// number gives nothing.
std::optional<std::int32_t> ParseColorValue(const std::string& text);

}  // namespace common::filmsettings
