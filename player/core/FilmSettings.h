#pragma once
// The film settings file "settings.inf" beside the player turns the player into a
// film runtime: it names one film and how to show it. `config` writes it; its
// keys and values are described in common/FilmSettingsFile.h.
#include <string>

namespace player {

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

}  // namespace player
