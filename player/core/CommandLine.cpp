/*
 * Joins the player's arguments into one command-line text and tests that text for the menu switch
 * or for a film to load.
 */
#include "player/core/CommandLine.h"

#include "common/FileExist.h"
#include "common/Paths.h"

namespace player {

QString JoinCommandLine(const QStringList& arguments) { return arguments.join(QLatin1Char(' ')); }

bool IsMenuSwitch(const QString& commandLine) {
  return commandLine == QLatin1String("/menu") || commandLine == QLatin1String("\\menu");
}

bool NamesExistingFilm(const QString& commandLine) {
  // Only these two texts are rejected outright. Any other text is trimmed for the file test, while
  // the caller loads it untrimmed.
  if (commandLine.isEmpty() || commandLine == QLatin1String(" ")) return false;
  return FileExist(common::Trim(commandLine.toStdString())) == kTrue;
}

}  // namespace player
