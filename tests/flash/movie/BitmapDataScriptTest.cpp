// BitmapData called from a film's script where the script fights back: a
// valueOf that disposes the bitmap halfway through a method call must not
// pull the pixels out from under the method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"

namespace {

using swf::writer::Actions;
using swf::writer::SwfWriter;

constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kSetVariable = 0x1D;
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kNewMethod = 0x53;
constexpr uint8_t kInitObject = 0x43;
constexpr uint8_t kReturn = 0x3E;

using movietest::RecordingHost;

TEST(BitmapDataScript, DisposingDuringACallLeavesTheCallSafe) {
  Actions script;
  // b = new flash.display.BitmapData(4, 4, true, 0xFF00FF00)
  script.pushString("b").pushNumber(4278255360.0).pushBool(true).pushNumber(4).pushNumber(4).pushNumber(4);
  script.pushString("flash").plain(kGetVariable).pushString("display").plain(kGetMember);
  script.pushString("BitmapData").plain(kNewMethod).plain(kSetVariable);
  // p = {x: {valueOf: function () { b.dispose(); return 1; }}, y: 1}
  Actions body;
  body.pushNumber(0).pushString("b").plain(kGetVariable).pushString("dispose").plain(kCallMethod);
  body.pushNumber(1).plain(kReturn);
  script.pushString("p");
  script.pushString("x").pushString("valueOf").defineFunction("", {}, body).pushNumber(1).plain(kInitObject);
  script.pushString("y").pushNumber(1).pushNumber(2).plain(kInitObject).plain(kSetVariable);
  // trace(b.copyPixels(b, b.rectangle, p)); trace(b.width)
  script.pushString("p").plain(kGetVariable);
  script.pushString("b").plain(kGetVariable).pushString("rectangle").plain(kGetMember);
  script.pushString("b").plain(kGetVariable).pushNumber(3);
  script.pushString("b").plain(kGetVariable).pushString("copyPixels").plain(kCallMethod).trace();
  script.pushString("b").plain(kGetVariable).pushString("width").plain(kGetMember).trace();

  SwfWriter film;
  film.version(8);
  film.tag(swf::DoAction, script.body());
  film.showFrame();
  const auto movie = movietest::Load(film);
  RecordingHost host;
  movie->setHost(&host);
  movie->tick();
  EXPECT_EQ(host.traced, (std::vector<std::string>{"0", "-1"}));
}

}  // namespace
