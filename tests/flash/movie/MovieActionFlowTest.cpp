// The action runner on a timeline of its own making: frames that are still
// loading, films of each version, and the values branches test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "flash/script/Interpreter.h"
#include "flash/swf/ActionReader.h"
#include "tests/support/ActionWriter.h"

namespace {

using testsupport::Actions;

// A timeline that records what actions ask of it.
class FakeTimeline final : public script::Timeline {
 public:
  // Each fake is fixed at construction with its total frames, loaded frames and film version;
  // current starts at 0 until a test or a goto sets it.
  FakeTimeline(int total, int loaded, int version) : total_(total), loaded_(loaded), version_(version) {}

  // The counters let a test see whether a Play or Stop action ran at all, which is how the
  // skipping and branching below are observed.
  void play() override { ++plays; }
  void stop() override { ++stops; }
  // Every frame asked for is kept in order, and current follows it. The runner passes frames
  // counted from zero: the preloader's gotoAndPlay(1) arrives here as 0.
  void gotoFrame(int frame) override {
    gotos.push_back(frame);
    current = frame;
  }
  // This timeline knows no labels, so every gotoLabel call fails.
  bool gotoLabel(const std::string&) override { return false; }
  int currentFrame() const override { return current; }
  int totalFrames() const override { return total_; }
  int framesLoaded() const override { return loaded_; }
  int filmVersion() const override { return version_; }
  // No other timeline can be reached by a path, so targeted actions find nothing.
  std::unique_ptr<script::Timeline> find(const std::string&) override { return nullptr; }

  int current = 0;
  int plays = 0;
  int stops = 0;
  std::vector<int> gotos;

 private:
  int total_;
  int loaded_;
  int version_;
};

// The actions are written to bytes and read back through the real reader, so the runner sees the
// same block a film would hold. Each run gets its own silent host and a fresh budget.
void RunOn(const Actions& actions, FakeTimeline& timeline) {
  const std::vector<uint8_t> bytes = actions.body();
  swf::BitReader in(bytes);
  const swf::ActionBlock block = swf::ReadActions(in);
  script::SilentHost host;
  script::ActionBudget budget;
  script::RunActions(block, timeline, host, budget);
}

// `if (_framesloaded < _totalframes) gotoAndPlay(1)`, as in the films.
Actions Preloader() {
  // Less2 leaves _framesloaded < _totalframes, and Not flips it. The If then jumps over the goto
  // once every frame is in, and runs it while any frame is still missing.
  return Actions()
      .getProperty("", 12)
      .getProperty("", 5)
      .plain(swf::ActionLess2)
      .plain(swf::ActionNot)
      .unless(Actions().pushInteger(1).gotoFrame2(true));
}

// With 6 frames, loaded 1 and 5 each go back to frame 0 and play once; loaded 6 leaves gotos empty
// and plays at 0.
TEST(ActionFlow, APreloaderGoesBackUntilEveryFrameIsLoaded) {
  for (const int loaded : {1, 5, 6}) {
    FakeTimeline timeline(6, loaded, 6);
    timeline.current = 1;
    RunOn(Preloader(), timeline);
    const bool waits = loaded < 6;
    EXPECT_EQ(timeline.gotos, waits ? std::vector<int>{0} : std::vector<int>{}) << loaded;
    EXPECT_EQ(timeline.plays, waits ? 1 : 0) << loaded;
  }
}

// Each block waits for a frame and then stops twice: while the frame is
// missing the stops (and what else comes first) are skipped.
struct WaitCase {
  const char* name;
  Actions block;
  int loaded;  // of 6 frames
  // This counts the Stops that ran, out of the two each block ends with.
  int stops;
};

class ActionWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(ActionWaits, SkipTheirCountOfActionsWhileTheFrameIsMissing) {
  FakeTimeline timeline(6, GetParam().loaded, 6);
  RunOn(GetParam().block, timeline);
  EXPECT_EQ(timeline.stops, GetParam().stops);
}

Actions TwoStops() { return Actions().stop().stop(); }

// The frame in WaitForFrame counts from zero: waitForFrame(2, 2) with 3 loaded runs both stops,
// while waitForFrame(3, 2) needs a fourth frame and skips both. With a count of 1 only the first
// stop is skipped. A function definition is skipped as one action with its body, so skipping 2
// leaves one stop. A pushed frame counts from one instead, so a pushed 3 with 3 loaded runs both
// stops.
const WaitCase kWaits[] = {
    {"FrameLoaded", Actions().waitForFrame(2, 2).append(TwoStops()), 3, 2},
    {"FrameMissing", Actions().waitForFrame(3, 2).append(TwoStops()), 3, 0},
    {"SkipsNoMoreThanItsCount", Actions().waitForFrame(3, 1).append(TwoStops()), 3, 1},
    {"FramePastTheLastWhileLoading", Actions().waitForFrame(300, 2).append(TwoStops()), 5, 0},
    {"FramePastTheLastOnceLoaded", Actions().waitForFrame(300, 2).append(TwoStops()), 6, 2},
    {"AFunctionCountsAsOneWithItsBody",
     Actions().waitForFrame(5, 2).defineFunction("f", {}, Actions().play().play()).append(TwoStops()), 1, 1},
    {"PushedFrameCountsFromOne", Actions().pushInteger(3).waitForFrame2(2).append(TwoStops()), 3, 2},
    {"PushedFrameMissing", Actions().pushInteger(4).waitForFrame2(2).append(TwoStops()), 3, 0},
    {"PushedFrameAsText", Actions().pushString("4").waitForFrame2(2).append(TwoStops()), 3, 0},
    {"PushedLabelWhileLoading", Actions().pushString("end").waitForFrame2(2).append(TwoStops()), 3, 0},
    {"PushedLabelOnceLoaded", Actions().pushString("end").waitForFrame2(2).append(TwoStops()), 6, 2},
};

// Each case's name becomes its test name, so every name must be unique and usable as an
// identifier.
INSTANTIATE_TEST_SUITE_P(Frames, ActionWaits, ::testing::ValuesIn(kWaits),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// `value` leaves one value on the stack; an If tests it in a film of
// `version`.
struct TruthCase {
  const char* name;
  Actions value;
  int version;
  bool branches;
};

class ActionTruth : public ::testing::TestWithParam<TruthCase> {};

// The If jumps over the stop when the value is true, so a case branches exactly when no stop ran.
TEST_P(ActionTruth, DecidesWhetherIfBranches) {
  const TruthCase& c = GetParam();
  FakeTimeline timeline(1, 1, c.version);
  Actions block = c.value;
  RunOn(block.unless(Actions().stop()), timeline);
  EXPECT_EQ(timeline.stops == 0, c.branches);
}

// The first operand is pushed before the second, so Two(Int(1), Int(2), Less2) tests 1 < 2.
Actions Two(const Actions& first, const Actions& second, uint8_t code) {
  return Actions().append(first).append(second).plain(code);
}

Actions Int(int32_t value) { return Actions().pushInteger(value); }
Actions Text(const std::string& value) { return Actions().pushString(value); }

// From version 7 a text is true when it is not empty. Before 7 it becomes its number: "0" is
// false, " 3 " is true, and "yes" and "inf" are no number, so they are false. Values the runner
// cannot know, such as a register, count as false, and a Not of one stays unknown.
const TruthCase kTruths[] = {
    {"True", Actions().pushBool(true), 6, true},
    {"False", Actions().pushBool(false), 6, false},
    {"Zero", Int(0), 6, false},
    {"AFraction", Actions().pushNumber(-0.5), 6, true},
    {"NaN", Actions().pushNumber(std::numeric_limits<double>::quiet_NaN()), 6, false},
    {"EmptyTextFromVersion7", Text(""), 7, false},
    {"TextFromVersion7", Text("0"), 7, true},
    {"TextIsItsNumberBefore7", Text("0"), 6, false},
    {"NumberTextWithBlanks", Text(" 3 "), 6, true},
    {"WordsBefore7", Text("yes"), 6, false},
    {"TheWordInfIsNoNumber", Text("inf"), 6, false},
    {"Undefined", Actions().pushUndefined(), 6, false},
    {"Null", Actions().pushNull(), 6, false},
    {"ARegisterIsNotKnown", Actions().pushRegister(1), 6, false},
    {"NothingOnTheStack", Actions(), 6, false},
    {"PopLeavesTheValueBelow", Actions().pushBool(true).pushBool(false).plain(swf::ActionPop), 6, true},
    {"AnActionNotCarriedOutForgetsTheStack", Actions().pushBool(true).pushString("v").plain(0x1C), 6, false},
    {"NotOfZero", Int(0).plain(swf::ActionNot), 6, true},
    {"NotOfAValueNotKnown", Actions().pushRegister(1).plain(swf::ActionNot), 6, false},
    {"Less2OfNumbers", Two(Int(1), Int(2), swf::ActionLess2), 6, true},
    {"Less2OfTextsComparesText", Two(Text("10"), Text("9"), swf::ActionLess2), 6, true},
    {"Less2OfANumberAndText", Two(Int(10), Text("9"), swf::ActionLess2), 6, false},
    {"Less2OfUndefinedBefore7", Two(Actions().pushUndefined(), Int(1), swf::ActionLess2), 6, true},
    {"Less2OfUndefinedFrom7", Two(Actions().pushUndefined(), Int(1), swf::ActionLess2), 7, false},
    {"GreaterOfNumbers", Two(Int(2), Int(1), swf::ActionGreater), 6, true},
    {"GreaterOfEqualNumbers", Two(Int(2), Int(2), swf::ActionGreater), 6, false},
    {"Equals2OfNullAndUndefined", Two(Actions().pushNull(), Actions().pushUndefined(), swf::ActionEquals2), 6, true},
    {"Equals2OfANumberAndItsText", Two(Int(5), Text("5"), swf::ActionEquals2), 6, true},
    {"Equals2OfNullAndZero", Two(Actions().pushNull(), Int(0), swf::ActionEquals2), 6, false},
    {"Equals2OfTrueAndOne", Two(Actions().pushBool(true), Int(1), swf::ActionEquals2), 6, true},
    {"Equals2OfTextsIsExact", Two(Text("5.0"), Text("5"), swf::ActionEquals2), 6, false},
    {"EqualsComparesNumbers", Two(Text("5.0"), Int(5), swf::ActionEquals), 4, true},
    {"LessOfWordsBefore5", Two(Text("abc"), Int(1), swf::ActionLess), 4, true},
    {"LessOfWordsFrom5", Two(Text("abc"), Int(1), swf::ActionLess), 5, false},
    {"SubtractToZero", Two(Int(3), Int(3), swf::ActionSubtract), 6, false},
    {"AddOfAValueNotKnown", Two(Actions().pushRegister(2), Int(1), swf::ActionAdd), 6, false},
};

// The names serve as test names here too, so they follow the same rule as the wait cases.
INSTANTIATE_TEST_SUITE_P(Values, ActionTruth, ::testing::ValuesIn(kTruths),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
