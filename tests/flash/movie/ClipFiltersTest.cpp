// MovieClip.filters keeps copies of the filters a script assigns: entries
// that are not filters are dropped, and changing what was read changes
// nothing on the clip.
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
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kSetMember = 0x4F;
constexpr uint8_t kNewMethod = 0x53;
constexpr uint8_t kInitArray = 0x42;

using movietest::RecordingHost;

// Pushes _root.filters[0].
Actions& FirstFilter(Actions& actions) {
  actions.pushString("_root").plain(kGetVariable).pushString("filters").plain(kGetMember);
  return actions.pushNumber(0).plain(kGetMember);
}

TEST(ClipFilters, ClipsKeepCopiesOfTheirFilters) {
  Actions script;
  // _root.filters = [new flash.filters.BlurFilter(2, 3, 1), 5]
  script.pushString("_root").plain(kGetVariable).pushString("filters");
  script.pushNumber(5);
  script.pushNumber(1).pushNumber(3).pushNumber(2).pushNumber(3);
  script.pushString("flash").plain(kGetVariable).pushString("filters").plain(kGetMember);
  script.pushString("BlurFilter").plain(kNewMethod);
  script.pushNumber(2).plain(kInitArray).plain(kSetMember);
  // trace(_root.filters.length); trace(_root.filters[0].blurY)
  script.pushString("_root").plain(kGetVariable).pushString("filters").plain(kGetMember);
  script.pushString("length").plain(kGetMember).trace();
  FirstFilter(script).pushString("blurY").plain(kGetMember).trace();
  // _root.filters[0].blurY = 9 changes a copy only.
  FirstFilter(script).pushString("blurY").pushNumber(9).plain(kSetMember);
  FirstFilter(script).pushString("blurY").plain(kGetMember).trace();

  SwfWriter film;
  film.version(8);
  film.tag(swf::DoAction, script.body());
  film.showFrame();
  const auto movie = movietest::Load(film);
  RecordingHost host;
  movie->setHost(&host);
  movie->tick();
  EXPECT_EQ(host.traced, (std::vector<std::string>{"1", "3", "3"}));
}

}  // namespace
