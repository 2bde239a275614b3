// A clip that starts a drag when pressed follows the mouse in the control
// until it is released: keeping its distance from the pointer, locked to it,
// or held inside a box.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "flash/control/FlashControl.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "platform/RecordingDesktop.h"
#include "tests/flash/control/ControlFilms.h"
#include "tests/support/TempFolder.h"

namespace {

using controltest::AsText;
using flash::FlashControl;
using swf::writer::Actions;
using swf::writer::SwfWriter;

constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kSetMember = 0x4F;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kAdd2 = 0x47;
constexpr uint8_t kPop = 0x17;
constexpr uint8_t kStartDrag = 0x27;
constexpr uint8_t kEndDrag = 0x28;

// trace(box._x + "," + box._y)
Actions TraceBoxPlace() {
  return Actions().getProperty("box", 0).pushString(",").plain(kAdd2).getProperty("box", 1).plain(kAdd2).trace();
}

// box.HANDLER = function () { BODY };
Actions SetBoxHandler(const std::string& handler, const Actions& body) {
  return Actions().pushString("box").plain(kGetVariable).pushString(handler).defineFunction("", {}, body).plain(
      kSetMember);
}

// A stopped 200×150 film with a 20-pixel clip "box" at (40, 40) over a
// 40-pixel clip "pad" at (100, 80). Pressed, the box runs `startDrag`;
// released (over it or not) it stops the drag and traces where it is and
// what it was dropped on. Every press of the mouse traces where it is too.
SwfWriter DragFilm(const Actions& startDrag) {
  swf::writer::ShapeBuilder square(3);
  square.fill1(square.addFill(swf::writer::SolidFill({0, 0, 200, 255}))).rectangle(0, 0, 400, 400);
  swf::writer::TagWriter sprite;
  sprite.place(1, 1).showFrame();
  swf::PlaceObjectTag placed;
  placed.depth = 2;
  placed.characterId = 2;
  placed.name = "box";
  placed.matrix = swf::writer::Translate(800, 800);
  swf::writer::ShapeBuilder large(3);
  large.fill1(large.addFill(swf::writer::SolidFill({0, 200, 0, 255}))).rectangle(0, 0, 800, 800);
  swf::writer::TagWriter padSprite;
  padSprite.place(3, 1).showFrame();
  swf::PlaceObjectTag pad;
  pad.depth = 1;
  pad.characterId = 4;
  pad.name = "pad";
  pad.matrix = swf::writer::Translate(2000, 1600);
  // trace(box._x + "," + box._y + " " + box._droptarget)
  const Actions released = Actions().plain(kEndDrag).getProperty("box", 0).pushString(",").plain(kAdd2).getProperty(
      "box", 1).plain(kAdd2).pushString(" ").plain(kAdd2).getProperty("box", 14).plain(kAdd2).trace();
  Actions script;
  script.stop().append(SetBoxHandler("onPress", startDrag));
  script.append(SetBoxHandler("onRelease", released)).append(SetBoxHandler("onReleaseOutside", released));
  script.pushString("onMouseDown").defineFunction("", {}, TraceBoxPlace()).plain(0x1D);
  SwfWriter film;
  film.version(8).frameSize({0, 4000, 0, 3000}).frameRate(12).defineShape(1, square).defineSprite(2, sprite);
  film.defineShape(3, large).defineSprite(4, padSprite).placeObject2(pad).placeObject2(placed).tag(swf::DoAction, script.body()).showFrame();
  return film;
}

// this.startDrag(lock [, left, top, right, bottom])
Actions DragMethod(bool lock, std::vector<int> box = {}) {
  Actions call;
  for (auto edge = box.rbegin(); edge != box.rend(); ++edge) call.pushInteger(*edge);
  call.pushBool(lock).pushInteger(static_cast<int>(box.size()) + 1).pushString("this").plain(kGetVariable);
  return call.pushString("startDrag").plain(kCallMethod).plain(kPop);
}

// startDrag("box", lock, left, top, right, bottom) as the film's own action.
Actions DragAction(bool lock, int left, int top, int right, int bottom) {
  Actions call;
  call.pushInteger(left).pushInteger(top).pushInteger(right).pushInteger(bottom).pushBool(true);
  return call.pushBool(lock).pushString("box").plain(kStartDrag);
}

struct DragCase {
  const char* name;
  Actions startDrag;
  QString whereReleased;  // the box when the mouse is let go at (120, 100); empty when it is gone
};

class ControlDrag : public ::testing::TestWithParam<DragCase> {
 protected:
  void SetUp() override {
    control.resize(200, 150);
    control.setMovie(QString::fromStdString(folder.write("film.swf", AsText(DragFilm(GetParam().startDrag).bytes()))));
    control.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&control));
  }
  QStringList traced() const {
    QStringList lines;
    for (const QList<QVariant>& call : spy) lines << call.at(0).toString();
    return lines;
  }

  platform::ScopedRecordingDesktop desktop;
  testsupport::TempFolder folder;
  FlashControl control;
  QSignalSpy spy{&control, &FlashControl::traced};
};

TEST_P(ControlDrag, TheBoxFollowsTheMouseUntilReleased) {
  QTest::mouseMove(&control, QPoint(50, 50));
  QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseMove(&control, QPoint(80, 60));
  QTest::mouseMove(&control, QPoint(120, 100));
  QTest::mouseRelease(&control, Qt::LeftButton, {}, QPoint(120, 100));
  // Once let go the box stays where it was dropped.
  QTest::mouseMove(&control, QPoint(10, 140));
  QTest::mouseClick(&control, Qt::LeftButton, {}, QPoint(10, 140));
  const QString dropped = GetParam().whereReleased;
  if (dropped.isEmpty()) {
    EXPECT_EQ(traced(), QStringList({"40,40", "undefined,undefined"}));  // no box left to release or to ask
    return;
  }
  // The pointer was let go over the pad, under the box.
  EXPECT_EQ(traced(), QStringList({"40,40", dropped + " /pad", dropped}));
}

const DragCase kDrags[] = {
    // Pressed 10 pixels inside its corner, the box keeps that distance.
    {"KeepingItsDistance", DragMethod(false), "110,90"},
    {"LockedToItsCentre", DragMethod(true), "120,100"},
    {"InsideABox", DragMethod(false, {30, 30, 100, 60}), "100,60"},
    {"InsideABoxGivenInsideOut", DragMethod(true, {100, 60, 30, 30}), "100,60"},
    {"ByTheFilmsOwnAction", DragAction(false, 0, 0, 200, 150), "110,90"},
    {"ByTheFilmsOwnActionLockedInABox", DragAction(true, 0, 0, 90, 200), "90,100"},
    // this.swapDepths(10); this.removeMovieClip(): the drag ends with it.
    {"RemovedWhileDragged",
     DragMethod(true)
         .pushInteger(10).pushInteger(1).pushString("this").plain(kGetVariable).pushString("swapDepths")
         .plain(kCallMethod).plain(kPop)
         .pushInteger(0).pushString("this").plain(kGetVariable).pushString("removeMovieClip").plain(kCallMethod)
         .plain(kPop),
     ""},
};

// Pressed, the box starts a locked drag, then its own script moves it to the
// left edge and traces where it is on each frame; the pointer stays still.
// A frame later the drag has brought it back to the pointer.
class ControlDragOverFrames : public ControlDrag {};

TEST_P(ControlDragOverFrames, TheBoxComesBackToTheStillPointer) {
  QTest::mouseMove(&control, QPoint(50, 50));
  QTest::mousePress(&control, Qt::LeftButton, {}, QPoint(50, 50));
  const QString back = GetParam().whereReleased;
  EXPECT_TRUE(testsupport::WaitUntil([&] { return traced().contains(back); })) << traced().join(" | ").toStdString();
  EXPECT_EQ(traced().first(), "40,40");
}

// this._x = 0; this.onEnterFrame = function () { trace("frame " + box._x + "," + box._y); }
Actions MovedAndWatched() {
  Actions each;
  each.pushString("frame ").getProperty("box", 0).plain(kAdd2).pushString(",").plain(kAdd2).getProperty("box", 1);
  each.plain(kAdd2).trace();
  Actions script;
  script.pushString("this").plain(kGetVariable).pushString("_x").pushInteger(0).plain(kSetMember);
  script.pushString("this").plain(kGetVariable).pushString("onEnterFrame").defineFunction("", {}, each);
  return script.plain(kSetMember);
}

const DragCase kDragsOverFrames[] = {
    {"LockedThenMovedByItsScript", DragMethod(true).append(MovedAndWatched()), "frame 50,50"},
};

INSTANTIATE_TEST_SUITE_P(Films, ControlDragOverFrames, ::testing::ValuesIn(kDragsOverFrames),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

INSTANTIATE_TEST_SUITE_P(Films, ControlDrag, ::testing::ValuesIn(kDrags),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
