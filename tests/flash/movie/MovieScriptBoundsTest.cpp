// Scripts that would exhaust the program: blocks nested in blocks without
// end stop the film's scripts instead of the C++ stack, and the bound on
// calls counts only the calls still running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"

namespace {

using movietest::Load;
using movietest::Square;
using swf::writer::Actions;
using swf::writer::SwfWriter;

constexpr uint8_t kTrace = 0x26;
constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kSetVariable = 0x1D;
constexpr uint8_t kSetMember = 0x4F;
constexpr uint8_t kNewObject = 0x40;
constexpr uint8_t kThrow = 0x2A;
constexpr uint8_t kIncrement = 0x50;

class RecordingHost final : public script::Host {
 public:
  void openInBrowser(const std::string&, const std::string&) override {}
  void toggleQuality() override {}
  void stopSounds() override {}
  void trace(const std::string& line) override { lines.push_back(line); }
  void scriptsStopped(const std::string& why) override { stops.push_back(why); }

  std::vector<std::string> lines;
  std::vector<std::string> stops;
};

// Three frames; `block` runs in the first.
SwfWriter FilmRunning(const Actions& block) {
  SwfWriter film;
  film.defineShape(1, Square(200)).place(1, 1).tag(swf::DoAction, block.body(), true).showFrame();
  film.showFrame().showFrame();
  return film;
}

struct NestingCase {
  const char* name;
  Actions (*wrap)(const Actions& inner);
};

Actions InWith(const Actions& inner) { return Actions().pushInteger(1).with(inner); }
Actions InTry(const Actions& inner) { return Actions().tryCatch(inner, Actions(), Actions()); }
Actions InTryWithCatch(const Actions& inner) {
  return Actions().tryCatch(inner, Actions().pushString("caught").plain(kTrace), Actions());
}

class NestedBlocks : public ::testing::TestWithParam<NestingCase> {};

TEST_P(NestedBlocks, StopTheScriptsAtTheirDepthBound) {
  // Far deeper than the stack holds: each level is a With or Try body
  // around the next, and the innermost would trace.
  Actions block = Actions().pushString("innermost").plain(kTrace);
  for (int level = 0; level < 2000; ++level) block = GetParam().wrap(block);
  RecordingHost host;
  const auto movie = Load(FilmRunning(block));
  movie->setHost(&host);
  movie->play();
  movie->tick();
  EXPECT_TRUE(host.lines.empty());
  EXPECT_EQ(host.stops, (std::vector<std::string>{"the scripts nested blocks too deeply"}));
  EXPECT_TRUE(movie->scriptsStopped());
  EXPECT_EQ(movie->currentFrame(), 1);  // the film plays on
}

TEST_P(NestedBlocks, WithinTheBoundRunToTheInnermost) {
  Actions block = Actions().pushString("innermost").plain(kTrace);
  for (int level = 0; level < 200; ++level) block = GetParam().wrap(block);
  RecordingHost host;
  const auto movie = Load(FilmRunning(block));
  movie->setHost(&host);
  movie->runPendingActions();
  EXPECT_EQ(host.lines, (std::vector<std::string>{"innermost"}));
  EXPECT_TRUE(host.stops.empty());
}

const NestingCase kNestings[] = {
    {"With", InWith},
    {"Try", InTry},
    {"TryWithCatch", InTryWithCatch},
};

INSTANTIATE_TEST_SUITE_P(Blocks, NestedBlocks, ::testing::ValuesIn(kNestings),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ScriptBounds, ANativeConstructorThatThrowsGivesBackItsDepth) {
  // o.valueOf throws; `new Number(o)` throws through the native constructor.
  // 300 such throws, each caught, are 300 calls that ended, not 300 deep.
  Actions block;
  block.pushString("o").pushInteger(0).pushString("Object").plain(kNewObject).plain(kSetVariable);
  block.pushString("o").plain(kGetVariable).pushString("valueOf");
  block.defineFunction("", {}, Actions().pushString("no").plain(kThrow)).plain(kSetMember);
  block.pushString("i").pushInteger(0).plain(kSetVariable);
  Actions attempt = Actions().pushString("o").plain(kGetVariable).pushInteger(1).pushString("Number");
  attempt.plain(kNewObject).plain(swf::ActionPop);
  Actions pass = Actions().tryCatch(attempt, Actions().pushString("e").plain(kGetVariable).plain(swf::ActionPop),
                                    Actions());
  pass.pushString("i").pushString("i").plain(kGetVariable).plain(kIncrement).plain(kSetVariable);
  Actions loop = Actions().pushString("i").plain(kGetVariable).pushInteger(300).plain(swf::ActionLess2);
  loop.plain(swf::ActionNot).ifTrue(static_cast<int16_t>(pass.size() + 5)).append(pass);
  loop.jump(static_cast<int16_t>(-(loop.size() + 5)));
  block.append(loop).pushString("i").plain(kGetVariable).plain(kTrace);
  RecordingHost host;
  const auto movie = Load(FilmRunning(block));
  movie->setHost(&host);
  movie->runPendingActions();
  EXPECT_EQ(host.lines, (std::vector<std::string>{"300"}));
  EXPECT_TRUE(host.stops.empty());
}

}  // namespace
