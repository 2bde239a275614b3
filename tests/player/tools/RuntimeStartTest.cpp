// A runtime made by the runtime maker starts: the player copied there finds its
// markers and its settings.inf and plays the film the settings name, though it
// is started from another folder and with no film on its command line.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <filesystem>

#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"
#include "player/tools/FilmRuntime.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;

// The film traces this line, and the test waits for it on the player's standard error.
constexpr char kTracedLine[] = "the runtime's film plays";

std::string TracingFilm() {
  swf::writer::SwfWriter film;
  // A single frame whose action pushes the line, traces it and stops.
  film.tag(swf::DoAction, swf::writer::Actions().pushString(kTracedLine).trace().stop().body()).showFrame();
  return film.text();
}

TEST(MadeRuntime, StartsInRuntimeModeAndPlaysTheFilmOfItsSettings) {
  testsupport::TempFolder program;
  testsupport::TempFolder runtime;
  testsupport::TempFolder elsewhere;
  // The player is copied from the path the build hands in, so the runtime holds the real program.
  fs::copy_file(PLYVANTO_PLAYER_PROGRAM, program.file("plyvanto"));
  program.write("config", "");
  // The film is named relative to the runtime folder (Directory=Yes), with a space in its name,
  // and PlayStartUp=Yes, so the player must start it unasked.
  program.write("settings.inf", "[Settings]\nPath=runtime film.swf\nDirectory=Yes\nPlayStartUp=Yes\nColor=0\n");
  program.write("options/option.pvo", "template");
  program.write("options/mk.pvo", "");
  runtime.write("runtime film.swf", TracingFilm());

  const auto report = player::tools::MakeFilmRuntime(program.path(), QString::fromStdString(runtime.path()));
  ASSERT_EQ(report.outcome, player::tools::RuntimeOutcome::Made) << report.detail.toStdString();

  QProcess player;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Offscreen, so the player can start without a display.
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  player.setProcessEnvironment(environment);
  // Started from an unrelated folder with only --trace, so the film can be found only through the
  // runtime's own settings.inf.
  player.setWorkingDirectory(QString::fromStdString(elsewhere.path()));
  player.start(QString::fromStdString(runtime.file("plyvanto")), {QStringLiteral("--trace")});
  ASSERT_TRUE(player.waitForStarted()) << player.errorString().toStdString();
  QByteArray traced;
  // Polls stderr for up to 30 seconds and stops early if the line appears or the player exits,
  // whichever comes first.
  const bool played = testsupport::WaitUntil(
      [&] {
        traced += player.readAllStandardError();
        return traced.contains(kTracedLine) || player.state() == QProcess::NotRunning;
      },
      30000);
  // Read before the kill: a player that ended on its own must fail the test, even if it traced the
  // line.
  const bool stillRunning = player.state() == QProcess::Running;
  player.kill();
  player.waitForFinished();
  EXPECT_TRUE(played && traced.contains(kTracedLine)) << traced.toStdString();
  EXPECT_TRUE(stillRunning) << "the player ended: " << traced.toStdString();
}

}  // namespace
