#pragma once
// The film settings that the configurator edits, and how they travel to and
// from section "Settings" of settings.inf. Standard C++ only, so tests can check
// the file rules without a window.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace config {

inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kSettingsFileName = "settings.inf";

// The entries of the quality list, in the order in which they are offered.
inline const std::vector<std::string> kQualityNames = {"Good", "Middle", "Bad"};

// The nine values of a film runtime, as the configurator's controls show them.
// The initial values are those of a configurator started without a file.
struct FilmSettings {
  std::string path = "C:\\";
  bool directory = false;    // the path is a file name inside the runtime's folder
  bool playStartUp = true;
  bool repeat = false;
  bool menu = true;          // the Flash context menu is shown
  bool setQuality = false;
  std::string quality = "Good";
  bool fullscreen = false;
  std::uint32_t color = 0;   // Windows colour number 0x00BBGGRR

  bool operator==(const FilmSettings&) const = default;
};

// A colour number as the file stores it: a decimal integer from 0 to 0xFFFFFF,
// digits only. Anything else (empty, signs, blanks, letters, out of range) gives
// nullopt.
std::optional<std::uint32_t> ParseColorNumber(const std::string& text);

// Reads the file. Each setting takes the file's value when it is one that the
// configurator itself writes (compared exactly, case included) and otherwise
// keeps its value in `current`: a missing file changes nothing.
FilmSettings ReadFilmSettings(const std::string& iniFile, const FilmSettings& current);

// The nine keys with their values, in the order in which they are written.
// A line break cannot be stored in a settings line, so the path is cut at its
// first one (as a one-line text box takes pasted text); it would otherwise
// write lines of its own into the file.
std::vector<std::pair<std::string, std::string>> SettingsEntries(const FilmSettings& settings);

// Writes the nine keys in their order, all or none: on failure the result is
// false and the file is as it was.
bool WriteFilmSettings(const std::string& iniFile, const FilmSettings& settings);

}  // namespace config
