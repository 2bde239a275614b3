#pragma once
// The player's volume and mute switch, kept from one run to the next in
// options/sound.pvo of the program folder: two lines, "volume=N" (0 to 100)
// and "muted=1" or "muted=0". A missing file, or a line that cannot be read,
// leaves that setting at its default (full volume, not muted).
#include <QString>
#include <string>

namespace player {

struct SoundSettings {
  int volume = 100;  // percent
  bool muted = false;
  bool operator==(const SoundSettings&) const = default;
};

SoundSettings ReadSoundSettings(const std::string& programFolder);

// Writes the settings through a temporary file that replaces the old one
// only when complete. Empty on success, else why it failed.
QString StoreSoundSettings(const std::string& programFolder, const SoundSettings& settings);

}  // namespace player
