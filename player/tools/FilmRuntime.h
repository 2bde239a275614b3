#pragma once
// Making a film runtime: a folder in which the player plays one film at start
// with fixed settings. It receives copies of the player program, the program
// folder's settings.inf and the two markers without which the player does not
// start (options/option.pvo and options/mk.pvo).
//
// Either every file arrives or none does: each copy goes to a temporary file
// beside its target, and only when all are written whole are they renamed
// over the targets. A target folder that does not exist, cannot be written or
// is the program folder itself, and a missing source, stop the run with a
// report that names the problem.
#include <QString>
#include <QStringList>
#include <string>

#include "platform/Desktop.h"

namespace player::tools {

enum class RuntimeOutcome {
  Made,
  ConfiguratorMissing,    // config is not in the program folder
  SettingsMissing,        // settings.inf is not in the program folder
  PlayerMissing,          // the player program is not in the program folder
  MarkerMissing,          // a required marker is not in the program folder's options folder
  SourceUnreadable,       // a file of the program folder could not be read
  TargetMissing,          // the target text names no existing folder
  TargetIsProgramFolder,  // copying there would copy the files onto themselves
  TargetUnwritable        // a copy could not be made there; nothing was changed
};

struct RuntimeReport {
  RuntimeOutcome outcome = RuntimeOutcome::Made;
  QString targetFolder;  // the folder the target text names, as found on disk
  QString detail;        // the missing file, or the system's words for a failure
};

// The files a runtime receives, relative to the program folder, in the order
// they are copied.
QStringList RuntimeFiles();

// Copies the runtime's files from `programFolder` into the folder `targetText`
// names (either separator, the drive rule, names matched without regard to
// case; see common/FileExist.h).
RuntimeReport MakeFilmRuntime(const std::string& programFolder, const QString& targetText);

// What the runtime maker says about a report.
struct RuntimeMessage {
  QString text;
  platform::MessageIcon icon = platform::MessageIcon::Exclamation;
};
RuntimeMessage DescribeRuntime(const RuntimeReport& report, const QString& targetText);

// A warning for the last page: the settings name a film in the runtime's own
// folder (Directory "Yes") that the target folder does not hold. Empty when
// there is nothing to warn about.
QString MissingFilmNote(const std::string& programFolder, const QString& targetText);

}  // namespace player::tools
