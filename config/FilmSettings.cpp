#include "config/FilmSettings.h"

#include <algorithm>
#include <charconv>

#include "common/IniFile.h"
#include "config/StagedFile.h"

namespace config {
namespace {

constexpr std::uint32_t kLargestColor = 0xFFFFFF;

std::string YesNo(bool value) { return value ? "Yes" : "No"; }

std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// "Yes" and "No" set the switch; any other text leaves it as it was.
bool ReadSwitch(const std::string& iniFile, const char* key, bool current) {
  const std::string value = GetIniValue(kSettingsSection, key, "", iniFile);
  if (value == "Yes") return true;
  if (value == "No") return false;
  return current;
}

}  // namespace

std::optional<std::uint32_t> ParseColorNumber(const std::string& text) {
  const bool digitsOnly =
      !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digitsOnly) return std::nullopt;
  std::uint64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size() || number > kLargestColor) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

FilmSettings ReadFilmSettings(const std::string& iniFile, const FilmSettings& current) {
  FilmSettings read = current;
  read.path = GetIniValue(kSettingsSection, "Path", current.path, iniFile);

  // The current colour is the default, so a missing key keeps it; a value that
  // is no colour number keeps it too instead of failing the whole load.
  const std::string color = GetIniValue(kSettingsSection, "Color", std::to_string(current.color), iniFile);
  read.color = ParseColorNumber(color).value_or(current.color);

  read.directory = ReadSwitch(iniFile, "Directory", current.directory);
  read.playStartUp = ReadSwitch(iniFile, "PlayStartUp", current.playStartUp);
  read.repeat = ReadSwitch(iniFile, "Repeat", current.repeat);
  read.menu = ReadSwitch(iniFile, "Menu", current.menu);
  read.setQuality = ReadSwitch(iniFile, "SetQuality", current.setQuality);

  const std::string quality = GetIniValue(kSettingsSection, "Quality", "", iniFile);
  if (std::find(kQualityNames.begin(), kQualityNames.end(), quality) != kQualityNames.end()) read.quality = quality;

  const std::string window = GetIniValue(kSettingsSection, "Window", "", iniFile);
  if (window == "Normal") read.fullscreen = false;
  if (window == "Fullscreen") read.fullscreen = true;
  return read;
}

std::vector<std::pair<std::string, std::string>> SettingsEntries(const FilmSettings& settings) {
  return {
      {"Path", FirstLine(settings.path)},
      {"Directory", YesNo(settings.directory)},
      {"PlayStartUp", YesNo(settings.playStartUp)},
      {"Repeat", YesNo(settings.repeat)},
      {"Menu", YesNo(settings.menu)},
      {"SetQuality", YesNo(settings.setQuality)},
      {"Quality", settings.quality},
      {"Window", settings.fullscreen ? "Fullscreen" : "Normal"},
      {"Color", std::to_string(settings.color)},
  };
}

bool WriteFilmSettings(const std::string& iniFile, const FilmSettings& settings) {
  // The keys go to a copy that replaces the file only when all nine are in, so
  // a failure part-way (a disk that fills up) leaves the old file as it was.
  StagedFile file(iniFile);
  if (!file.Begin()) return false;
  for (const auto& [key, value] : SettingsEntries(settings)) {
    if (common::WriteIniValue(kSettingsSection, key, value, file.StagingPath()) != common::IniWriteResult::Written)
      return false;
  }
  return file.Commit();
}

}  // namespace config
