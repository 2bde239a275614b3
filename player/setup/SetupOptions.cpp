/*
 * Stores the setup choices as marker files. A chosen option gets a byte copy of the template
 * option file, and an option not chosen has its marker deleted. ApplySetupOptions turns the four
 * choices into marker and presence pairs, and StoreMarker sends each one to WriteMarker or
 * DeleteMarker. Every helper reports failure as a non-empty reason; an empty string means success.
 * Paths are looked up with ResolvePathIgnoringCase, so an existing file is found under any letter
 * case.
 */
#include "player/setup/SetupOptions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/FileExist.h"
#include "common/Paths.h"
#include "player/core/OptionMarkers.h"

namespace player {
namespace {

QString Native(const std::string& path) { return QString::fromStdString(path); }

// The file on disk that the marker's name stands for: an existing file under
// any letter case, else the lower-case name in the options folder as it is
// spelt on disk.
QString MarkerFileOnDisk(const std::string& programFolder, const std::string& marker) {
  const std::string path = common::ToNativePath(OptionFilePath(programFolder, marker));
  const std::string existing = common::ResolvePathIgnoringCase(path);
  // An empty result means that no file matches under any case.
  if (!existing.empty()) return Native(existing);
  const std::string optionsFolder = common::ToNativePath(common::JoinPath(programFolder, "options"));
  const std::string folderOnDisk = common::ResolvePathIgnoringCase(optionsFolder);
  // The folder is also looked up by case, so a new marker lands in the options folder as it is
  // spelt on disk; when no such folder is found the plain path is used.
  return Native(common::JoinPath(folderOnDisk.empty() ? optionsFolder : folderOnDisk, marker));
}

// Whether the existing file at `path` may be written, tried without changing it.
bool OpenableForWriting(const QString& path) {
  QFile file(path);
  // Append leaves the content untouched; WriteOnly alone would truncate the file on a QFile.
  return file.open(QIODevice::WriteOnly | QIODevice::Append);
}

QString WriteMarker(const std::string& programFolder, const std::string& marker) {
  const std::string templatePath = common::ResolvePathIgnoringCase(
      common::ToNativePath(OptionFilePath(programFolder, std::string(marker::kOption))));
  QFile source(Native(templatePath));
  // An empty path means the template was not found under any spelling.
  if (templatePath.empty() || !source.open(QIODevice::ReadOnly)) {
    return QStringLiteral("the template options/option.pvo cannot be read");
  }
  const QByteArray bytes = source.readAll();
  // readAll does not report errors itself, so the device's error state is checked to catch a
  // failed read.
  if (source.error() != QFileDevice::NoError) return source.errorString();

  const QString target = MarkerFileOnDisk(programFolder, marker);
  const QFileInfo existing(target);
  if (existing.isDir()) return QStringLiteral("a folder of that name is in the way");
  // Replacing goes through a new file, which would get past a write-protected one.
  if (existing.exists() && !OpenableForWriting(target)) return QStringLiteral("the file is write-protected");
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // A short write cancels the save, and the old marker stays in place; only commit replaces the
  // target.
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return file.errorString();
  }
  if (!file.commit()) return file.errorString();
  return {};
}

QString DeleteMarker(const std::string& programFolder, const std::string& marker) {
  // A marker that the existence test does not find counts as deleted, so an unchosen option with
  // no marker never fails.
  if (!OptionFilePresent(programFolder, marker)) return {};
  QFile file(MarkerFileOnDisk(programFolder, marker));
  if (!file.remove()) return file.errorString();
  return {};
}

}  // namespace

QString StoreMarker(const std::string& programFolder, const std::string& marker, bool present) {
  return present ? WriteMarker(programFolder, marker) : DeleteMarker(programFolder, marker);
}

std::vector<MarkerFailure> ApplySetupOptions(const SetupChoices& choices, const std::string& programFolder) {
  // The extras marker is inverted: it hides extras, so it is present when extras are off. With the
  // default choices all four markers are deleted.
  const std::pair<std::string_view, bool> markers[] = {
      {marker::kHideExtras, !choices.extrasEnabled},
      {marker::kHideBar, choices.addressBarDisabled},
      {marker::kRunMax, choices.startMaximized},
      {marker::kNoSkin, choices.noSkin},
  };
  std::vector<MarkerFailure> failures;
  for (const auto& [name, present] : markers) {
    const std::string marker(name);
    const QString reason = StoreMarker(programFolder, marker, present);
    if (!reason.isEmpty()) {
      // The path is worked out again for the message, using the same lookup that StoreMarker used.
      failures.push_back({marker, MarkerFileOnDisk(programFolder, marker).toStdString(), reason});
    }
  }
  return failures;
}

}  // namespace player
