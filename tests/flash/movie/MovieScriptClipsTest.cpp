// Clips that scripts make, move and take away (attachMovie,
// duplicateMovieClip, removeMovieClip, swapDepths...), the depths scripts
// see, and the order in which the new clips' events run.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"

namespace {

using movietest::Load;
using movietest::Square;
using swf::writer::Actions;
using swf::writer::SwfWriter;
using swf::writer::TagWriter;

// Action codes handed to Actions::plain. kCloneSprite and kRemoveSprite act on clips named by a
// target string on the stack, not through a method call.
constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kSetVariable = 0x1D;
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kSetMember = 0x4F;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kPop = 0x17;
constexpr uint8_t kStringAdd = 0x21;
constexpr uint8_t kInitObject = 0x43;
constexpr uint8_t kCloneSprite = 0x24;
constexpr uint8_t kRemoveSprite = 0x25;

using movietest::RecordingHost;

using Argument = std::variant<double, std::string>;

// Picks the push by the alternative the variant holds, so 5.0 goes as a number and "5" as a
// string; the tests pass depths as numbers and names as strings this way.
void Push(Actions& actions, const Argument& argument) {
  if (const auto* number = std::get_if<double>(&argument)) {
    actions.pushNumber(*number);
  } else {
    actions.pushString(std::get<std::string>(argument));
  }
}

// Pushes the value of a dotted path ("_root.a.b").
void PushPath(Actions& actions, const std::string& path) {
  // Reads the first segment as a variable and each later one as a member of the value before it.
  // For "_root.a.b": dot is 5 and "_root" is fetched; next is 7 and "a" is read as a member; then
  // dot is 7, next is npos, "b" is read and the loop ends. A path with no dot gives only the
  // variable lookup.
  size_t dot = path.find('.');
  actions.pushString(path.substr(0, dot)).plain(kGetVariable);
  while (dot != std::string::npos) {
    const size_t next = path.find('.', dot + 1);
    // The length next - dot - 1 leaves out both dots; for the last segment npos takes the rest of
    // the string.
    actions.pushString(path.substr(dot + 1, next == std::string::npos ? std::string::npos : next - dot - 1))
        .plain(kGetMember);
    dot = next;
  }
}

// `object.method(arguments)`, its result left on the stack.
Actions& Call(Actions& actions, const std::string& object, const std::string& method,
              const std::vector<Argument>& arguments) {
  // Pushes in the order kCallMethod pops: arguments last to first, their count, the object, then
  // the method name. Call(a, "_root", "attachMovie", {"Ball", "made", 5}) pushes 5, "made",
  // "Ball", 3, _root, "attachMovie", so the first argument sits just under the count.
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) Push(actions, *it);
  actions.pushNumber(static_cast<double>(arguments.size()));
  PushPath(actions, object);
  actions.pushString(method).plain(kCallMethod);
  return actions;
}

// Pops the call's result so each statement leaves the stack as it found it.
Actions& CallAndDrop(Actions& actions, const std::string& object, const std::string& method,
                     const std::vector<Argument>& arguments) {
  return Call(actions, object, method, arguments).plain(kPop);
}

// trace(label + value of path)
Actions& TracePath(Actions& actions, const std::string& label, const std::string& path) {
  // The label goes below the value so kStringAdd joins them label first.
  actions.pushString(label);
  PushPath(actions, path);
  return actions.plain(kStringAdd).trace();
}

// A function that traces `text` and the `_name` of `this`, stored at `path`.
Actions& DefineTracer(Actions& actions, const std::string& objectPath, const std::string& member,
                      const std::string& text) {
  // Stack order for kSetMember: object, member name, then the new function as the value. Inside
  // the function `this` is whatever object it is called on, so the traced name follows the caller
  // rather than the path it was stored at.
  PushPath(actions, objectPath);
  actions.pushString(member);
  Actions body;
  body.pushString(text);
  PushPath(body, "this._name");
  body.plain(kStringAdd).trace();
  actions.defineFunction("", {}, body);
  return actions.plain(kSetMember);
}

// Sprite 2 (exported as "Ball") holds a square; frame 1 of the main film
// places it at depth 1 as "placed", then runs `script`.
SwfWriter FilmWith(const Actions& script, int version = 6) {
  // The version decides the name matching the tests check: before 7, symbols and clip names match
  // without regard to case.
  SwfWriter film;
  film.version(static_cast<uint8_t>(version));
  film.defineShape(1, Square(200));
  TagWriter sprite;
  sprite.place(1, 1).showFrame();
  film.defineSprite(2, sprite);
  // Registers sprite 2 under "Ball", the name attachMovie and registerClass look up.
  film.tag(swf::ExportAssets, swf::writer::ExportAssetsBody({{2, "Ball"}}));
  swf::PlaceObjectTag placed;
  placed.depth = 1;
  placed.characterId = 2;
  placed.name = "placed";
  // The placement is written before the DoAction tag, so "placed" is already on the timeline when
  // the script runs.
  film.placeObject2(placed);
  film.tag(swf::DoAction, script.body());
  film.showFrame();
  film.showFrame();
  return film;
}

// The frame's script has run once the first tick ends, though the film is never played; further
// ticks only add what later frames and per-frame handlers trace.
std::vector<std::string> Traces(const SwfWriter& film, int ticks = 1) {
  const auto movie = Load(film);
  RecordingHost host;
  movie->setHost(&host);
  for (int i = 0; i < ticks; ++i) movie->tick();
  return host.traced;
}

// From version 7 names compare exactly, before it without case; a prefix such as "Bal" matches in
// neither.
TEST(ScriptClips, ExportedNamesMatchWithoutCaseOnlyBeforeVersion7) {
  swf::Film film;
  film.exports.emplace("Ball", 2);
  film.header.version = 6;
  EXPECT_EQ(film.exportedCharacter("ball"), 2);
  EXPECT_EQ(film.exportedCharacter("Ball"), 2);
  EXPECT_EQ(film.exportedCharacter("Bal"), std::nullopt);
  film.header.version = 7;
  EXPECT_EQ(film.exportedCharacter("ball"), std::nullopt);
  EXPECT_EQ(film.exportedCharacter("Ball"), 2);
}

// Goes through the reader rather than building a Film, so the ExportAssets tag FilmWith writes
// must end up in the film's exports.
TEST(ScriptClips, ExportAssetsIsReadIntoTheFilm) {
  const auto film = movietest::Read(FilmWith(Actions()));
  ASSERT_TRUE(film);
  EXPECT_EQ(film->exportedCharacter("Ball"), 2);
}

TEST(ScriptClips, AttachMovieMakesANamedClipAtAScriptDepth) {
  Actions script;
  CallAndDrop(script, "_root", "attachMovie", {std::string("Ball"), std::string("made"), 5.0});
  TracePath(script, "path ", "_root.made._target");
  Call(script, "_root.made", "getDepth", {}).trace();
  Call(script, "_root.placed", "getDepth", {}).trace();
  Call(script, "_root", "getDepth", {}).trace();
  Call(script, "_root", "getNextHighestDepth", {}).trace();
  Call(script, "_root", "getInstanceAtDepth", {5.0}).trace();
  Call(script, "_root", "getInstanceAtDepth", {6.0}).trace();
  // A shape answers with the clip that holds it.
  Call(script, "_root.placed", "getInstanceAtDepth", {-16383.0}).trace();
  // An unknown symbol makes nothing.
  Call(script, "_root", "attachMovie", {std::string("Nothing"), std::string("none"), 7.0}).trace();
  // The traces in order: made's _target; made at depth 5; placed, at timeline depth 1, seen by
  // scripts as -16383; _root as -16384; the next free depth above 5; made found at 5; nothing at
  // 6; placed, found through its square at -16383; and undefined from attachMovie for an unknown
  // symbol.
  EXPECT_EQ(Traces(FilmWith(script, 7)),
            (std::vector<std::string>{"path /made", "5", "-16383", "-16384", "6", "_level0.made", "undefined",
                                      "_level0.placed", "undefined"}));
}

TEST(ScriptClips, SymbolNamesIgnoreCaseBeforeVersion7) {
  struct Case {
    int version;
    const char* symbol;
    const char* traced;
  };
  // Each case is a version, the symbol name given and the _target expected: "ball" and "BALL" find
  // "Ball" only in version 6, while version 7 needs the exact case.
  for (const Case& c : {Case{6, "ball", "/made"}, Case{6, "BALL", "/made"}, Case{7, "ball", "undefined"},
                        Case{7, "Ball", "/made"}}) {
    Actions script;
    CallAndDrop(script, "_root", "attachMovie", {std::string(c.symbol), std::string("made"), 5.0});
    PushPath(script, "_root.made._target");
    script.trace();
    EXPECT_EQ(Traces(FilmWith(script, c.version)), std::vector<std::string>{c.traced}) << c.version << ' ' << c.symbol;
  }
}

TEST(ScriptClips, ClipsAreFoundByTheNameTheyHaveNow) {
  // Placed and attached clips are found by name, a renamed clip by its new
  // name only, and without regard to case before version 7.
  for (int version : {6, 7}) {
    Actions script;
    CallAndDrop(script, "_root", "attachMovie", {std::string("Ball"), std::string("made"), 5.0});
    PushPath(script, "_root.made");
    // Renames the clip through its _name member; the lookups after this try the old name, the new
    // one and other cases of both.
    script.pushString("_name").pushString("Renamed").plain(kSetMember);
    TracePath(script, "old ", "_root.made");
    TracePath(script, "new ", "_root.Renamed._target");
    TracePath(script, "lower ", "_root.renamed._target");
    TracePath(script, "placed ", "_root.PLACED._target");
    // Before version 7 lookups ignore case, so "renamed" and "PLACED" still resolve; from 7 they
    // give undefined.
    const std::string missing = version < 7 ? "/Renamed" : "undefined";
    const std::string placed = version < 7 ? "/placed" : "undefined";
    // String-adding undefined gives an empty string before version 7 and the text "undefined" from
    // 7, so the old name traces as "old " or "old undefined".
    const std::string gone = version < 7 ? "" : "undefined";  // undefined as text
    EXPECT_EQ(Traces(FilmWith(script, version)),
              (std::vector<std::string>{"old " + gone, "new /Renamed", "lower " + missing, "placed " + placed}))
        << version;
  }
}

TEST(ScriptClips, ScriptsRemoveOnlyClipsAtScriptDepths) {
  Actions script;
  // made sits at script depth 0 and is removed; placed is at timeline depth 1 and stays, tracing
  // _level0.placed. made traces as "made " because the film is version 6, where undefined adds as
  // empty.
  CallAndDrop(script, "_root", "attachMovie", {std::string("Ball"), std::string("made"), 0.0});
  CallAndDrop(script, "_root.made", "removeMovieClip", {});
  CallAndDrop(script, "_root.placed", "removeMovieClip", {});
  TracePath(script, "made ", "_root.made");
  TracePath(script, "placed ", "_root.placed");
  // A timeline clip moved up to a script depth may go.
  CallAndDrop(script, "_root.placed", "swapDepths", {3.0});
  // kRemoveSprite pops a target path string, not a clip reference.
  script.pushString("_root.placed").plain(kRemoveSprite);
  TracePath(script, "swapped ", "_root.placed");
  EXPECT_EQ(Traces(FilmWith(script)),
            (std::vector<std::string>{"made ", "placed _level0.placed", "swapped "}));
}

TEST(ScriptClips, SwapDepthsExchangesTwoClipsOrMovesOne) {
  Actions script;
  CallAndDrop(script, "_root", "createEmptyMovieClip", {std::string("a"), 10.0});
  CallAndDrop(script, "_root", "createEmptyMovieClip", {std::string("b"), 20.0});
  // Built by hand because Call takes only numbers and strings: the clip b is pushed as the
  // argument, then a count of 1, then a and the method name.
  PushPath(script, "_root.b");
  script.pushNumber(1);
  PushPath(script, "_root.a");
  script.pushString("swapDepths").plain(kCallMethod).plain(kPop);
  Call(script, "_root.a", "getDepth", {}).trace();
  Call(script, "_root.b", "getDepth", {}).trace();
  CallAndDrop(script, "_root.a", "swapDepths", {30.0});
  Call(script, "_root.a", "getDepth", {}).trace();
  Call(script, "_root", "getInstanceAtDepth", {20.0}).trace();
  Call(script, "_root", "getNextHighestDepth", {}).trace();
  // a and b trade depths 10 and 20, so a reads 20 and b 10; a.swapDepths(30) then moves a alone to
  // 30, leaving 20 empty and making 31 the next highest depth.
  EXPECT_EQ(Traces(FilmWith(script, 7)), (std::vector<std::string>{"20", "10", "30", "undefined", "31"}));
}

TEST(ScriptClips, DuplicatesPlayTheirOwnCopyOfTheSprite) {
  Actions script;
  // kCloneSprite pops the source target, the new name and a depth 16384 above the one scripts see,
  // which is why getDepth of copy traces 4.
  script.pushString("placed").pushString("copy").pushNumber(16384 + 4).plain(kCloneSprite);
  Call(script, "_root.copy", "getDepth", {}).trace();
  // Through the method, the script depth 8 is given as it is.
  CallAndDrop(script, "_root.copy", "duplicateMovieClip", {std::string("second"), 8.0});
  TracePath(script, "", "_root.second._target");
  const auto movie = Load(FilmWith(script));
  RecordingHost host;
  movie->setHost(&host);
  movie->tick();
  // Counted: placed, copy and second, each with the square inside.
  EXPECT_EQ(host.traced, (std::vector<std::string>{"4", "/second"}));
  // Three clips of sprite 2 now, each with the square inside.
  EXPECT_EQ(movietest::CountInstances(movie->displayList()), 6);
}

TEST(ScriptClips, ADuplicateOntoItsSourcesOwnDepthReplacesTheSource) {
  // "copy" at script depth 4 duplicates itself onto depth 4: the new clip
  // takes the place of the one whose method is running.
  Actions script;
  script.pushString("placed").pushString("copy").pushNumber(16384 + 4).plain(kCloneSprite);
  CallAndDrop(script, "_root.copy", "duplicateMovieClip", {std::string("again"), 4.0});
  TracePath(script, "", "_root.again._target");
  TracePath(script, "", "_root.copy._target");
  const auto movie = Load(FilmWith(script));
  RecordingHost host;
  movie->setHost(&host);
  movie->tick();
  // again takes depth 4 and copy is gone, so copy's _target traces as empty; placed and again,
  // each with its square, make the four instances.
  EXPECT_EQ(host.traced, (std::vector<std::string>{"/again", ""}));
  EXPECT_EQ(movietest::CountInstances(movie->displayList()), 4);
}

TEST(ScriptClips, TheMainTimelineMakesNoDuplicateOfItself) {
  Actions script;
  // Called on _root this makes no clip: again._target traces as empty and the instance count stays
  // as it was before the tick.
  CallAndDrop(script, "_root", "duplicateMovieClip", {std::string("again"), 4.0});
  TracePath(script, "", "_root.again._target");
  const auto movie = Load(FilmWith(script));
  RecordingHost host;
  movie->setHost(&host);
  const int before = movietest::CountInstances(movie->displayList());
  movie->tick();
  EXPECT_EQ(host.traced, (std::vector<std::string>{""}));
  EXPECT_EQ(movietest::CountInstances(movie->displayList()), before);
}

TEST(ScriptClips, RegisteredClassesGiveAttachedClipsTheirPrototypeAndConstructor) {
  Actions script;
  // function Ball() { trace("made " + this.speed); }  Ball.prototype.kind = "ball";
  Actions constructor;
  // The constructor reads this.speed, which already holds 3 from the init object when it runs, so
  // it traces "made 3".
  constructor.pushString("made ");
  PushPath(constructor, "this.speed");
  constructor.plain(kStringAdd).trace();
  script.defineFunction("Ball", {}, constructor);
  PushPath(script, "Ball.prototype");
  script.pushString("kind").pushString("ball").plain(kSetMember);
  // Object.registerClass("Ball", Ball)
  script.pushString("Ball").plain(kGetVariable).pushString("Ball").pushNumber(2);
  PushPath(script, "Object");
  script.pushString("registerClass").plain(kCallMethod).plain(kPop);
  // attachMovie("Ball", "b", 1, {speed: 3})
  script.pushString("speed").pushNumber(3).pushNumber(1).plain(kInitObject);
  // Arguments last to first: the init object already on the stack, then depth 1, name "b", symbol
  // "Ball", and the count 4.
  script.pushNumber(1).pushString("b").pushString("Ball").pushNumber(4);
  PushPath(script, "_root");
  script.pushString("attachMovie").plain(kCallMethod).plain(kPop);
  TracePath(script, "kind ", "_root.b.kind");
  TracePath(script, "placed ", "_root.placed.kind");
  // b has kind "ball" through the registered prototype; placed, also sprite 2, has none and traces
  // "placed " in this version 6 film.
  EXPECT_EQ(Traces(FilmWith(script)), (std::vector<std::string>{"made 3", "kind ball", "placed "}));
}

TEST(ScriptClips, RemovedClipsRunOnUnloadWhileStillInTheirParent) {
  Actions script;
  CallAndDrop(script, "_root", "attachMovie", {std::string("Ball"), std::string("made"), 0.0});
  // made.onUnload = function () { trace("unload " + this._name); trace(this.getDepth()); }
  PushPath(script, "_root.made");
  script.pushString("onUnload");
  Actions body;
  body.pushString("unload ");
  PushPath(body, "this._target");
  body.plain(kStringAdd).trace();
  Call(body, "this", "getDepth", {}).trace();
  script.defineFunction("", {}, body).plain(kSetMember);
  // removeMovieClip returns before onUnload runs, so "removed" is traced first.
  CallAndDrop(script, "_root.made", "removeMovieClip", {});
  script.pushString("removed").trace();
  const auto movie = Load(FilmWith(script));
  RecordingHost host;
  movie->setHost(&host);
  movie->tick();
  // onUnload runs after the script ends, while made still answers as /made; its getDepth there
  // traces -32769, not the 0 it was attached at.
  EXPECT_EQ(host.traced, (std::vector<std::string>{"removed", "unload /made", "-32769"}));
  // Gone once its handler ran: the placed sprite and its square are left.
  EXPECT_EQ(movietest::CountInstances(movie->displayList()), 2);
}

TEST(ScriptClips, ReferencesToARemovedClipFollowItsPath) {
  Actions script;
  script.pushString("x");
  // x keeps the clip createEmptyMovieClip returns, named a at depth 0.
  Call(script, "_root", "createEmptyMovieClip", {std::string("a"), 0.0}).plain(kSetVariable);
  PushPath(script, "x");
  script.pushString("answer").pushNumber(42).plain(kSetMember);
  // A new clip takes the path: the old reference reads it.
  CallAndDrop(script, "_root", "createEmptyMovieClip", {std::string("a"), 0.0});
  PushPath(script, "x.answer");
  script.trace();
  // No clip there any more: the reference reads what it kept.
  CallAndDrop(script, "_root.a", "removeMovieClip", {});
  PushPath(script, "x.answer");
  script.trace();
  EXPECT_EQ(Traces(FilmWith(script)), (std::vector<std::string>{"undefined", "42"}));
}

TEST(ScriptClips, EnterFrameAndLoadHandlersRunOnScriptMadeClips) {
  Actions script;
  CallAndDrop(script, "_root", "createEmptyMovieClip", {std::string("e"), 1.0});
  DefineTracer(script, "_root.e", "onLoad", "load ");
  DefineTracer(script, "_root.e", "onEnterFrame", "enter ");
  script.pushString("frame").trace();
  // Over three ticks: the script's "frame", then onLoad once, then onEnterFrame on each tick, the
  // first included.
  EXPECT_EQ(Traces(FilmWith(script), 3),
            (std::vector<std::string>{"frame", "load e", "enter e", "enter e", "enter e"}));
}

// PlaceObject2 of sprite 2 at `depth` named `name`, with clip actions that
// trace "<name>: <event>" for initialize, construct and load.
std::vector<uint8_t> PlaceWithEvents(uint16_t depth, const std::string& name) {
  // After the leading byte come the depth, low byte first, the character 2 as two bytes, and the
  // name ended by a zero byte.
  std::vector<uint8_t> body{0x80 | 0x20 | 0x02, static_cast<uint8_t>(depth & 0xFF), static_cast<uint8_t>(depth >> 8), 2,
                            0};
  body.insert(body.end(), name.begin(), name.end());
  body.push_back(0);
  // Appends a 32-bit value low byte first: 0x01020304 adds 04, 03, 02, 01.
  const auto u32 = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  body.push_back(0);
  body.push_back(0);
  // The mask of all three events, then one record per event, each its event, its code length and
  // its code; a zero value ends the records.
  u32(swf::ClipEventInitialize | swf::ClipEventConstruct | swf::ClipEventLoad);
  for (const auto& [event, text] : {std::pair{swf::ClipEventInitialize, "init"},
                                    std::pair{swf::ClipEventConstruct, "construct"},
                                    std::pair{swf::ClipEventLoad, "load"}}) {
    Actions actions;
    PushPath(actions, "this._target");
    // Each handler traces its clip's target and event, such as "/movie: init".
    actions.pushString(std::string(": ") + text).plain(kStringAdd).trace();
    const std::vector<uint8_t> code = actions.body();
    u32(event);
    u32(static_cast<uint32_t>(code.size()));
    body.insert(body.end(), code.begin(), code.end());
  }
  u32(0);
  return body;
}

TEST(ScriptClips, EventsOfPlacedAndDuplicatedClipsRunInThePlayersOrder) {
  // The frame's script comes before the placement in the frame's tags.
  SwfWriter film;
  film.version(6);
  film.defineShape(1, Square(200));
  TagWriter sprite;
  sprite.place(1, 1).showFrame();
  film.defineSprite(2, sprite);
  Actions script;
  script.pushString("duplicating").trace();
  CallAndDrop(script, "movie", "duplicateMovieClip", {std::string("copy"), 2.0});
  script.pushString("done").trace();
  film.tag(swf::DoAction, script.body());
  film.tag(swf::PlaceObject2, PlaceWithEvents(1, "movie"));
  film.showFrame();
  // The placed clip's init and construct run before the frame's DoAction even though the script
  // comes first in the tags; the duplicate's construct runs inside duplicateMovieClip and its init
  // only after the script ends; both load events come last, the original's first.
  EXPECT_EQ(Traces(film), (std::vector<std::string>{"/movie: init", "/movie: construct", "duplicating",
                                                   "/copy: construct", "done", "/copy: init", "/movie: load",
                                                   "/copy: load"}));
}

}  // namespace

namespace {

TEST(ScriptClips, APlacementOntoATakenDepthReplacesOnlyBeforeVersion6) {
  // Each pair is a version and the character expected at depth 1 after one tick: in version 5
  // frame 2 puts shape 1 in place of sprite 2, in 6 and 8 the sprite stays.
  for (const auto& [version, shown] : {std::pair{5, 1}, std::pair{6, 2}, std::pair{8, 2}}) {
    SwfWriter film;
    film.version(static_cast<uint8_t>(version));
    film.defineShape(1, Square(200));
    TagWriter sprite;
    sprite.place(1, 1).showFrame();
    film.defineSprite(2, sprite);
    film.place(2, 1).showFrame();
    film.place(1, 1).showFrame();
    const auto movie = Load(film);
    movie->play();
    movie->tick();
    const movie::PlacedInstance* instance = movie->displayList().at(1);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->characterId, shown) << "version " << version;
  }
}

// A function called by name and found on a `with` object is called as that
// object's method, as the drawing methods are in `with (clip) lineTo(...)`.
TEST(ScriptClips, AFunctionFoundOnAWithObjectHasItAsThis) {
  // kCallFunction pops the name and then an argument count of 0; inside the with block "who" is
  // found on placed, which becomes `this`, so the tracer prints "called on placed".
  constexpr uint8_t kCallFunction = 0x3D;
  Actions script;
  DefineTracer(script, "placed", "who", "called on ");
  PushPath(script, "placed");
  script.with(Actions().pushNumber(0).pushString("who").plain(kCallFunction).plain(kPop));
  EXPECT_EQ(Traces(FilmWith(script)), (std::vector<std::string>{"called on placed"}));
}

}  // namespace
