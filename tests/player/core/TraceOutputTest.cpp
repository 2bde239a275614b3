// A player started with --trace hands each line its film traces to the trace
// output, from the first frame on, in order.
#include <QStringList>

#include "flash/control/FlashControl.h"
#include "flash/swf/TagCodes.h"
#include "player/core/frmPlayer.h"
#include "tests/player/core/PlayerTestFixture.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using playertest::PlayerTest;
using swf::writer::Actions;

// Frame 0 traces "first" and 1, frame 1 traces "second" and stops.
std::string WriteTracingFilm(const testsupport::TempFolder& folder) {
  swf::writer::SwfWriter film;
  film.frameRate(60);
  film.tag(swf::DoAction, Actions().pushString("first").trace().pushInteger(1).trace().body()).showFrame();
  film.tag(swf::DoAction, Actions().pushString("second").trace().stop().body()).showFrame();
  return folder.write("tracing.swf", film.text());
}

TEST_F(PlayerTest, TracedLinesReachTheTraceOutputInOrder) {
  QStringList lines;
  traceOutput = [&lines](const QString& line) { lines << line; };
  ASSERT_NE(Start(QString::fromStdString(WriteTracingFilm(folder))), nullptr);
  FinishStartUp();
  ASSERT_TRUE(testsupport::WaitUntil([this] { return !control()->Playing(); }));
  EXPECT_EQ(lines, (QStringList{"first", "1", "second"}));
}

}  // namespace
