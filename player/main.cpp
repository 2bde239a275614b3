// plyvanto: the player program.
#include <QApplication>
#include <QStringList>
#include <iostream>
#include <optional>

#include "common/Paths.h"
#include "platform/Desktop.h"
#include "player/core/CommandLine.h"
#include "player/core/InformationSwitches.h"
#include "player/core/StartUp.h"
#include "player/core/TraceSwitch.h"
#include "player/core/WindowRegistry.h"
#include "player/info/InfoParts.h"
#include "player/menu/Favourites.h"
#include "player/menu/InteractiveMenu.h"
#include "player/online/OnlineParts.h"
#include "player/setup/SetupParts.h"
#include "player/sources/AddressSources.h"
#include "player/tools/ToolParts.h"

namespace {

// The parts of the player that serve the main window's start-up and commands
// fill in their hooks here, one call each, as they are added.
void InstallParts(player::PartHooks& hooks) {
  player::sources::InstallAddressSources(hooks);
  player::InstallInfoWindows(hooks);
  player::InstallOnlineParts(hooks);
  player::InstallFilmTools(hooks);
  player::InstallSetupParts(hooks);  // builds on the hooks of the parts above
  player::menu::InstallInteractiveMenu(hooks, player::menu::UserFavouritesFolder());
}

// The arguments as the user gave them. Qt has already taken out its own options
// (such as -platform), so they never count as a film name.
QStringList ArgumentsAfterProgramName(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version answer before anything needs a display.
  if (const std::optional<QString> text = player::InformationSwitchText(ArgumentsAfterProgramName(argc, argv))) {
    std::cout << text->toStdString();
    return 0;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Plyvanto"));
  QGuiApplication::setDesktopFileName(QStringLiteral("plyvanto"));

  player::PlayerEnvironment environment;
  environment.programFolder = common::ProgramFolder();
  QStringList arguments = ArgumentsAfterProgramName(argc, argv);
  environment.traceOutput = player::TakeTraceSwitch(arguments, std::cerr);
  environment.commandLine = player::JoinCommandLine(arguments);
  InstallParts(environment.hooks);

  // The load step may end the program (a broken installation, an engine that is
  // too old); then there is no event loop to run.
  const bool started = player::RunStartUp(std::move(environment)) != nullptr;
  const int result = started ? QApplication::exec() : 0;
  player::Windows().discardAll();
  return result;
}
