// MovieClip.filters keeps copies of the filters a script assigns: entries
// that are not filters are dropped, and changing what was read changes
// nothing on the clip. Filters the film placed read back as filter objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"

namespace {

using swf::writer::Actions;
using swf::writer::SwfWriter;

// Codes of the script actions this test writes; a call's arguments are pushed last first, then
// their count.
constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kSetMember = 0x4F;
constexpr uint8_t kNewMethod = 0x53;
constexpr uint8_t kInitArray = 0x42;

using movietest::RecordingHost;

// Pushes _root.filters[0].
Actions& FirstFilter(Actions& actions) {
  // Returns the same Actions so a caller can chain more steps after the filter is on the stack.
  actions.pushString("_root").plain(kGetVariable).pushString("filters").plain(kGetMember);
  return actions.pushNumber(0).plain(kGetMember);
}

TEST(ClipFilters, ClipsKeepCopiesOfTheirFilters) {
  Actions script;
  // _root.filters = [new flash.filters.BlurFilter(2, 3, 1), 5]
  script.pushString("_root").plain(kGetVariable).pushString("filters");
  // The 5 is pushed before the filter because InitArray also takes its elements last first, making
  // the array [filter, 5].
  script.pushNumber(5);
  // 1, 3, 2 is BlurFilter(2, 3, 1) reversed, followed by the count 3.
  script.pushNumber(1).pushNumber(3).pushNumber(2).pushNumber(3);
  script.pushString("flash").plain(kGetVariable).pushString("filters").plain(kGetMember);
  script.pushString("BlurFilter").plain(kNewMethod);
  // Two elements form the array, and SetMember stores it as _root.filters.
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
  // Length 1 shows the 5 was dropped; the second 3 shows that setting blurY to 9 on a filter read
  // back left the clip's own filter alone.
  EXPECT_EQ(host.traced, (std::vector<std::string>{"1", "3", "3"}));
}

// trace(mc.filters[index].setting)
Actions& TraceSetting(Actions& script, int index, const char* setting) {
  script.pushString("mc").plain(kGetVariable).pushString("filters").plain(kGetMember);
  return script.pushNumber(index).plain(kGetMember).pushString(setting).plain(kGetMember).trace();
}

TEST(ClipFilters, FiltersTheFilmPlacedReadBackAsFilterObjects) {
  swf::Filter shadow;
  shadow.kind = swf::FilterKind::DropShadow;
  shadow.distance = 5;
  shadow.angle = 0.5;  // radians, as a film stores it (exact in 16.16)
  shadow.color = {0x11, 0x22, 0x33, 255};
  shadow.blurX = shadow.blurY = 6;
  shadow.passes = 2;
  shadow.inner = true;
  swf::Filter bevel;
  bevel.kind = swf::FilterKind::GradientBevel;
  bevel.blurY = 3;
  // A red, opaque stop at ratio 0 and a blue, clear stop at 255; colors[0] should read back as the
  // red, 0xFF0000.
  bevel.gradient = {{{255, 0, 0, 255}, 0}, {{0, 0, 255, 0}, 255}};
  swf::PlaceObjectTag place;
  place.version = 3;
  place.depth = 1;
  place.characterId = 1;
  place.name = "mc";
  place.hasFilters = true;
  place.filters = {shadow, bevel};

  Actions script;
  script.pushString("mc").plain(kGetVariable).pushString("filters").plain(kGetMember);
  script.pushString("length").plain(kGetMember).trace();
  TraceSetting(script, 0, "distance");
  TraceSetting(script, 0, "angle");
  TraceSetting(script, 0, "color");
  TraceSetting(script, 0, "quality");
  TraceSetting(script, 0, "inner");
  TraceSetting(script, 1, "blurY");
  TraceSetting(script, 1, "type");
  // mc.filters[1].colors[0]
  script.pushString("mc").plain(kGetVariable).pushString("filters").plain(kGetMember);
  script.pushNumber(1).plain(kGetMember).pushString("colors").plain(kGetMember);
  script.pushNumber(0).plain(kGetMember).trace();

  // Character 1 is a sprite with one empty frame, placed at depth 1 with the name mc and both
  // filters.
  swf::writer::TagWriter inside;
  inside.showFrame();
  SwfWriter film;
  film.version(8);
  film.defineSprite(1, inside).placeObject3(place);
  film.tag(swf::DoAction, script.body());
  film.showFrame();
  const auto movie = movietest::Load(film);
  RecordingHost host;
  movie->setHost(&host);
  movie->tick();
  // One length and eight settings are traced.
  ASSERT_EQ(host.traced.size(), 9u);
  // Scripts see the angle in degrees.
  EXPECT_NEAR(std::stod(host.traced[2]), 0.5 * 180 / 3.14159265358979323846, 1e-9);
  // The angle's printed digits have already been checked as a number, so it is replaced before the
  // exact comparison.
  host.traced[2] = "angle";
  // 1122867 is the shadow's 0x112233, quality reads as the 2 passes, and the bevel, with no type
  // set, reads "outer".
  EXPECT_EQ(host.traced,
            (std::vector<std::string>{"2", "5", "angle", "1122867", "2", "true", "3", "outer", "16711680"}));
}

}  // namespace
