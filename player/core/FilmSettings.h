#pragma once
// The film settings file "settings.inf" beside the player turns the player into a
// film runtime: it names one film and how to show it. `config` writes it.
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
// Every comparison is exact and case-sensitive: "yes" is neither "Yes" nor "No".
#include <optional>
#include <string>

namespace player {

inline constexpr const char* kSettingsFileName = "settings.inf";
inline constexpr const char* kSettingsSection = "Settings";

// What applying the settings does to the main window and its Flash control.
class FilmSettingsTarget {
 public:
  virtual ~FilmSettingsTarget() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetMovie(const std::string& movie) = 0;
  virtual void SetBackgroundColor(int colorNumber) = 0;
  virtual void Stop() = 0;
  virtual void SetPlaying(bool playing) = 0;
  virtual void SetLoop(bool loop) = 0;
  virtual void SetMenu(bool menu) = 0;
  virtual void SetQuality(int quality) = 0;
  virtual void SetQuality2(const std::string& quality) = 0;
  virtual void Fullscreen() = 0;
};

struct FilmSettingsResult {
  // False when the film the settings name does not exist: only the colour was
  // applied and the rest of the start-up's load step is skipped.
  bool filmFound = false;
  // False when PlayStartUp is "No": the film must stay stopped after start-up.
  bool playAtStartUp = true;
};

// Applies "settings.inf" of the program folder to `target`, step by step in a
// fixed order: colour, existence of the film, caption, film, PlayStartUp, Repeat,
// Menu, quality, colour again, Window. A missing key reads as the empty text.
FilmSettingsResult ApplyFilmSettings(const std::string& programFolder, FilmSettingsTarget& target);

// A colour value as the settings file holds it: a decimal integer (a sign
// allowed) that fits 32 bits. Empty, missing or not a number gives nothing, and
// the background is then left as it is.
std::optional<int> ParseColorNumber(const std::string& text);

}  // namespace player
