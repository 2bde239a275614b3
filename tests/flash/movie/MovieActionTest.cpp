// Frame actions: they run once the frame's display list is built, act on the
// timeline they belong to (or the one SetTarget names), and may send films
// elsewhere, stop them or start them. Runaway action chains end.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"

namespace {

using movietest::Load;
using movietest::Square;
using swf::writer::Actions;
using swf::writer::SwfWriter;
using swf::writer::TagWriter;

// Records what the actions ask of the program around the film.
class RecordingHost final : public script::Host {
 public:
  void openInBrowser(const std::string& address, const std::string& window) override {
    opened.push_back(address + " | " + window);
  }
  void toggleQuality() override { ++qualityToggles; }
  void stopSounds() override { ++soundStops; }
  void trace(const std::string& line) override { traced.push_back(line); }

  std::vector<std::string> opened;
  std::vector<std::string> traced;
  int qualityToggles = 0;
  int soundStops = 0;
};

// `count` frames; `actions` holds the DoAction of some of them.
SwfWriter FilmWithActions(int count, const std::vector<std::pair<int, Actions>>& actions,
                          const std::vector<std::pair<int, std::string>>& labels = {}) {
  SwfWriter film;
  film.defineShape(1, Square(200)).place(1, 1);
  for (int frame = 0; frame < count; ++frame) {
    for (const auto& [at, block] : actions) {
      if (at == frame) film.tag(swf::DoAction, block.body());
    }
    for (const auto& [at, label] : labels) {
      if (at == frame) film.frameLabel(label);
    }
    film.showFrame();
  }
  return film;
}

std::vector<int> FramesPlayed(movie::Movie& movie, int ticks) {
  std::vector<int> frames;
  for (int i = 0; i < ticks; ++i) {
    movie.tick();
    frames.push_back(movie.currentFrame());
  }
  return frames;
}

TEST(MovieActions, AStopOnTheLastFrameHoldsEvenWhileLooping) {
  const auto movie = Load(FilmWithActions(4, {{3, Actions().stop()}}));
  movie->setLoop(true);
  movie->play();
  EXPECT_EQ(FramesPlayed(*movie, 6), (std::vector<int>{1, 2, 3, 3, 3, 3}));
  EXPECT_FALSE(movie->isPlaying());
}

TEST(MovieActions, AGotoLoopBetweenTwoFramesNeverReachesTheRest) {
  // Frame 5 sends the film back to frame 2 and plays on.
  const auto movie = Load(FilmWithActions(8, {{5, Actions().gotoFrame(2).play()}}));
  movie->play();
  EXPECT_EQ(FramesPlayed(*movie, 10), (std::vector<int>{1, 2, 3, 4, 2, 3, 4, 2, 3, 4}));
  EXPECT_TRUE(movie->isPlaying());
}

TEST(MovieActions, AStopInTheFirstFrameIsNotUndoneByTheHostsPlay) {
  const auto movie = Load(FilmWithActions(3, {{0, Actions().stop()}}));
  movie->play();
  movie->tick();
  EXPECT_EQ(movie->currentFrame(), 0);
  EXPECT_FALSE(movie->isPlaying());
}

TEST(MovieActions, OnlyTheFrameGoneToRunsItsActions) {
  // The host's goto passes frame 2 on its way to frame 4: frame 2's Stop
  // stays silent, frame 4's Play runs.
  const auto movie = Load(FilmWithActions(6, {{2, Actions().stop()}, {4, Actions().play()}}));
  movie->gotoFrame(4);
  EXPECT_EQ(movie->currentFrame(), 4);
  EXPECT_TRUE(movie->isPlaying());
}

// Actions the runner does not carry out.
constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kMultiply = 0x0C;
constexpr uint8_t kStoreRegister = 0x87;

// Runs `later` (a goto to frame 5), then jumps back to `earlier` (a play),
// then jumps to the block's end: straight through, the goto would come last
// and the film would stop.
Actions JumpBackAndForth() {
  Actions earlier = Actions().play();
  Actions later = Actions().gotoFrame(5);
  constexpr int16_t kJumpSize = 5;
  earlier.jump(static_cast<int16_t>(later.size() + kJumpSize));
  later.jump(static_cast<int16_t>(-(earlier.size() + later.size() + kJumpSize)));
  return Actions().jump(earlier.size()).append(earlier).append(later);
}

// What one block in frame 1 does to the main timeline of an 8-frame film
// labelled "end" at frame 6.
struct NavigationCase {
  const char* name;
  Actions actions;
  int frame;
  bool playing;
};

class MovieNavigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(MovieNavigation, MovesTheTimelineAsTheActionsSay) {
  const NavigationCase& c = GetParam();
  const auto movie = Load(FilmWithActions(8, {{1, c.actions}}, {{6, "end"}}));
  movie->play();
  movie->tick();
  EXPECT_EQ(movie->currentFrame(), c.frame);
  EXPECT_EQ(movie->isPlaying(), c.playing);
}

const NavigationCase kNavigation[] = {
    {"GotoFrameStops", Actions().gotoFrame(4), 4, false},
    {"GotoFrameThenPlay", Actions().gotoFrame(4).play(), 4, true},
    {"GotoFramePastTheEndGoesToTheLast", Actions().gotoFrame(300), 7, false},
    {"NextFrameStops", Actions().nextFrame(), 2, false},
    {"PreviousFrameStops", Actions().previousFrame(), 0, false},
    {"LabelJump", Actions().gotoLabel("end"), 6, false},
    {"MissingLabelChangesNothing", Actions().gotoLabel("nowhere"), 1, true},
    {"PushedNumberCountsFromOne", Actions().pushInteger(5).gotoFrame2(true), 4, true},
    {"PushedDoubleAndStop", Actions().pushNumber(3).gotoFrame2(false), 2, false},
    {"PushedLabel", Actions().pushString("end").gotoFrame2(false), 6, false},
    {"PushedNumberAsText", Actions().pushString("4").gotoFrame2(true), 3, true},
    {"SceneBiasIsAdded", Actions().pushInteger(2).gotoFrame2(false, 3), 4, false},
    {"LabelFromTheConstantPool", Actions().constantPool({"x", "end"}).pushConstant(1).gotoFrame2(false), 6, false},
    {"NothingPushed", Actions().gotoFrame2(false), 1, true},
    // An action not carried out may have used the value: the goto is skipped.
    {"ValueTakenByAnUnknownAction", Actions().pushInteger(5).plain(kGetVariable).gotoFrame2(false), 1, true},
    {"UnknownActionsAreSkippedByLength", Actions().record(kStoreRegister, {1, 2, 3, 4, 5}).plain(kMultiply).stop(), 1,
     false},
    {"PopTakesTheTopValue", Actions().pushInteger(5).pushInteger(3).plain(swf::ActionPop).gotoFrame2(false), 4, false},
    {"AddAndSubtract",
     Actions().pushInteger(2).pushInteger(5).plain(swf::ActionAdd).pushInteger(1).plain(swf::ActionSubtract).gotoFrame2(
         false),
     5, false},
    // Branches.
    {"IfTruePassesOver", Actions().pushBool(true).unless(Actions().gotoFrame(4)), 1, true},
    {"IfFalseRunsOn", Actions().pushBool(false).unless(Actions().gotoFrame(4)), 4, false},
    {"IfOfAValueNotKnownRunsOn", Actions().pushRegister(1).unless(Actions().gotoFrame(4)), 4, false},
    {"JumpPassesOver", Actions().jump(Actions().gotoFrame(4).size()).gotoFrame(4).gotoFrame(3), 3, false},
    {"JumpsBackAndForth", JumpBackAndForth(), 5, true},
    {"BranchIntoARecordEndsTheBlock", Actions().jump(1).gotoFrame(4), 1, true},
    {"BranchPastTheEndEndsTheBlock", Actions().pushBool(true).ifTrue(1000).gotoFrame(4), 1, true},
    {"BranchBeforeTheStartEndsTheBlock", Actions().jump(-100).gotoFrame(4), 1, true},
    {"ABrokenBranchEndsTheBlock", Actions().record(swf::ActionJump, {1}).gotoFrame(4), 1, true},
    // Bodies.
    {"FunctionBodiesNeverRun",
     Actions()
         .defineFunction("f", {"a"}, Actions().gotoFrame(4))
         .defineFunction2("g", {{1, "b"}}, 2, 0, Actions().stop()),
     1, true},
    {"AfterAFunctionTheBlockGoesOn",
     Actions().defineFunction("f", {}, Actions().stop().plain(swf::ActionEnd)).gotoFrame(4), 4, false},
    {"AFunctionWithoutANameIsAValueNotAFrame",
     Actions().pushInteger(5).defineFunction("", {}, Actions().stop()).gotoFrame2(false), 1, true},
    {"WithTakesItsObjectAndRunsItsBody",
     Actions().pushInteger(3).pushString("x").with(Actions().gotoFrame2(false)), 2, false},
    {"TryRunsItsBodyAndFinallyNotItsCatch",
     Actions().tryCatch(Actions().gotoFrame(4), Actions().gotoFrame(6), Actions().play()), 4, true},
    // Waits: a film read whole has every frame.
    {"WaitForALoadedFrame", Actions().waitForFrame(5, 1).gotoFrame(4), 4, false},
    {"WaitForAFramePastTheLast", Actions().waitForFrame(300, 1).gotoFrame(4), 4, false},
    {"WaitForAPushedFrame", Actions().pushInteger(3).waitForFrame2(1).gotoFrame(4), 4, false},
};

INSTANTIATE_TEST_SUITE_P(Actions, MovieNavigation, ::testing::ValuesIn(kNavigation),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A sprite of four frames whose frame 2 says Stop, placed as "box".
SwfWriter FilmWithStoppingSprite(const Actions& rootFrame1) {
  TagWriter sprite;
  sprite.place(1, 1).showFrame().showFrame();
  sprite.tag(swf::DoAction, Actions().stop().body()).showFrame().showFrame();
  swf::PlaceObjectTag box;
  box.depth = 2;
  box.characterId = 2;
  box.name = "Box";
  SwfWriter film;
  film.version(6).defineShape(1, Square(10)).defineSprite(2, sprite);
  film.placeObject2(box).showFrame();
  film.tag(swf::DoAction, rootFrame1.body()).showFrame();
  for (int i = 0; i < 4; ++i) film.showFrame();
  return film;
}

const movie::Clip& Box(const movie::Movie& movie) { return *movie.displayList().at(2)->clip; }

TEST(MovieActions, AStopInsideASpriteStopsOnlyThatSprite) {
  const auto movie = Load(FilmWithStoppingSprite(Actions()));
  movie->play();
  FramesPlayed(*movie, 5);
  EXPECT_EQ(Box(*movie).currentFrame(), 2);
  EXPECT_FALSE(Box(*movie).isPlaying());
  EXPECT_EQ(movie->currentFrame(), 5);
  EXPECT_TRUE(movie->isPlaying());
}

// A block in the main timeline's frame 1 that sets a target and stops it.
struct TargetCase {
  const char* name;
  std::string target;
  bool boxStops;   // the sprite stops at frame 1 instead of running on to its Stop
  bool rootStops;  // the main timeline stops
};

class MovieSetTarget : public ::testing::TestWithParam<TargetCase> {};

TEST_P(MovieSetTarget, ActsOnTheNamedTimelineOrOnNothing) {
  const TargetCase& c = GetParam();
  const auto movie = Load(FilmWithStoppingSprite(Actions().setTarget(c.target).stop().setTarget("")));
  movie->play();
  FramesPlayed(*movie, 4);  // at the main timeline's frame 1 the sprite is at its frame 1 too
  EXPECT_EQ(Box(*movie).currentFrame(), c.boxStops ? 1 : 2);
  EXPECT_EQ(movie->currentFrame(), c.rootStops ? 1 : 4);
}

const TargetCase kTargets[] = {
    {"ByInstanceName", "Box", true, false},
    {"NamesIgnoreCaseBeforeVersion7", "box", true, false},
    {"AbsolutePath", "/Box", true, false},
    {"MissingNameIsSkipped", "crate", false, false},
    {"Root", "/", false, true},
};

INSTANTIATE_TEST_SUITE_P(Targets, MovieSetTarget, ::testing::ValuesIn(kTargets),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The main timeline's frame 1 reads a property of a timeline and stops when
// it has the value pushed by `expected`.
struct PropertyCase {
  const char* name;
  std::string target;
  int property;
  Actions expected;
};

class MovieGetProperty : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(MovieGetProperty, ReadsFramePropertiesOfTheTargetNamed) {
  const PropertyCase& c = GetParam();
  Actions block;
  block.getProperty(c.target, c.property).append(c.expected).plain(swf::ActionEquals2).plain(swf::ActionNot);
  const auto movie = Load(FilmWithStoppingSprite(block.unless(Actions().stop())));
  movie->play();
  EXPECT_EQ(FramesPlayed(*movie, 3), (std::vector<int>{1, 1, 1}));
  // The same block comparing with another value lets the film play on.
  Actions other;
  other.getProperty(c.target, c.property).pushInteger(99).plain(swf::ActionEquals2).plain(swf::ActionNot);
  const auto control = Load(FilmWithStoppingSprite(other.unless(Actions().stop())));
  control->play();
  EXPECT_EQ(FramesPlayed(*control, 3), (std::vector<int>{1, 2, 3}));
}

// The main timeline has 6 frames and is at its frame 2 (counted from 1); the
// sprite "Box" has 4 and is at its frame 2.
const PropertyCase kProperties[] = {
    {"CurrentFrameCountsFromOne", "", 4, Actions().pushInteger(2)},
    {"TotalFrames", "", 5, Actions().pushInteger(6)},
    {"FramesLoadedAreAllOfThem", "", 12, Actions().pushInteger(6)},
    {"OfASpriteByName", "Box", 5, Actions().pushInteger(4)},
    {"OfASpriteByPath", "/Box", 4, Actions().pushInteger(2)},
    {"OfNothingIsUndefined", "crate", 5, Actions().pushUndefined()},
};

INSTANTIATE_TEST_SUITE_P(Properties, MovieGetProperty, ::testing::ValuesIn(kProperties),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// `if (_framesloaded < _totalframes) gotoAndPlay(1)` as the compilers write
// it, with `less` comparing (Less before version 5, Less2 from then on) and
// `property` in place of _framesloaded.
Actions Preloader(uint8_t less, int property = 12) {
  return Actions()
      .getProperty("", property)
      .getProperty("", 5)
      .plain(less)
      .plain(swf::ActionNot)
      .unless(Actions().pushInteger(1).gotoFrame2(true));
}

// `ifFrameLoaded(6) {} else gotoAndPlay(1)` of the first versions: the
// jump over the goto is skipped while frame 6 is missing.
Actions WaitingPreloader() {
  const Actions back = Actions().pushInteger(1).gotoFrame2(true);
  return Actions().waitForFrame(5, 1).jump(back.size()).append(back);
}

struct PreloaderCase {
  const char* name;
  uint8_t version;
  Actions frame2;
  std::vector<int> frames;  // after each tick
};

class MoviePreloader : public ::testing::TestWithParam<PreloaderCase> {};

TEST_P(MoviePreloader, PlaysOnOnceEveryFrameIsLoaded) {
  const PreloaderCase& c = GetParam();
  SwfWriter film = FilmWithActions(6, {{1, c.frame2}});
  film.version(c.version);
  const auto movie = Load(film);
  movie->play();
  EXPECT_EQ(FramesPlayed(*movie, 5), c.frames);
}

const PreloaderCase kPreloaders[] = {
    {"Version6", 6, Preloader(swf::ActionLess2), {1, 2, 3, 4, 5}},
    {"Version4", 4, Preloader(swf::ActionLess), {1, 2, 3, 4, 5}},
    // A condition that holds (_currentframe < _totalframes) sends it back.
    {"ConditionThatHoldsLoops", 6, Preloader(swf::ActionLess2, 4), {0, 0, 0, 0, 0}},
    {"WaitForFrame", 4, WaitingPreloader(), {1, 2, 3, 4, 5}},
};

INSTANTIATE_TEST_SUITE_P(Films, MoviePreloader, ::testing::ValuesIn(kPreloaders),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MovieActions, ALoopThatJumpsBackEndsWithTheBudget) {
  // Frame 1 toggles the quality for ever: each pass is two actions.
  constexpr int16_t kLoopSize = 6;  // the toggle and the jump
  movie::Limits limits;
  limits.maxActionsPerRun = 1000;
  RecordingHost host;
  const auto movie = Load(FilmWithActions(4, {{1, Actions().toggleQuality().jump(-kLoopSize)}}), limits);
  movie->setHost(&host);
  movie->play();
  EXPECT_EQ(FramesPlayed(*movie, 3), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(host.qualityToggles, 500);
}

TEST(MovieActions, OnlyWebAddressesReachTheBrowser) {
  const std::vector<std::pair<std::string, std::string>> requests = {
      {"http://example.org/", ""},
      {"HTTPS://example.org/a?b=c", "_blank"},
      {"javascript:alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"page.html", ""},
      {"FSCommand:quit", ""},
      {"http://example.org/more.swf", "_level1"},  // loads a film into a level: not done
      {"http://", ""},
      {"http://example.org/a b", ""},
  };
  Actions block;
  for (const auto& [url, target] : requests) block.getUrl(url, target);
  block.toggleQuality().plain(swf::ActionStopSounds);
  RecordingHost host;
  const auto movie = Load(FilmWithActions(2, {{0, block}}));
  movie->setHost(&host);
  movie->runPendingActions();
  EXPECT_EQ(host.opened, (std::vector<std::string>{"http://example.org/ | ", "HTTPS://example.org/a?b=c | _blank"}));
  EXPECT_EQ(host.qualityToggles, 1);
  EXPECT_EQ(host.soundStops, 1);
}

// v = new LoadVars(); v.a = "1 2"; v.send(...); new XML("<a/>").send(...)
TEST(MovieActions, LoadVarsAndXmlSendOpenTheirAddressWithTheirText) {
  Actions block;
  block.pushString("v").pushInteger(0).pushString("LoadVars").plain(swf::ActionNewObject).plain(swf::ActionSetVariable);
  block.pushString("v").plain(swf::ActionGetVariable).pushString("a").pushString("1 2").plain(swf::ActionSetMember);
  block.pushString("_blank").pushString("http://example.org/form?x=1").pushInteger(2);
  block.pushString("v").plain(swf::ActionGetVariable).pushString("send").plain(swf::ActionCallMethod).plain(swf::ActionPop);
  block.pushString("http://example.org/x").pushInteger(1);
  block.pushString("<a/>").pushInteger(1).pushString("XML").plain(swf::ActionNewObject);
  block.pushString("send").plain(swf::ActionCallMethod).plain(swf::ActionPop);
  block.pushString("javascript:alert(1)").pushInteger(1);
  block.pushString("v").plain(swf::ActionGetVariable).pushString("send").plain(swf::ActionCallMethod).plain(swf::ActionPop);
  RecordingHost host;
  const auto movie = Load(FilmWithActions(2, {{0, block}}));
  movie->setHost(&host);
  movie->runPendingActions();
  EXPECT_EQ(host.opened, (std::vector<std::string>{"http://example.org/form?x=1&a=1%202 | _blank",
                                                   "http://example.org/x?%3Ca%20%2F%3E | "}));
}

TEST(MovieActions, ActionsRunOncePerFrameEntered) {
  RecordingHost host;
  const auto movie = Load(FilmWithActions(3, {{1, Actions().getUrl("http://example.org/", "")}}));
  movie->setHost(&host);
  movie->setLoop(true);
  movie->play();
  FramesPlayed(*movie, 6);  // frames 1, 2, 0, 1, 2, 0
  EXPECT_EQ(host.opened.size(), 2u);
}

TEST(MovieActions, FramesSendingEachOtherBackAndForthEnd) {
  // No ShowFrame passes between the gotos: the budget of one run ends them.
  const auto movie = Load(FilmWithActions(7, {{2, Actions().gotoFrame(5).play()}, {5, Actions().gotoFrame(2).play()}}));
  movie->play();
  movie->tick();
  movie->tick();
  const int frame = movie->currentFrame();
  EXPECT_TRUE(frame == 2 || frame == 5) << frame;
  movie->tick();  // and the film goes on afterwards
  EXPECT_TRUE(movie->currentFrame() == 3 || movie->currentFrame() == 6);
}

TEST(MovieActions, NoMoreBlocksWaitThanOneRunMayRun) {
  Actions open;
  open.getUrl("http://example.org/", "");
  std::vector<std::pair<int, Actions>> blocks(5, {1, open});
  movie::Limits limits;
  limits.maxBlocksPerRun = 3;
  RecordingHost host;
  const auto movie = Load(FilmWithActions(2, blocks), limits);
  movie->setHost(&host);
  movie->gotoFrame(1);
  EXPECT_EQ(host.opened.size(), 3u);
}

TEST(MovieActions, ASpriteThatRemovesItselfStopsActingOnItself) {
  // The sprite's first frame sends the main timeline back to a frame without
  // the sprite, which goes; the rest of its block must touch nothing.
  TagWriter sprite;
  sprite.tag(swf::DoAction, Actions().setTarget("/").gotoFrame(0).setTarget("").play().nextFrame().body());
  sprite.place(1, 1).showFrame().showFrame();
  SwfWriter film;
  film.defineShape(1, Square(10)).defineSprite(2, sprite);
  film.showFrame().place(2, 1).showFrame().showFrame();
  const auto movie = Load(film);
  movie->play();
  movie->tick();
  EXPECT_EQ(movie->currentFrame(), 0);
  EXPECT_FALSE(movie->isPlaying());
  EXPECT_TRUE(movie->displayList().empty());
}

TEST(MovieActions, AFilmReadAgainResumesWithoutRunningActionsTwice) {
  RecordingHost host;
  const auto movie = Load(FilmWithActions(4, {{2, Actions().getUrl("http://example.org/", "")}}));
  movie->setHost(&host);
  movie->resumeAt(2);
  movie->runPendingActions();
  EXPECT_EQ(movie->currentFrame(), 2);
  EXPECT_TRUE(host.opened.empty());
}

// What Trace hands the host for the values pushed before it.
struct TraceCase {
  const char* name;
  Actions actions;
  std::vector<std::string> lines;
};

class MovieTrace : public ::testing::TestWithParam<TraceCase> {};

TEST_P(MovieTrace, HandsTheHostTheTopValueAsText) {
  RecordingHost host;
  const auto movie = Load(FilmWithActions(1, {{0, GetParam().actions}}));
  movie->setHost(&host);
  movie->runPendingActions();
  EXPECT_EQ(host.traced, GetParam().lines);
}

// A Push of one boolean (type 5): true.
constexpr uint8_t kPushBoolean[] = {5, 1};

const TraceCase kTraces[] = {
    {"String", Actions().pushString("hello world").trace(), {"hello world"}},
    {"WholeNumber", Actions().pushNumber(3).trace(), {"3"}},
    {"Fraction", Actions().pushNumber(0.5).trace(), {"0.5"}},
    {"NegativeInteger", Actions().pushInteger(-42).trace(), {"-42"}},
    {"NegativeZero", Actions().pushNumber(-0.0).trace(), {"0"}},
    {"NotANumber", Actions().pushNumber(std::numeric_limits<double>::quiet_NaN()).trace(), {"NaN"}},
    {"Infinity", Actions().pushNumber(-std::numeric_limits<double>::infinity()).trace(), {"-Infinity"}},
    {"FromTheConstantPool", Actions().constantPool({"a", "b"}).pushConstant(1).trace(), {"b"}},
    {"TopFirst", Actions().pushString("under").pushString("over").trace().trace(), {"over", "under"}},
    // An empty stack reads as undefined, which trace prints in every version.
    {"NothingPushed", Actions().trace(), {"undefined"}},
    {"Boolean",
     Actions().pushString("under").record(swf::ActionPush, {std::begin(kPushBoolean), std::end(kPushBoolean)}).trace().trace(),
     {"true", "under"}},
};

INSTANTIATE_TEST_SUITE_P(Actions, MovieTrace, ::testing::ValuesIn(kTraces),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace

namespace {

// Call runs a frame's actions at once, where the film stands; frame 3 of a
// 4-frame film, labelled "three", traces.
struct CallCase {
  const char* name;
  Actions frame;  // pushes what Call is given
  std::vector<std::string> lines;
};

class MovieCall : public ::testing::TestWithParam<CallCase> {};

// Call has a length field, though it carries no data.
constexpr uint8_t kCall = 0x9E;

TEST_P(MovieCall, RunsTheFramesActionsWithoutGoingThere) {
  RecordingHost host;
  Actions caller = GetParam().frame;
  caller.record(kCall).pushString("after").trace().stop();
  const auto movie = Load(FilmWithActions(4, {{0, caller}, {2, Actions().pushString("frame 3").trace()}}, {{2, "three"}}));
  movie->setHost(&host);
  movie->runPendingActions();
  EXPECT_EQ(host.traced, GetParam().lines);
  EXPECT_EQ(movie->currentFrame(), 0);
}

const CallCase kCalls[] = {
    {"Number", Actions().pushInteger(3), {"frame 3", "after"}},
    {"NumberAsText", Actions().pushString("3"), {"frame 3", "after"}},
    {"Label", Actions().pushString("three"), {"frame 3", "after"}},
    {"PathAndFrame", Actions().pushString("/:3"), {"frame 3", "after"}},
    // Frame numbers wrap as unsigned 32-bit ones.
    {"WrappedNumber", Actions().pushNumber(4294967299.0), {"frame 3", "after"}},
    {"PastTheEnd", Actions().pushInteger(9), {"after"}},
    {"FrameZero", Actions().pushInteger(0), {"after"}},
    {"UnknownLabel", Actions().pushString("nowhere"), {"after"}},
    {"UnknownClip", Actions().pushString("/nobody:3"), {"after"}},
};

INSTANTIATE_TEST_SUITE_P(Actions, MovieCall, ::testing::ValuesIn(kCalls),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace

namespace {

// `var` with a path for a name: timeline code sets where the path leads, a
// function makes a local under the name as written and leaves the path be.
constexpr uint8_t kDefineLocal = 0x3C;
constexpr uint8_t kCallFunction = 0x3D;

TEST(MovieActions, VarWithAPathSetsThePathOnlyOutsideFunctions) {
  RecordingHost host;
  const Actions body = Actions().pushString("/:inside").pushString("local").record(kDefineLocal);
  const Actions frame = Actions()
                            .defineFunction("f", {}, body)
                            .pushInteger(0)
                            .pushString("f")
                            .record(kCallFunction)
                            .plain(swf::ActionPop)
                            .pushString("/:inside")
                            .plain(kGetVariable)
                            .trace()
                            .pushString("/:outside")
                            .pushString("timeline")
                            .record(kDefineLocal)
                            .pushString("/:outside")
                            .plain(kGetVariable)
                            .trace();
  const auto movie = Load(FilmWithActions(1, {{0, frame}}));
  movie->setHost(&host);
  movie->runPendingActions();
  EXPECT_EQ(host.traced, (std::vector<std::string>{"undefined", "timeline"}));
}

}  // namespace
