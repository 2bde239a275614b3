/*
 * Turns a command line into a StartAction without running anything. An explorer command becomes an
 * address or file-manager action through OpenTarget. Any other line becomes a program start, but
 * only when it names an existing executable file. Everything else keeps the default kind, Refuse.
 * Paths go through the common path helpers before the file tests.
 */
#include "platform/StartCommand.h"

#include <QFileInfo>

#include "common/FileExist.h"
#include "common/Paths.h"

namespace platform {
namespace {

QString NativePath(const QString& path) { return QString::fromStdString(common::ToNativePath(path.toStdString())); }

// A folder, a missing name or a file that is not executable all fail this test.
bool IsExecutableFile(const QString& path) {
  const QFileInfo info(NativePath(path));
  return info.isFile() && info.isExecutable();
}

StartAction OpenTarget(const QString& target) {
  StartAction action;
  if (target.isEmpty()) {
    action.kind = StartAction::Kind::OpenFileManager;
    return action;
  }
  // Strict parsing leaves a malformed address invalid instead of repairing it, so it cannot pass
  // as http.
  const QUrl url(target, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if ((scheme == "http" || scheme == "https") && url.isValid() && !url.host().isEmpty()) {
    action.kind = StartAction::Kind::OpenAddress;
    action.address = url;
    return action;
  }
  // Names on disk are found as the file test finds them: every part without regard to case.
  const QString named = scheme == "file" ? url.toLocalFile() : target;
  const QFileInfo info(QString::fromStdString(common::ResolveUserPath(named.toStdString())));
  // Executable files and names that match nothing stay Refuse, so the explorer form never starts a
  // program.
  if (info.isDir() || (info.isFile() && !info.isExecutable())) {
    action.kind = StartAction::Kind::OpenAddress;
    action.address = QUrl::fromLocalFile(info.absoluteFilePath());
  }
  return action;
}

}  // namespace

StartAction ClassifyCommand(const QString& commandLine) {
  const QString line = commandLine.trimmed();
  // Only the first blank splits the line. For example, "tool.sh -a  b" gives "tool.sh" and "-a
  // b", and that rest later splits into "-a" and "b" with the empty parts dropped.
  const qsizetype blank = line.indexOf(' ');
  const QString first = blank < 0 ? line : line.left(blank);
  const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();

  // The explorer word is tested before the empty-line check, so "explorer" alone reaches
  // OpenTarget with an empty target.
  if (first.compare("explorer", Qt::CaseInsensitive) == 0 || first.compare("explorer.exe", Qt::CaseInsensitive) == 0)
    return OpenTarget(rest);

  StartAction action;
  if (line.isEmpty()) return action;
  // For example, "/opt/My Tool/run" starts as one path when it exists. Only otherwise is "/opt/My"
  // tried, with "Tool/run" as its argument.
  if (IsExecutableFile(line)) {
    action.kind = StartAction::Kind::RunProgram;
    action.program = NativePath(line);
  } else if (IsExecutableFile(first)) {
    action.kind = StartAction::Kind::RunProgram;
    action.program = NativePath(first);
    action.arguments = rest.split(' ', Qt::SkipEmptyParts);
  }
  return action;
}

}  // namespace platform
