// What the movie tells films of the player through Stage and Mouse: the
// stage starts at the film's frame size, the host's view size reaches
// unscaled films with onResize, and pointer and key events reach the
// listeners of Mouse and Key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/movie/Buttons.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"

namespace {

using swf::writer::Actions;
using Lines = std::vector<std::string>;

// Action codes without operands, each written with plain().
constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kSetMember = 0x4F;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kInitObject = 0x43;
constexpr uint8_t kPop = 0x17;

using movietest::RecordingHost;

Actions PushGlobal(const std::string& name) { return Actions().pushString(name).plain(kGetVariable); }

Actions TraceMember(const std::string& object, const std::string& member) {
  return PushGlobal(object).pushString(member).plain(kGetMember).trace();
}

// object.method() with no arguments; its result is left on the stack.
Actions CallWithoutArguments(const std::string& object, const std::string& method) {
  // Pushed bottom to top: argument count 0, the object, then the method name, the order CallMethod
  // pops them in.
  return Actions().pushInteger(0).append(PushGlobal(object)).pushString(method).plain(kCallMethod);
}

// broadcaster.addListener({event: function () { body }})
Actions Listen(const std::string& broadcaster, const std::string& event, const Actions& body) {
  // Name, function and count 1 before InitObject build the one-member object; then count 1, the
  // broadcaster and "addListener" feed CallMethod, and Pop drops its result.
  return Actions()
      .pushString(event)
      .defineFunction("", {}, body)
      .pushInteger(1)
      .plain(kInitObject)
      .pushInteger(1)
      .append(PushGlobal(broadcaster))
      .pushString("addListener")
      .plain(kCallMethod)
      .plain(kPop);
}

// The frame size is in twips, 20 per pixel, so the stage is 320 by 240. runPendingActions runs
// frame 0's script without play().
std::unique_ptr<movie::Movie> Play(const Actions& actions, RecordingHost& host) {
  swf::writer::SwfWriter film;
  film.version(8).frameSize(swf::Rect{0, 320 * 20, 0, 240 * 20});
  film.tag(swf::DoAction, actions.body()).showFrame();
  auto movie = movietest::Load(film);
  movie->setHost(&host);
  movie->runPendingActions();
  return movie;
}

// Stage.width reads 320 from the frame size before any view is set. After scaleMode becomes
// "noScale", the first setViewSize fires onResize, which reads the new width 400; the repeat fires
// nothing.
TEST(MoviePlayerEvents, AnUnscaledFilmSeesTheViewAndHearsItResize) {
  RecordingHost host;
  const Actions actions = Actions()
                              .append(TraceMember("Stage", "width"))
                              .append(PushGlobal("Stage"))
                              .pushString("scaleMode")
                              .pushString("noScale")
                              .plain(kSetMember)
                              .append(Listen("Stage", "onResize", TraceMember("Stage", "width")));
  auto movie = Play(actions, host);
  movie->setViewSize(400, 300);
  movie->setViewSize(400, 300);  // the same size again: no news
  EXPECT_EQ(host.traced, (Lines{"320", "400"}));
}

// With no button path, the press and release still reach Mouse listeners. keyPressed(37, 0)
// reaches the Key listener, where getCode gives 37. The Pop after Mouse.hide drops its result.
TEST(MoviePlayerEvents, PointerAndKeyEventsReachTheirListeners) {
  RecordingHost host;
  const Actions actions = Actions()
                              .append(Listen("Mouse", "onMouseDown", Actions().pushString("down").trace()))
                              .append(Listen("Mouse", "onMouseUp", Actions().pushString("up").trace()))
                              .append(Listen("Key", "onKeyDown", CallWithoutArguments("Key", "getCode").trace()))
                              .append(CallWithoutArguments("Mouse", "hide"))
                              .plain(kPop);
  auto movie = Play(actions, host);
  movie->pointerPressed(std::nullopt);
  movie->pointerReleased(std::nullopt);
  movie->keyPressed(37, 0);
  EXPECT_EQ(host.traced, (Lines{"down", "up", "37"}));
  EXPECT_FALSE(movie->pointerShown());
}

// clip.member = function () { body }
Actions SetHandler(const std::string& clip, const std::string& member, const Actions& body) {
  // Stack order for SetMember: the clip, the member name, then an unnamed function as the value.
  return PushGlobal(clip).pushString(member).defineFunction("", {}, body).plain(kSetMember);
}

// A 100-twip square clip named "b" at depth 1, moved to (10, 20) pixels,
// with the script given in the same frame.
std::unique_ptr<movie::Movie> PlayWithClip(const Actions& actions, RecordingHost& host) {
  swf::writer::SwfWriter film;
  film.version(8).frameSize(swf::Rect{0, 320 * 20, 0, 240 * 20});
  swf::writer::TagWriter sprite;
  sprite.place(1, 1).showFrame();
  film.defineShape(1, movietest::Square(200)).defineSprite(2, sprite);
  swf::PlaceObjectTag placed;
  placed.depth = 1;
  placed.characterId = 2;
  placed.name = "b";
  // Translate takes twips: 200 and 400 are 10 and 20 pixels.
  placed.matrix = swf::writer::Translate(200, 400);
  film.placeObject2(placed);
  film.tag(swf::DoAction, actions.body()).showFrame();
  auto movie = movietest::Load(film);
  movie->setHost(&host);
  movie->runPendingActions();
  return movie;
}

// Setting onPress and onRelease makes the clip act as a button. onMouseDown goes to every clip
// whether or not it is pressed.
TEST(MoviePlayerEvents, AClipWithPointerHandlersActsAsAButton) {
  RecordingHost host;
  const Actions actions = Actions()
                              .append(SetHandler("b", "onPress", Actions().pushString("press").trace()))
                              .append(SetHandler("b", "onRelease", Actions().pushString("release").trace()))
                              .append(SetHandler("b", "onMouseDown", Actions().pushString("down").trace()));
  auto movie = PlayWithClip(actions, host);
  movie::Clip& clip = *movie->displayList().at(1)->clip;
  ASSERT_TRUE(clip.actsAsButton());
  // The serial records which clip the path meant, so a path whose serial no longer matches the
  // clip at that depth is ignored.
  const movie::ButtonPath path{{1}, movie::PointerClipSerial(clip), true};
  movie->pointerMoved(path);
  movie->pointerPressed(path);
  movie->pointerReleased(path);
  // Every clip hears the mouse go down, the one under the pointer is pressed too.
  EXPECT_EQ(host.traced, (Lines{"down", "press", "release"}));

  // A path to a clip that is no longer the one it named does nothing.
  host.traced.clear();
  // serial + 1 cannot match the clip at depth 1, so press and release go nowhere, yet onMouseDown
  // still fires because it does not depend on the path.
  const movie::ButtonPath stale{{1}, path.serial + 1, true};
  movie->pointerPressed(stale);
  movie->pointerReleased(stale);
  EXPECT_EQ(host.traced, (Lines{"down"}));
}

// A clip with no pointer handlers is no button; setting enabled to false turns off a clip that
// onRelease would have made one.
TEST(MoviePlayerEvents, ADisabledClipIsNoButtonAndAPlainClipNeverWasOne) {
  RecordingHost host;
  auto plain = PlayWithClip(Actions(), host);
  EXPECT_FALSE(plain->displayList().at(1)->clip->actsAsButton());
  const Actions disabled = Actions()
                               .append(SetHandler("b", "onRelease", Actions()))
                               .append(PushGlobal("b"))
                               .pushString("enabled")
                               .pushBool(false)
                               .plain(kSetMember);
  auto movie = PlayWithClip(disabled, host);
  EXPECT_FALSE(movie->displayList().at(1)->clip->actsAsButton());
}

// The pointer at (30, 45) pixels, minus the clip's offset of (10, 20), gives (20, 25) in the
// clip's space; the root is unmoved and reads 30.
TEST(MoviePlayerEvents, MousePositionIsReadInTheClipsOwnSpace) {
  RecordingHost host;
  auto movie = PlayWithClip(Actions(), host);
  movie->pointerAt(30, 45);
  const movie::Clip& clip = *movie->displayList().at(1)->clip;
  EXPECT_DOUBLE_EQ(clip.number(avm1::PropXMouse), 20);
  EXPECT_DOUBLE_EQ(clip.number(avm1::PropYMouse), 25);
  EXPECT_DOUBLE_EQ(movie->root().number(avm1::PropXMouse), 30);
}

}  // namespace
