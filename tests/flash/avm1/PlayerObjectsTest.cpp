// The objects films talk to the player through: the key table, Stage's
// align and scale mode texts, and the events the player sends to listeners
// of Key, Mouse, Stage and Selection (which hear them in the right order,
// only when something changed, and even after a film drops the globals).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/KeyTable.h"
#include "flash/avm1/PlayerEvents.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/StageState.h"

namespace {

using avm1::Object;
using avm1::Value;
using Lines = std::vector<std::string>;

// Tests the parts of the runtime that carry player input to films. KeyTable keeps which keys are
// down, which are toggled and which was last. The Stage helpers turn align and scale mode texts
// into state and back. The PlayerEvents functions (KeyPressed, MouseChanged, ViewResized,
// MoveFocus) update player state and then call listeners. Native listeners append a line to the
// shared heard vector, which each Player clears when built, so a test compares the whole sequence
// of events it caused.
TEST(KeyTable, KeysStayDownUntilReleasedAndRememberTheLastKey) {
  avm1::KeyTable keys;
  EXPECT_EQ(keys.lastCode(), 0);
  keys.press(37, 0);
  keys.press(65, 'a');
  EXPECT_TRUE(keys.isDown(37));
  EXPECT_TRUE(keys.isDown(65));
  EXPECT_EQ(keys.lastCode(), 65);
  EXPECT_EQ(keys.lastAscii(), 'a');
  keys.release(37, 0);
  EXPECT_FALSE(keys.isDown(37));
  // A release also becomes the last key, so lastCode moves from 65 to 37.
  EXPECT_EQ(keys.lastCode(), 37);
  keys.releaseAll();
  EXPECT_FALSE(keys.isDown(65));
}

TEST(KeyTable, AKeyFlipsOnceAPressEvenWhenItRepeats) {
  avm1::KeyTable keys;
  keys.press(avm1::KeyTable::kCapsLock, 0);
  keys.press(avm1::KeyTable::kCapsLock, 0);  // held: the press repeats
  EXPECT_TRUE(keys.isToggled(avm1::KeyTable::kCapsLock));
  keys.release(avm1::KeyTable::kCapsLock, 0);
  keys.press(avm1::KeyTable::kCapsLock, 0);
  // The toggle flips only on a press of a key that was up. The repeated press while held did not
  // flip it back, but a new press after release did.
  EXPECT_FALSE(keys.isToggled(avm1::KeyTable::kCapsLock));
  // Every key toggles as the lock keys do, and so do the mouse's buttons,
  // which are never the last key.
  keys.press(65, 'a');
  EXPECT_TRUE(keys.isToggled(65));
  // Mouse buttons use the same table of codes as keys, here code 1.
  keys.pressButton(1);
  EXPECT_TRUE(keys.isDown(1));
  EXPECT_TRUE(keys.isToggled(1));
  EXPECT_EQ(keys.lastCode(), 65);
  keys.releaseButton(1);
  keys.pressButton(1);
  EXPECT_FALSE(keys.isToggled(1));
}

TEST(KeyTable, CodesOutOfRangeChangeNothing) {
  avm1::KeyTable keys;
  for (const int code : {-1, 256, 1 << 30, -2147483647 - 1}) {
    // None of these codes reaches the table, not even as the last code.
    keys.press(code, 1);
    EXPECT_FALSE(keys.isDown(code)) << code;
    EXPECT_FALSE(keys.isToggled(code)) << code;
  }
  EXPECT_EQ(keys.lastCode(), 0);
}

TEST(StageText, AlignTakesEveryEdgeLetterAndWritesThemInOrder) {
  const struct {
    const char* written;
    const char* read;
  } cases[] = {
      {"", ""},           {"RL", "LR"},         {"BTB", "TB"}, {"tlrb", "LTRB"},
      {"true", "TR"},     {"undefined", ""},    {"@!#l!!", "L"}, {"RmoviesBafS", "RB"},
  };
  // Only the letters L, T, R and B count, in any case, each kept once and written in L T R B
  // order. So "BTB" gives "TB", "true" gives "TR" and "RmoviesBafS" gives "RB".
  for (const auto& c : cases) EXPECT_EQ(avm1::AlignText(avm1::ParseAlign(c.written)), c.read) << c.written;
}

TEST(StageText, ScaleModeKnowsFourNamesInAnyCaseAndFallsBackToShowAll) {
  const struct {
    const char* written;
    const char* read;
  } cases[] = {
      {"EXACTFIT", "exactFit"}, {"noborder", "noBorder"}, {"noScale", "noScale"},
      {"showall", "showAll"},   {"no scale", "showAll"},  {"", "showAll"},
  };
  // A name must match exactly apart from case: "no scale", with its space, and an empty text both
  // fall back to showAll.
  for (const auto& c : cases) EXPECT_EQ(avm1::ScaleModeName(avm1::ParseScaleMode(c.written)), std::string(c.read));
}

// Listeners made of natives that write what they hear to `heard`.
Lines heard;

// Writes the event name followed by each argument converted with act.toString.
Value Hear(avm1::Activation& act, Object*, std::span<const Value> args, const char* event) {
  std::string line = event;
  for (const Value& arg : args) line += " " + act.toString(arg);
  heard.push_back(line);
  return Value();
}

// A template on the name gives each event its own function with the plain native signature; the
// names must be arrays with static storage, as declared below.
template <const char* Event>
Value Listener(avm1::Activation& act, Object* self, std::span<const Value> args) {
  return Hear(act, self, args, Event);
}

constexpr char kKeyDown[] = "onKeyDown";
constexpr char kResize[] = "onResize";
constexpr char kFullScreen[] = "onFullScreen";
constexpr char kSetFocus[] = "onSetFocus";
constexpr char kKillFocus[] = "onKillFocus";
constexpr char kMouseUp[] = "onMouseUp";

// Key.isDown as the listener sees it, to show the table changes first.
Value KeyDownSeen(avm1::Activation& act, Object* self, std::span<const Value>) {
  const Value key = act.getMember(Value(act.runtime().global()), "Key");
  const Value code[] = {Value(37)};
  // Records "down" or "up" as the event with no arguments, from Key.isDown(37) as looked up
  // through the global Key.
  return Hear(act, self, std::span<const Value>(), act.toBoolean(act.callMethod(key, "isDown", code)) ? "down" : "up");
}

// Serves as both toString and valueOf, so the object shows as its name property wherever it is
// turned into text.
Value NameOf(avm1::Activation& act, Object* self, std::span<const Value>) {
  return act.getMember(Value(self), "name");
}

class Player {
 public:
  Player() : runtime(8, host) {
    heard.clear();
    // Film size 200 by 150, which scaled films report as the stage size.
    runtime.player().stage.setFilmSize(200, 150);
  }
  Value global(const char* name) { return runtime.global()->own(name)->value; }
  // A listener answering `event`, added to the global `broadcaster`.
  Object* listen(const char* broadcaster, const char* event, avm1::NativeFn fn) {
    Object* listener = runtime.makeObject();
    listener->define(event, Value(static_cast<Object*>(runtime.makeFunction(fn))));
    const Value args[] = {Value(listener)};
    runtime.callMethod(global(broadcaster).object(), "addListener", args);
    return listener;
  }
  // An object that shows as `name` in text.
  Object* named(const char* name) {
    Object* object = runtime.makeObject();
    object->define("name", Value(name));
    for (const char* method : {"toString", "valueOf"}) {
      object->define(method, Value(static_cast<Object*>(runtime.makeFunction(NameOf))));
    }
    return object;
  }
  Value stage(const char* property) {
    Object* stage = global("Stage").object();
    // Stage properties are accessors; the getter is called with Stage as the this object.
    return runtime.callFunction(Value(stage->own(property)->getter), stage, {});
  }
  void setStage(const char* property, Value value) {
    Object* stage = global("Stage").object();
    const Value args[] = {std::move(value)};
    runtime.callFunction(Value(stage->own(property)->setter), stage, args);
  }

  avm1::Host host;
  avm1::Runtime runtime;
};

TEST(PlayerEvents, KeyListenersHearAKeyAfterTheTableHasIt) {
  Player player;
  player.listen("Key", "onKeyDown", KeyDownSeen);
  player.listen("Key", "onKeyDown", Listener<kKeyDown>);
  avm1::KeyPressed(player.runtime, 37, 0);
  // KeyDownSeen heard "down", so 37 was already in the table when listeners were called, and
  // listeners run in the order added.
  EXPECT_EQ(heard, (Lines{"down", "onKeyDown"}));
}

TEST(PlayerEvents, ListenersAreHeardAfterAFilmDropsTheGlobalsAndTheHeapIsCollected) {
  Player player;
  player.listen("Mouse", "onMouseUp", Listener<kMouseUp>);
  // The listener still hears after Mouse is replaced and the heap collected, so the listener list
  // is held elsewhere than the global.
  player.runtime.global()->remove("Mouse");
  player.runtime.global()->define("Mouse", Value());
  player.runtime.collect();
  avm1::MouseChanged(player.runtime, avm1::MouseEvent::Up);
  EXPECT_EQ(heard, Lines{"onMouseUp"});
}

TEST(PlayerEvents, TheStageResizesOnlyWhenTheSizeItShowsChanges) {
  Player player;
  player.listen("Stage", "onResize", Listener<kResize>);
  player.listen("Stage", "onFullScreen", Listener<kFullScreen>);
  // Scaled films keep their own size whatever the view does.
  avm1::ViewResized(player.runtime, 640, 480);
  // In the default scale mode the view change leaves the width at the film's 200 and nobody hears
  // onResize.
  EXPECT_EQ(player.stage("width").number(), 200);
  EXPECT_EQ(heard, Lines{});
  player.setStage("scaleMode", Value("noScale"));
  // With noScale the stage width follows the view, 640.
  EXPECT_EQ(player.stage("width").number(), 640);
  avm1::ViewResized(player.runtime, 640, 480);
  EXPECT_EQ(heard, Lines{"onResize"});
  // Full screen shows the screen: the size changes before the film hears of it.
  player.setStage("displayState", Value("FULLSCREEN"));
  player.setStage("displayState", Value("fullScreen"));
  EXPECT_EQ(player.stage("height").number(), avm1::kScreenHeight);
  player.setStage("displayState", Value("windowed"));
  // Setting "windowed" afterward leaves the display state reading fullScreen, and the events below
  // show it sends nothing.
  EXPECT_EQ(player.stage("displayState").string(), "fullScreen");
  EXPECT_EQ(heard, (Lines{"onResize", "onResize", "onFullScreen true"}));
}

TEST(PlayerEvents, FocusMovesFromTheOldHolderToTheNewThenSelectionListenersHear) {
  Player player;
  player.listen("Selection", "onSetFocus", Listener<kSetFocus>);
  Object* a = player.named("a");
  Object* b = player.named("b");
  for (Object* clip : {a, b}) {
    clip->define("onKillFocus", Value(static_cast<Object*>(player.runtime.makeFunction(Listener<kKillFocus>))));
    clip->define("onSetFocus", Value(static_cast<Object*>(player.runtime.makeFunction(Listener<kSetFocus>))));
  }
  avm1::MoveFocus(player.runtime, a);
  avm1::MoveFocus(player.runtime, a);  // no change: nobody hears
  avm1::MoveFocus(player.runtime, b);
  avm1::MoveFocus(player.runtime, nullptr);
  // Trace: focusing a gives a's onSetFocus(null), then Selection (null, a). Repeating a sends
  // nothing. Moving to b gives a's onKillFocus(b), b's onSetFocus(a), then Selection (a, b).
  // Clearing gives b's onKillFocus(null) and Selection (b, null).
  EXPECT_EQ(heard, (Lines{"onSetFocus null", "onSetFocus null a", "onKillFocus b", "onSetFocus a", "onSetFocus a b",
                          "onKillFocus null", "onSetFocus b null"}));
  EXPECT_EQ(player.runtime.player().focus, nullptr);
}

TEST(PlayerEvents, AClipThatLeftTheStageHasLostTheFocus) {
  Player player;
  player.listen("Selection", "onSetFocus", Listener<kSetFocus>);
  // A clip's object once its clip is gone: it hears nothing more.
  auto* gone = player.runtime.heap().make<avm1::ClipObject>(player.runtime.prototypes().movieClip, true, nullptr);
  gone->define("onKillFocus", Value(static_cast<Object*>(player.runtime.makeFunction(Listener<kKillFocus>))));
  // The gone clip is set as the focus directly, without any event.
  player.runtime.player().focus = gone;
  avm1::MoveFocus(player.runtime, player.named("b"));
  // The gone clip's onKillFocus is never called, and Selection listeners get null as the old
  // holder.
  EXPECT_EQ(heard, Lines{"onSetFocus null b"});
}

}  // namespace
