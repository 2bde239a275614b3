#pragma once
// The film settings that the configurator edits, and how they travel to and
// from section "Settings" of settings.inf (whose names and colour reading are
// defined in common/FilmSettingsFile.h, shared with the player). Standard C++
// only, so tests can check the file rules without a window.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/FilmSettingsFile.h"

namespace config {

// The nine values of a film runtime, as the configurator's controls show them.
// The initial values are those of a configurator started without a file.
struct FilmSettings {
  std::string path = "C:\\";
  bool directory = false;    // the path is a file name inside the runtime's folder
  bool playStartUp = true;
  bool repeat = false;
  bool menu = true;          // the Flash context menu is shown
  bool setQuality = false;
  std::string quality = common::filmsettings::kQualityGood;
  bool fullscreen = false;
  std::uint32_t color = 0;   // Windows colour number 0x00BBGGRR

  bool operator==(const FilmSettings&) const = default;
};

// A Color value the swatch can show: one the player reads as a colour
// number (common::filmsettings::ParseColorValue) from 0 to 0xFFFFFF. Anything
// else gives nullopt.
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
