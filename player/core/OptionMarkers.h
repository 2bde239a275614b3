#pragma once
// Option markers: small files in the "options" folder of the program folder whose
// presence is the setting. Their content is never read.
#include <string>
#include <string_view>

namespace player {

namespace marker {
inline constexpr std::string_view kOption = "option.pvo";  // required
inline constexpr std::string_view kMk = "mk.pvo";          // required
inline constexpr std::string_view kHideExtras = "hideextras.pvo";
inline constexpr std::string_view kHideBar = "hidebar.pvo";
inline constexpr std::string_view kRunMax = "runmax.pvo";
inline constexpr std::string_view kDebug = "debug.pvo";
inline constexpr std::string_view kNoSkin = "noskin.pvo";
inline constexpr std::string_view kIgnoreVersion = "ignoreversion.pvo";
inline constexpr std::string_view kInfoSkin = "skin1.bmf";   // information window picture
inline constexpr std::string_view kPanelSkin = "skin2.bmf";  // control panel picture
}  // namespace marker

// The path of a file of the options folder: program folder, "options", name.
std::string OptionFilePath(const std::string& programFolder, std::string_view fileName);

// Whether the file of the options folder is present: the file-existence test on
// its path with blanks around it removed. Names match without regard to case, so
// "OPTIONS/RUNMAX.PVO" counts as well.
bool OptionFilePresent(const std::string& programFolder, std::string_view fileName);

// The same test for a file of the program folder itself ("settings.inf", ...).
bool ProgramFilePresent(const std::string& programFolder, std::string_view fileName);

}  // namespace player
