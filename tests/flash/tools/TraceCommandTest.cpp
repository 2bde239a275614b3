// plyvanto-render --trace: the lines a film traces over the frames asked for,
// on standard output and nothing else there; and the guard of a trace run.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <chrono>
#include <string>
#include <vector>

#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/tools/InputScript.h"
#include "flash/tools/RenderCommand.h"
#include "flash/tools/TraceRun.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"
#include "tests/support/TempFolder.h"

namespace {

using swf::writer::Actions;
using swf::writer::SwfWriter;
using testsupport::TempFolder;

// Three frames that trace "start" and 3, then 0.5, then "third"; the film loops.
SwfWriter TracingFilm() {
  SwfWriter film;
  // Frame one traces two values, the string pushed first and then the integer.
  film.tag(swf::DoAction, Actions().pushString("start").trace().pushInteger(3).trace().body()).showFrame();
  film.tag(swf::DoAction, Actions().pushNumber(0.5).trace().body()).showFrame();
  film.tag(swf::DoAction, Actions().pushString("third").trace().body()).showFrame();
  return film;
}

struct Output {
  int code = 0;
  QString out;
  QString err;
};

Output RunCommand(const QStringList& arguments) {
  Output result;
  QTextStream out(&result.out);
  QTextStream err(&result.err);
  result.code = flash::tools::RunRenderCommand(arguments, out, err);
  return result;
}

struct FramesCase {
  const char* name;
  QStringList extra;  // after --trace FILM
  const char* output;
};

class TraceCommand : public ::testing::TestWithParam<FramesCase> {};

TEST_P(TraceCommand, PrintsTheLinesOfTheFramesRun) {
  TempFolder folder;
  const QString film = QString::fromStdString(folder.write("film.swf", TracingFilm().text()));
  // The extra arguments follow --trace FILM.
  const Output result = RunCommand(QStringList{QStringLiteral("--trace"), film} + GetParam().extra);
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.out.toStdString(), GetParam().output);
  EXPECT_EQ(result.err.toStdString(), "");
}

// One frame runs by default. With four frames, the fourth wraps to the first frame of the three,
// so "start" and "3" appear twice.
const FramesCase kFrames[] = {
    {"FirstFrameByDefault", {}, "start\n3\n"},
    {"TwoFrames", {"--frames", "2"}, "start\n3\n0.5\n"},
    {"LoopsBackToTheStart", {"--frames", "4"}, "start\n3\n0.5\nthird\nstart\n3\n"},
};

INSTANTIATE_TEST_SUITE_P(RenderTrace, TraceCommand, ::testing::ValuesIn(kFrames),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct ErrorCase {
  const char* name;
  // "{film}" is the tracing film, "{missing}" a file that is not there, "{text}" one that is no film.
  QStringList arguments;
  int code;
};

class TraceCommandError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TraceCommandError, SaysWhyOnStandardErrorOnly) {
  TempFolder folder;
  const QString film = QString::fromStdString(folder.write("film.swf", TracingFilm().text()));
  QStringList arguments = GetParam().arguments;
  // The placeholders are swapped for real paths before each run; text.swf holds the bytes "no
  // film".
  arguments.replaceInStrings(QStringLiteral("{film}"), film);
  arguments.replaceInStrings(QStringLiteral("{missing}"), QString::fromStdString(folder.file("missing.swf")));
  arguments.replaceInStrings(QStringLiteral("{text}"), QString::fromStdString(folder.write("text.swf", "no film")));
  const Output result = RunCommand(arguments);
  EXPECT_EQ(result.code, GetParam().code);
  EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
  EXPECT_TRUE(result.err.startsWith(QStringLiteral("plyvanto-render: "))) << result.err.toStdString();
}

// Files that cannot be read or parsed give code 1; argument mistakes give code 2. --frame, which
// picture rendering accepts, is refused with --trace.
const ErrorCase kErrors[] = {
    {"MissingFilm", {"--trace", "{missing}"}, 1},
    {"NotAFilm", {"--trace", "{text}"}, 1},
    {"NoFilm", {"--trace"}, 2},
    {"NoFrameCount", {"--trace", "{film}", "--frames"}, 2},
    {"ZeroFrames", {"--trace", "{film}", "--frames", "0"}, 2},
    {"FrameCountNotANumber", {"--trace", "{film}", "--frames", "two"}, 2},
    {"TwoFilms", {"--trace", "{film}", "{film}"}, 2},
    {"UnknownOption", {"--trace", "{film}", "--frame", "2"}, 2},
    {"MissingInput", {"--trace", "{film}", "--input", "{missing}"}, 1},
    {"InputNotAList", {"--trace", "{film}", "--input", "{text}"}, 1},
};

INSTANTIATE_TEST_SUITE_P(RenderTrace, TraceCommandError, ::testing::ValuesIn(kErrors),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Action codes written through plain(), used here for Key.isDown.
constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kCallMethod = 0x52;

// Each frame traces whether the left arrow key is down (Key.isDown(37)).
SwfWriter KeyWatchingFilm(int frames) {
  SwfWriter film;
  for (int i = 0; i < frames; ++i) {
    Actions isLeftDown;
    // The argument 37 is pushed first, then the argument count 1, then the Key object fetched by
    // name, then the method name before the call.
    isLeftDown.pushInteger(37).pushInteger(1).pushString("Key").plain(kGetVariable);
    isLeftDown.pushString("isDown").plain(kCallMethod).trace();
    film.tag(swf::DoAction, isLeftDown.body()).showFrame();
  }
  return film;
}

TEST(TraceInput, EventsAreFedAfterTheirFrameUpToEachWait) {
  TempFolder folder;
  const QString film = QString::fromStdString(folder.write("film.swf", KeyWatchingFilm(4).text()));
  const QString input = QString::fromStdString(folder.write(
      "input.json", R"([{"type": "Wait"}, {"type": "KeyDown", "key": "ArrowLeft"}, {"type": "Wait"},
                      {"type": "KeyUp", "key": "ArrowLeft"}])"));
  const Output result = RunCommand({"--trace", film, "--frames", "4", "--input", input});
  EXPECT_EQ(result.code, 0) << result.err.toStdString();
  // Batches are split at each Wait: an empty one, then KeyDown, then KeyUp. Frame 1 traces false
  // and the empty batch follows; frame 2 traces false and KeyDown is fed; frame 3 traces true and
  // KeyUp is fed; frame 4 traces false.
  EXPECT_EQ(result.out, "false\nfalse\ntrue\nfalse\n");
}

TEST(InputScript, NamesKeysByTheCodesFilmsSee) {
  const auto script = flash::tools::ParseInputScript(R"([
      {"type": "KeyDown", "key": {"Char": "a"}}, {"type": "KeyDown", "key": {"Char": "?"}},
      {"type": "KeyDown", "key": {"Numpad": "7"}}, {"type": "KeyDown", "key": "Enter"},
      {"type": "KeyDown", "key": "F12"}, {"type": "KeyDown", "key": "Escape"},
      {"type": "MouseDown", "pos": [12.5, 40], "btn": "Right"}, {"type": "SetClipboardText", "text": "x"}])");
  ASSERT_TRUE(script);
  // With no Wait in the script, all eight events form one batch.
  ASSERT_EQ(script->batches.size(), 1u);
  std::vector<std::pair<int, int>> keys;
  for (const auto& event : script->batches[0]) keys.emplace_back(event.keyCode, event.ascii);
  EXPECT_EQ(keys, (std::vector<std::pair<int, int>>{
                      {65, 'a'}, {191, '?'}, {103, '7'}, {13, 13}, {123, 0}, {27, 27}, {0, 0}, {0, 0}}));
  const auto& click = script->batches[0][6];
  EXPECT_EQ(click.kind, flash::tools::InputEvent::Kind::MouseDown);
  EXPECT_EQ(click.x, 12.5);
  EXPECT_FALSE(click.leftButton);
  // A top-level object instead of a list is refused.
  EXPECT_FALSE(flash::tools::ParseInputScript("{}"));
}

std::shared_ptr<const swf::Film> Read(const SwfWriter& writer) {
  const std::vector<uint8_t> bytes = writer.bytes();
  // Parses with the engine's reader and keeps only the film pointer.
  return swf::ReadFilm(bytes).film;
}

TEST(TraceRun, StopsRecordingPastTheMostOutput) {
  // "start" and "3" fit in 6 bytes; "0.5" would not.
  flash::tools::TraceGuard guard;
  // "start" and "3" take exactly six bytes. Frame 2 still runs, but its "0.5" is dropped and the
  // run ends cut short.
  guard.mostOutputBytes = 6;
  const flash::tools::TraceRun run = flash::tools::RunForTrace(Read(TracingFilm()), 10, guard);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"start", "3"}));
  EXPECT_EQ(run.framesRun, 2);
  EXPECT_TRUE(run.cutShort);
}

TEST(TraceRun, APassedDeadlineLeavesOnlyTheFirstFrame) {
  flash::tools::TraceGuard guard;
  // A deadline already past still lets the first frame run before the run stops.
  guard.deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  const flash::tools::TraceRun run = flash::tools::RunForTrace(Read(TracingFilm()), 10, guard);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"start", "3"}));
  EXPECT_EQ(run.framesRun, 1);
  EXPECT_TRUE(run.cutShort);
}

TEST(TraceRun, AllFramesRunIsNotCutShort) {
  // Without a guard, all three frames run and give four lines.
  const flash::tools::TraceRun run = flash::tools::RunForTrace(Read(TracingFilm()), 3);
  EXPECT_EQ(run.lines.size(), 4u);
  EXPECT_EQ(run.framesRun, 3);
  EXPECT_FALSE(run.cutShort);
}

}  // namespace
