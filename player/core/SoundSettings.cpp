/*
 * Reads and writes the sound settings file, both locating it through SettingsPath, which prefers
 * an existing file under any letter case. Storing clamps the volume, so a stored file reads back
 * unchanged.
 */
#include "player/core/SoundSettings.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

#include "common/FileExist.h"
#include "common/Paths.h"
#include "player/core/OptionMarkers.h"

namespace player {

namespace {

constexpr std::string_view kFileName = "sound.pvo";
// A settings file is a few bytes; anything larger is not one.
constexpr qint64 kMostBytes = 4096;

// The file as it is spelt on disk, or where a new one goes.
QString SettingsPath(const std::string& programFolder) {
  const std::string path = common::ToNativePath(OptionFilePath(programFolder, kFileName));
  // An empty result means no file matches under any spelling.
  const std::string existing = common::ResolvePathIgnoringCase(path);
  if (!existing.empty()) return QString::fromStdString(existing);
  // With no file yet, the options folder is matched the same way, and its name as written is used
  // when no folder matches.
  const std::string optionsFolder = common::ToNativePath(common::JoinPath(programFolder, "options"));
  const std::string folderOnDisk = common::ResolvePathIgnoringCase(optionsFolder);
  return QString::fromStdString(common::JoinPath(folderOnDisk.empty() ? optionsFolder : folderOnDisk,
                                                 std::string(kFileName)));
}

}  // namespace

SoundSettings ReadSoundSettings(const std::string& programFolder) {
  SoundSettings settings;
  QFile file(SettingsPath(programFolder));
  if (!file.open(QIODevice::ReadOnly)) return settings;
  // Content past kMostBytes is ignored.
  const QByteArray text = file.read(kMostBytes);
  for (const QByteArray& raw : text.split('\n')) {
    // Trimming also drops the \r of lines ended by CR LF.
    const QByteArray line = raw.trimmed();
    bool ok = false;
    if (line.startsWith("volume=")) {
      // mid(7) skips "volume=": "volume=150" reads as 100, "volume=x" keeps the default, and a
      // later volume line overrides an earlier one.
      const int volume = line.mid(7).toInt(&ok);
      if (ok) settings.volume = std::clamp(volume, 0, 100);
    } else if (line == "muted=1" || line == "muted=0") {
      settings.muted = line.endsWith('1');
    }
  }
  return settings;
}

QString StoreSoundSettings(const std::string& programFolder, const SoundSettings& settings) {
  const QByteArray text = "volume=" + QByteArray::number(std::clamp(settings.volume, 0, 100)) + "\nmuted=" +
                          (settings.muted ? "1" : "0") + "\n";
  QSaveFile file(SettingsPath(programFolder));
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // A short write is cancelled, so any old file stays as it was.
  if (file.write(text) != text.size()) {
    file.cancelWriting();
    return file.errorString();
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace player
