/*
 * Builds a film runtime by copying the player program, the settings file and the option markers
 * from the program folder into a chosen folder, and turns each result into text for the user.
 * MakeFilmRuntime first checks that the configurator and every source exist, then resolves and
 * checks the target. It then stages every copy through Stage into a QSaveFile, so no target file
 * is replaced until all copies are written, and only then commits them in turn. The sources list
 * is built from RuntimeFiles and later indexed in step with a second call to it, so both loops
 * must walk the same list. DescribeRuntime and MissingFilmNote only read: one maps an outcome to
 * text and an icon, the other reads the settings file to warn of a film the target lacks.
 */
#include "player/tools/FilmRuntime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <vector>

#include "common/FileExist.h"
#include "common/FilmSettingsFile.h"
#include "common/IniFile.h"
#include "common/Paths.h"

namespace player::tools {
namespace {

const QString kOptionsFolder = QStringLiteral("options");
// Both markers go under the options folder in the order listed; MissingSourceOutcome reports a
// missing one of them as MarkerMissing.
const QStringList kRequiredMarkers = {QStringLiteral("option.pvo"), QStringLiteral("mk.pvo")};
// Stage's buffer has this size whatever the file's size, so a copy uses one megabyte of memory at
// most.
constexpr qint64 kCopyChunk = qint64{1} << 20;

QString PlayerName() { return QString::fromStdString(common::ProgramFileName("plyvanto.exe")); }
QString ConfiguratorName() { return QString::fromStdString(common::ProgramFileName("config.exe")); }

// A file of the program folder as it lies on disk, found the way the player
// finds its own files; empty when it is not there.
QString SourceFile(const std::string& programFolder, const QString& tail) {
  const std::string path = common::Trim(common::JoinPath(programFolder, tail.toStdString()));
  // Any answer from FileExist other than kTrue counts as absent, and the caller takes the empty
  // result for a missing source.
  if (FileExist(path) != kTrue) return {};
  return QString::fromStdString(common::ResolvePathIgnoringCase(common::ToNativePath(path)));
}

// `name` in `folder`: an entry that differs only in letter case is reused, so
// that the runtime does not end up with OPTION.PVO beside option.pvo.
QString TargetFile(const QString& folder, const QString& name) {
  const QString wanted = QDir(folder).filePath(name);
  // When the lookup finds no entry, the name is used as given, and a new entry is made with that
  // case.
  const QString onDisk = QString::fromStdString(common::ResolvePathIgnoringCase(wanted.toStdString()));
  return onDisk.isEmpty() ? wanted : onDisk;
}

// Copies `source` into a new temporary file for `target`, not yet renamed.
// Empty on success, else what went wrong.
QString Stage(const QString& source, QSaveFile& target, bool& sourceFailed) {
  QFile input(source);
  // sourceFailed is set only when the source cannot be opened or read; it stays false for target
  // failures, and the caller uses it to choose between SourceUnreadable and TargetUnwritable.
  if (!input.open(QIODevice::ReadOnly)) {
    sourceFailed = true;
    return input.errorString();
  }
  // The source is opened first, so an unreadable source is reported even when the target is also
  // unwritable. QSaveFile writes to a temporary file, and the target stays untouched until commit.
  if (!target.open(QIODevice::WriteOnly)) return target.errorString();
  std::vector<char> chunk(static_cast<size_t>(kCopyChunk));
  for (;;) {
    const qint64 got = input.read(chunk.data(), kCopyChunk);
    if (got < 0) {
      sourceFailed = true;
      return input.errorString();
    }
    if (got == 0) break;
    // A short write counts as a failure; the partial temporary file goes away when the uncommitted
    // QSaveFile is destroyed.
    if (target.write(chunk.data(), got) != got) return target.errorString();
  }
  // The player must stay a program; the others keep their modes too.
  if (!target.setPermissions(input.permissions())) return target.errorString();
  return {};
}

// Maps a missing source's relative name to its outcome by comparing it with the names RuntimeFiles
// uses; any name that is neither the player nor the settings file is taken for a marker.
RuntimeOutcome MissingSourceOutcome(const QString& tail) {
  if (tail == PlayerName()) return RuntimeOutcome::PlayerMissing;
  if (tail == QLatin1String(common::filmsettings::kFileName)) return RuntimeOutcome::SettingsMissing;
  return RuntimeOutcome::MarkerMissing;
}

// Every failure report leaves targetFolder empty; only a made runtime fills it.
RuntimeReport Failure(RuntimeOutcome outcome, const QString& detail) {
  RuntimeReport report;
  report.outcome = outcome;
  report.detail = detail;
  return report;
}

}  // namespace

// The order is: the player, the settings file, options/option.pvo, options/mk.pvo. The markers
// always use "/", and MakeFilmRuntime splits them again at that separator.
QStringList RuntimeFiles() {
  QStringList files{PlayerName(), QString::fromLatin1(common::filmsettings::kFileName)};
  for (const QString& marker : kRequiredMarkers) files << kOptionsFolder + QLatin1Char('/') + marker;
  return files;
}

RuntimeReport MakeFilmRuntime(const std::string& programFolder, const QString& targetText) {
  // The configurator is only checked for presence; it is not in RuntimeFiles and is never copied.
  if (SourceFile(programFolder, ConfiguratorName()).isEmpty()) {
    return Failure(RuntimeOutcome::ConfiguratorMissing, ConfiguratorName());
  }
  // Every source, found before anything is written.
  QStringList sources;
  for (const QString& tail : RuntimeFiles()) {
    const QString source = SourceFile(programFolder, tail);
    // The first missing file stops the run, so only it is reported even when others are missing
    // too.
    if (source.isEmpty()) {
      return Failure(MissingSourceOutcome(tail), tail);
    }
    sources << source;
  }

  // An empty resolved path, or one that is not a folder, gives TargetMissing; the report carries
  // the resolved path, but DescribeRuntime shows the user's own text.
  const QString target = QString::fromStdString(common::ResolveUserPath(targetText.toStdString()));
  const QFileInfo targetInfo(target);
  if (target.isEmpty() || !targetInfo.isDir()) return Failure(RuntimeOutcome::TargetMissing, target);
  // Comparing canonical paths also catches the program folder when it is reached through another
  // spelling or a link.
  if (targetInfo.canonicalFilePath() == QFileInfo(QString::fromStdString(programFolder)).canonicalFilePath()) {
    return Failure(RuntimeOutcome::TargetIsProgramFolder, target);
  }

  // The options folder: the one there, or a new one that goes again if the copies fail.
  QString optionsFolder = TargetFile(target, kOptionsFolder);
  bool madeOptionsFolder = false;
  if (!QFileInfo(optionsFolder).isDir()) {
    // A plain file named options blocks the folder, and no mkdir is tried over it.
    if (QFileInfo::exists(optionsFolder) || !QDir(target).mkdir(kOptionsFolder)) {
      return Failure(RuntimeOutcome::TargetUnwritable,
                     QStringLiteral("the folder %1 could not be made there").arg(kOptionsFolder));
    }
    // Recorded so that the folder is removed again only if this run made it; a folder that was
    // there before is left alone.
    madeOptionsFolder = true;
  }
  // rmdir removes only an empty folder, which holds here once the uncommitted copies inside it are
  // destroyed.
  const auto undoOptionsFolder = [&] {
    if (madeOptionsFolder) QDir(target).rmdir(kOptionsFolder);
  };

  std::vector<std::unique_ptr<QSaveFile>> copies;
  const QStringList tails = RuntimeFiles();
  // sources[i] pairs with tails[i] because both come from RuntimeFiles in the same order.
  for (qsizetype i = 0; i < tails.size(); ++i) {
    const bool inOptions = tails[i].startsWith(kOptionsFolder + QLatin1Char('/'));
    // For options/mk.pvo this gives mk.pvo, which goes into optionsFolder, whose letter case on
    // disk may differ from "options".
    const QString name = inOptions ? tails[i].mid(kOptionsFolder.size() + 1) : tails[i];
    // Each QSaveFile is kept in copies, so its temporary file lives until every copy is staged;
    // nothing is renamed in this loop.
    copies.push_back(std::make_unique<QSaveFile>(TargetFile(inOptions ? optionsFolder : target, name)));
    bool sourceFailed = false;
    const QString problem = Stage(sources[i], *copies.back(), sourceFailed);
    if (!problem.isEmpty()) {
      copies.clear();  // unsaved copies remove their temporary files
      // The copies are cleared before this call, so a new options folder is already empty when the
      // undo tries to remove it.
      undoOptionsFolder();
      return Failure(sourceFailed ? RuntimeOutcome::SourceUnreadable : RuntimeOutcome::TargetUnwritable,
                     sourceFailed ? tails[i] + QStringLiteral(": ") + problem : problem);
    }
  }
  // The commits run in RuntimeFiles order, so the player is replaced first and the markers last.
  for (auto& copy : copies) {
    // Renaming within one folder after a whole write hardly fails; if it does,
    // the files renamed before it stay, and the message says so.
    if (!copy->commit()) {
      return Failure(RuntimeOutcome::TargetUnwritable,
                     copy->errorString() + QStringLiteral(" (files renamed before it were replaced)"));
    }
  }
  // A successful report keeps outcome Made and an empty detail, and names the resolved target.
  RuntimeReport made;
  made.targetFolder = target;
  return made;
}

// Every case except Made keeps the default exclamation icon. The detail fills the text for missing
// files and failures, while the target cases show the user's text rather than the resolved path.
RuntimeMessage DescribeRuntime(const RuntimeReport& report, const QString& targetText) {
  using platform::MessageIcon;
  switch (report.outcome) {
    case RuntimeOutcome::Made:
      return {QStringLiteral("The film runtime is now in %1.").arg(QDir::toNativeSeparators(report.targetFolder)),
              MessageIcon::Information};
    case RuntimeOutcome::ConfiguratorMissing:
      return {QStringLiteral("The configurator (%1) is missing from the program folder. Nothing was copied.")
                  .arg(report.detail)};
    case RuntimeOutcome::SettingsMissing:
      return {QStringLiteral("There is no %1 in the program folder: make one with \"Configurate file\" first. "
                             "Nothing was copied.")
                  .arg(report.detail)};
    case RuntimeOutcome::PlayerMissing:
      return {QStringLiteral("The player program %1 is missing from the program folder. Nothing was copied.")
                  .arg(report.detail)};
    case RuntimeOutcome::SourceUnreadable:
      return {
          QStringLiteral("A file of the program folder cannot be read (%1). Nothing was copied.").arg(report.detail)};
    case RuntimeOutcome::MarkerMissing:
      return {QStringLiteral("The player needs %1, which is missing from the program folder. Nothing was copied.")
                  .arg(report.detail)};
    case RuntimeOutcome::TargetMissing:
      return {QStringLiteral("The folder %1 does not exist. Nothing was copied.").arg(targetText)};
    case RuntimeOutcome::TargetIsProgramFolder:
      return {
          QStringLiteral("%1 is the program folder itself: choose another folder for the runtime.").arg(targetText)};
    case RuntimeOutcome::TargetUnwritable:
      return {QStringLiteral("The runtime could not be written to %1: %2.").arg(targetText, report.detail)};
  }
  // Reached only for a value outside the enumeration: empty text with the default icon.
  return {};
}

QString MissingFilmNote(const std::string& programFolder, const QString& targetText) {
  namespace settings = common::filmsettings;
  const std::string settingsFile = common::ToNativePath(common::JoinPath(programFolder, settings::kFileName));
  // Only a Directory value equal to kYes places the film in the runtime folder; any other value,
  // including the empty default, gives no warning.
  if (common::ReadIniValue(settings::kSection, settings::key::kDirectory, "", settingsFile) != settings::kYes)
    return {};
  const std::string film = common::ReadIniValue(settings::kSection, settings::key::kPath, "", settingsFile);
  const std::string target = common::ResolveUserPath(targetText.toStdString());
  // The film path is trimmed and joined to the resolved target; when that file exists, there is
  // nothing to warn about.
  if (FileExist(common::Trim(common::JoinPath(target, common::Trim(film)))) == kTrue) return {};
  return QStringLiteral("Copy %1 into this folder too: the runtime plays it from there.")
      .arg(QString::fromStdString(film));
}

}  // namespace player::tools
