/*
 * Reads settings.inf from the program folder through a SettingsReader and pushes each value onto a
 * FilmSettingsTarget. The reader looks up one key of the settings section per call. Values are
 * compared with exact texts, so a value other than the named ones leaves that setting of the
 * target unchanged. Whether the named film exists decides whether any step after the first colour
 * runs.
 */
#include "player/core/FilmSettings.h"

#include "common/FileExist.h"
#include "common/FilmSettingsFile.h"
#include "common/IniFile.h"
#include "common/Paths.h"

namespace player {

namespace settingsfile = common::filmsettings;
namespace keys = common::filmsettings::key;

namespace {

class SettingsReader {
 public:
  explicit SettingsReader(std::string iniFile) : iniFile_(std::move(iniFile)) {}
  // Each call reads the file again; a missing key gives the empty text.
  std::string operator()(const char* key) const { return GetIniValue(settingsfile::kSection, key, "", iniFile_); }

 private:
  std::string iniFile_;
};

void ApplyColor(const SettingsReader& read, FilmSettingsTarget& target) {
  // A value that ParseColorValue rejects leaves the background as it is.
  if (const std::optional<int> color = settingsfile::ParseColorValue(read(keys::kColor))) target.SetBackgroundColor(*color);
}

}  // namespace

FilmSettingsResult ApplyFilmSettings(const std::string& programFolder, FilmSettingsTarget& target) {
  const SettingsReader read(common::JoinPath(programFolder, settingsfile::kFileName));
  FilmSettingsResult result;

  const std::string path = read(keys::kPath);
  // The colour comes before the film test, so it applies even when the film is missing.
  ApplyColor(read, target);

  // With Directory "Yes" the film is loaded from the program folder, so that is
  // where it is looked for; the bare name would depend on the current folder.
  const std::string directory = read(keys::kDirectory);
  const std::string filmInFolder = common::JoinPath(programFolder, path);
  const std::string testedPath = directory == settingsfile::kYes ? filmInFolder : path;
  // For example, path "intro.swf" with Directory "Yes" tests the program folder joined with
  // "intro.swf". With any other Directory value, the bare "intro.swf" is tested.
  if (FileExist(common::Trim(testedPath)) != kTrue) return result;
  result.filmFound = true;

  // The caption shows the path as written in the file, not the joined path.
  target.SetCaption("Plyvanto (" + path + ")");
  // With a Directory value other than Yes or No, no movie is set, even though the film test passed
  // and the caption is set.
  if (directory == settingsfile::kYes) {
    target.SetMovie(filmInFolder);
  } else if (directory == settingsfile::kNo) {
    target.SetMovie(path);
  }

  // Both the stop and the cleared playing flag are applied, and the result also tells the caller
  // to keep the film stopped.
  if (read(keys::kPlayStartUp) == settingsfile::kNo) {
    target.Stop();
    target.SetPlaying(false);
    result.playAtStartUp = false;
  }

  const std::string repeat = read(keys::kRepeat);
  if (repeat == settingsfile::kYes) target.SetLoop(true);
  if (repeat == settingsfile::kNo) target.SetLoop(false);

  if (read(keys::kMenu) == settingsfile::kNo) target.SetMenu(false);

  const std::string quality = read(keys::kQuality);
  const std::string setQuality = read(keys::kSetQuality);
  // The Quality and SetQuality keys act independently, so both SetQuality2 and SetQuality(1) may
  // be called.
  if (quality == settingsfile::kQualityMiddle) target.SetQuality2("AutoHigh");
  if (quality == settingsfile::kQualityBad) target.SetQuality2("Low");
  if (setQuality == settingsfile::kNo) target.SetQuality(1);

  // The colour is set again after the film and quality steps.
  ApplyColor(read, target);

  if (read(keys::kWindow) == settingsfile::kWindowFullscreen) target.Fullscreen();
  return result;
}

}  // namespace player
