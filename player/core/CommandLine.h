#pragma once
// The player's command line is one text: everything after the program name.
// On this platform a program receives separate arguments, so they are joined with
// single blanks first. That makes "/menu" and "\menu" switches, and lets a film
// name with blanks arrive whole whether the shell quoted it or split it.
#include <QString>
#include <QStringList>

namespace player {

// The arguments after the program name, joined with single blanks.
QString JoinCommandLine(const QStringList& arguments);

// Exactly "/menu" or "\menu", letter case included: the interactive menu switch.
bool IsMenuSwitch(const QString& commandLine);

// Whether the command line names a film to load: neither exactly empty nor exactly
// one blank, and an existing file once the blanks around it are removed. The film
// is then loaded by the command line as received, blanks and all.
bool NamesExistingFilm(const QString& commandLine);

}  // namespace player
