#pragma once
// `plyvanto --help` and `plyvanto --version` print a short text and end at
// once, before any window is made (so they work without a display too). Only
// a command line of exactly that one argument counts; every other command
// line keeps the start-up rules (see CommandLine.h).
#include <QString>
#include <QStringList>
#include <optional>

namespace player {

// The text to print for `arguments` (those after the program name), or
// nothing when the player starts as usual.
std::optional<QString> InformationSwitchText(const QStringList& arguments);

}  // namespace player
