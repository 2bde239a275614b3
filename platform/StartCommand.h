#pragma once
// How a command line handed to the desktop layer is carried out.
//
// - "explorer" or "explorer.exe" (any case) followed by a target opens the target
//   with the desktop's default handler. Targets that may be opened: http and https
//   addresses, file addresses and paths of existing folders and of existing files
//   that are not executable. Anything else is refused, so a command line can never
//   run a command through it.
// - "explorer" alone opens the file manager at the home folder.
// - Otherwise the command line names a program: when the whole line is the path
//   of an existing executable file, that program starts without arguments (so a
//   program folder with blanks in its name works); else the first word is the
//   program and the rest, split at blanks, its arguments. A program that is not an
//   existing executable file is refused. The PATH is not searched.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace platform {

struct StartAction {
  enum class Kind { OpenAddress, OpenFileManager, RunProgram, Refuse };
  Kind kind = Kind::Refuse;
  QUrl address;         // OpenAddress
  QString program;      // RunProgram
  QStringList arguments;
};

StartAction ClassifyCommand(const QString& commandLine);

}  // namespace platform
