#include "config/FilmSettings.h"

#include <algorithm>
#include <iterator>

#include "common/FilmSettingsFile.h"
#include "common/IniFile.h"
#include "config/StagedFile.h"

namespace config {

namespace settingsfile = common::filmsettings;
namespace keys = common::filmsettings::key;

namespace {

constexpr std::uint32_t kLargestColor = 0xFFFFFF;

std::string YesNo(bool value) { return value ? settingsfile::kYes : settingsfile::kNo; }

std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// "Yes" and "No" set the switch; any other text leaves it as it was.
bool ReadSwitch(const std::string& iniFile, const char* key, bool current) {
  const std::string value = GetIniValue(settingsfile::kSection, key, "", iniFile);
  if (value == settingsfile::kYes) return true;
  if (value == settingsfile::kNo) return false;
  return current;
}

}  // namespace

std::optional<std::uint32_t> ParseColorNumber(const std::string& text) {
  const std::optional<std::int32_t> value = settingsfile::ParseColorValue(text);
  if (!value || *value < 0 || static_cast<std::uint32_t>(*value) > kLargestColor) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

FilmSettings ReadFilmSettings(const std::string& iniFile, const FilmSettings& current) {
  FilmSettings read = current;
  read.path = GetIniValue(settingsfile::kSection, keys::kPath, current.path, iniFile);

  // The current colour is the default, so a missing key keeps it; a value that
  // is no colour number keeps it too instead of failing the whole load.
  const std::string color = GetIniValue(settingsfile::kSection, keys::kColor, std::to_string(current.color), iniFile);
  read.color = ParseColorNumber(color).value_or(current.color);

  read.directory = ReadSwitch(iniFile, keys::kDirectory, current.directory);
  read.playStartUp = ReadSwitch(iniFile, keys::kPlayStartUp, current.playStartUp);
  read.repeat = ReadSwitch(iniFile, keys::kRepeat, current.repeat);
  read.menu = ReadSwitch(iniFile, keys::kMenu, current.menu);
  read.setQuality = ReadSwitch(iniFile, keys::kSetQuality, current.setQuality);

  const std::string quality = GetIniValue(settingsfile::kSection, keys::kQuality, "", iniFile);
  const auto& names = settingsfile::kQualityNames;
  if (std::find(names.begin(), names.end(), quality) != names.end()) read.quality = quality;

  const std::string window = GetIniValue(settingsfile::kSection, keys::kWindow, "", iniFile);
  if (window == settingsfile::kWindowNormal) read.fullscreen = false;
  if (window == settingsfile::kWindowFullscreen) read.fullscreen = true;
  return read;
}

std::vector<std::pair<std::string, std::string>> SettingsEntries(const FilmSettings& settings) {
  const std::string values[] = {
      FirstLine(settings.path),
      YesNo(settings.directory),
      YesNo(settings.playStartUp),
      YesNo(settings.repeat),
      YesNo(settings.menu),
      YesNo(settings.setQuality),
      settings.quality,
      settings.fullscreen ? settingsfile::kWindowFullscreen : settingsfile::kWindowNormal,
      std::to_string(settings.color),
  };
  static_assert(std::size(values) == settingsfile::kKeyOrder.size());
  std::vector<std::pair<std::string, std::string>> entries;
  for (size_t i = 0; i < settingsfile::kKeyOrder.size(); ++i) entries.emplace_back(settingsfile::kKeyOrder[i], values[i]);
  return entries;
}

bool WriteFilmSettings(const std::string& iniFile, const FilmSettings& settings) {
  // The keys go to a copy that replaces the file only when all nine are in, so
  // a failure part-way (a disk that fills up) leaves the old file as it was.
  StagedFile file(iniFile);
  if (!file.Begin()) return false;
  for (const auto& [key, value] : SettingsEntries(settings)) {
    if (common::WriteIniValue(settingsfile::kSection, key, value, file.StagingPath()) != common::IniWriteResult::Written)
      return false;
  }
  return file.Commit();
}

}  // namespace config
