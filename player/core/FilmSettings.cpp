#include "player/core/FilmSettings.h"

#include <charconv>
#include <cstdint>

#include "common/FileExist.h"
#include "common/IniFile.h"
#include "common/Paths.h"

namespace player {

std::optional<int> ParseColorNumber(const std::string& text) {
  const std::string trimmed = common::Trim(text);
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  if (first != last && *first == '+') ++first;  // from_chars takes "-" but not "+"
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) return std::nullopt;
  // Colour numbers up to 0xFFFFFFFF are kept as the same 32 bits.
  if (value < INT32_MIN || value > static_cast<std::int64_t>(UINT32_MAX)) return std::nullopt;
  return static_cast<int>(static_cast<std::uint32_t>(value));
}

namespace {

class SettingsReader {
 public:
  explicit SettingsReader(std::string iniFile) : iniFile_(std::move(iniFile)) {}
  std::string operator()(const char* key) const { return GetIniValue(kSettingsSection, key, "", iniFile_); }

 private:
  std::string iniFile_;
};

void ApplyColor(const SettingsReader& read, FilmSettingsTarget& target) {
  if (const std::optional<int> color = ParseColorNumber(read("Color"))) target.SetBackgroundColor(*color);
}

}  // namespace

FilmSettingsResult ApplyFilmSettings(const std::string& programFolder, FilmSettingsTarget& target) {
  const SettingsReader read(common::JoinPath(programFolder, kSettingsFileName));
  FilmSettingsResult result;

  const std::string path = read("Path");
  ApplyColor(read, target);

  // With Directory "Yes" the film is loaded from the program folder, so that is
  // where it is looked for; the bare name would depend on the current folder.
  const std::string directory = read("Directory");
  const std::string filmInFolder = common::JoinPath(programFolder, path);
  const std::string testedPath = directory == "Yes" ? filmInFolder : path;
  if (FileExist(common::Trim(testedPath)) != kTrue) return result;
  result.filmFound = true;

  target.SetCaption("Plyvanto (" + path + ")");
  if (directory == "Yes") {
    target.SetMovie(filmInFolder);
  } else if (directory == "No") {
    target.SetMovie(path);
  }

  if (read("PlayStartUp") == "No") {
    target.Stop();
    target.SetPlaying(false);
    result.playAtStartUp = false;
  }

  const std::string repeat = read("Repeat");
  if (repeat == "Yes") target.SetLoop(true);
  if (repeat == "No") target.SetLoop(false);

  if (read("Menu") == "No") target.SetMenu(false);

  const std::string quality = read("Quality");
  const std::string setQuality = read("SetQuality");
  if (quality == "Middle") target.SetQuality2("AutoHigh");
  if (quality == "Bad") target.SetQuality2("Low");
  if (setQuality == "No") target.SetQuality(1);

  ApplyColor(read, target);

  if (read("Window") == "Fullscreen") target.Fullscreen();
  return result;
}

}  // namespace player
