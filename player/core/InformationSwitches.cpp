/*
 * Maps a lone --help or --version argument to the text to print. The version text uses the
 * PLYVANTO_VERSION macro, which has to expand to a string literal because QStringLiteral needs
 * one. Every other argument list gives nothing, and the caller then starts the player as usual.
 */
#include "player/core/InformationSwitches.h"

namespace player {

namespace {

QString VersionText() { return QStringLiteral("Plyvanto %1\n").arg(QStringLiteral(PLYVANTO_VERSION)); }

QString HelpText() {
  return QStringLiteral(
      "Usage: plyvanto [FILM]\n"
      "       plyvanto /menu\n"
      "\n"
      "Plays a Flash film (SWF). Without a film the player starts empty; open one\n"
      "with \"Load movie\", the address bar, or by dropping it onto the window.\n"
      "\n"
      "  FILM          a film to play: every argument joined with blanks names it,\n"
      "                so a name with blanks needs no quotes\n"
      "  /menu         opens the interactive menu\n"
      "  --trace FILM  plays the film and writes what it traces to standard error\n"
      "  --help        prints this text\n"
      "  --version     prints the player's version\n"
      "\n"
      "The player's settings are files in its program folder (options/, settings.inf).\n");
}

}  // namespace

std::optional<QString> InformationSwitchText(const QStringList& arguments) {
  // With any other count, even one that begins with --help, nothing comes back. So "plyvanto
  // --help x" goes on as an ordinary command line.
  if (arguments.size() != 1) return std::nullopt;
  // Matching is exact and case-sensitive, so "--HELP" or "-h" gives nothing.
  if (arguments[0] == QLatin1String("--help")) return HelpText();
  if (arguments[0] == QLatin1String("--version")) return VersionText();
  return std::nullopt;
}

}  // namespace player
