// Files a film loads from beside it: the request only queues, the data
// arrives at the end of a later tick, and the callbacks of LoadVars, XML and
// loadVariables run then; a refused or missing file reports failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/swf/ControlTags.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "tests/support/TempFolder.h"

namespace {

using swf::writer::Actions;
using swf::writer::SwfWriter;
using swf::writer::TagWriter;

constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kSetVariable = 0x1D;
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kSetMember = 0x4F;
constexpr uint8_t kNewObject = 0x40;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kPop = 0x17;
constexpr uint8_t kGetUrl2 = 0x9A;
constexpr uint8_t kStringAdd = 0x21;

class Recorder final : public script::Host {
 public:
  void openInBrowser(const std::string&, const std::string&) override {}
  void toggleQuality() override {}
  void stopSounds() override {}
  void trace(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

Actions& TraceVariable(Actions& actions, const std::string& name) {
  return actions.pushString(name).plain(kGetVariable).trace();
}

// One DoAction a frame.
SwfWriter Film(const std::vector<Actions>& frames) {
  SwfWriter film;
  film.version(8);
  for (const Actions& frame : frames) {
    film.tag(swf::DoAction, frame.body());
    film.showFrame();
  }
  return film;
}

// Plays the first frame and `ticks` more, with the films' folder `folder`.
std::vector<std::string> Play(const SwfWriter& film, const std::string& folder, int ticks) {
  Recorder recorder;
  auto player = movietest::Load(film);
  player->setHost(&recorder);
  player->setFilmFolder(folder);
  player->play();
  player->runPendingActions();
  for (int i = 0; i < ticks; ++i) player->tick();
  return recorder.lines;
}

TEST(MovieLoadTest, LoadVariablesFillsTheClipAtTheEndOfTheNextTick) {
  testsupport::TempFolder temp;
  temp.write("vars.txt", "greeting=hello%20there&n=2");
  Actions first;
  first.pushString("vars.txt").pushString("_level0").record(kGetUrl2, {0x80});
  TraceVariable(first, "greeting");
  Actions later;
  TraceVariable(later, "greeting");
  const std::vector<std::string> lines = Play(Film({first, later, later}), temp.path(), 2);
  // Not inside the script that asked, nor in the frame before the tick ends.
  EXPECT_EQ(lines, (std::vector<std::string>{"undefined", "undefined", "hello there"}));
}

// PlaceObject2 of sprite 2 named `name` at depth 1, with
// onClipEvent(data) { trace("data " + greeting); }.
std::vector<uint8_t> PlaceWithDataEvent(const std::string& name) {
  std::vector<uint8_t> body{0x80 | 0x20 | 0x02, 1, 0, 2, 0};
  body.insert(body.end(), name.begin(), name.end());
  body.push_back(0);
  const auto u32 = [&](uint32_t value) {
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  body.push_back(0);
  body.push_back(0);
  u32(swf::ClipEventData);
  Actions handler;
  handler.pushString("data ").pushString("greeting").plain(kGetVariable).plain(kStringAdd).trace();
  const std::vector<uint8_t> code = handler.body();
  u32(swf::ClipEventData);
  u32(static_cast<uint32_t>(code.size()));
  body.insert(body.end(), code.begin(), code.end());
  u32(0);
  return body;
}

TEST(MovieLoadTest, LoadVariablesIntoAClipRunsItsDataEvent) {
  testsupport::TempFolder temp;
  temp.write("vars.txt", "greeting=hi");
  const auto film = [](bool removeFirst) {
    SwfWriter writer;
    writer.version(8);
    TagWriter sprite;
    sprite.showFrame();
    writer.defineSprite(2, sprite);
    writer.tag(swf::PlaceObject2, PlaceWithDataEvent("box"));
    Actions script;
    // loadVariables("vars.txt", "box"): the target is a path to a clip.
    script.pushString("vars.txt").pushString("box").record(kGetUrl2, {0xC0});
    writer.tag(swf::DoAction, script.body());
    writer.showFrame();
    if (removeFirst) writer.removeObject2(1);
    writer.showFrame();
    return writer;
  };
  EXPECT_EQ(Play(film(false), temp.path(), 1), (std::vector<std::string>{"data hi"}));
  // A clip the next frame takes away before the file arrives gets nothing.
  EXPECT_EQ(Play(film(true), temp.path(), 1), (std::vector<std::string>{}));
}

// A film with sprite 2 placed as "box" whose variable `marker` is 1; frame 1
// loads `address` into it; the next frames trace box.marker.
// "child.swf": a film whose first frame traces "child here".
void WriteChildFilm(testsupport::TempFolder& folder) {
  SwfWriter child;
  child.version(8);
  child.tag(swf::DoAction, Actions().pushString("child here").trace().body()).showFrame();
  const std::vector<uint8_t> bytes = child.bytes();
  folder.write("child.swf", std::string(bytes.begin(), bytes.end()));
}

// A film with an empty sprite placed as "box" at depth 1.
SwfWriter FilmWithBox() {
  SwfWriter writer;
  writer.version(8);
  TagWriter sprite;
  sprite.showFrame();
  writer.defineSprite(2, sprite);
  swf::PlaceObjectTag placed;
  placed.depth = 1;
  placed.characterId = 2;
  placed.name = "box";
  writer.placeObject2(placed);
  return writer;
}

SwfWriter LoadIntoBox(const std::string& address) {
  SwfWriter writer = FilmWithBox();
  Actions script;
  script.pushString("box").plain(kGetVariable).pushString("marker").pushInteger(1).plain(kSetMember);
  script.pushString(address).pushString("box").record(kGetUrl2, {0x40});
  Actions later;
  later.pushString("box").plain(kGetVariable).pushString("marker").plain(kGetMember).trace();
  writer.tag(swf::DoAction, script.body()).showFrame();
  writer.tag(swf::DoAction, later.body()).showFrame();
  writer.tag(swf::DoAction, later.body()).showFrame();
  return writer;
}

TEST(MovieLoadTest, LoadMoviePlaysTheFilmInTheClipsPlace) {
  testsupport::TempFolder temp;
  WriteChildFilm(temp);
  temp.write("junk.swf", "not a film");
  // The child's first frame runs and the clip's old variables are gone.
  EXPECT_EQ(Play(LoadIntoBox("child.swf"), temp.path(), 2),
            (std::vector<std::string>{"1", "child here", "undefined"}));
  // What cannot be read as a film, or is missing, changes nothing.
  EXPECT_EQ(Play(LoadIntoBox("junk.swf"), temp.path(), 2), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(Play(LoadIntoBox("missing.swf"), temp.path(), 2), (std::vector<std::string>{"1", "1"}));
}

TEST(MovieLoadTest, LoadMovieNumMakesTheLevelItLoadsInto) {
  testsupport::TempFolder temp;
  WriteChildFilm(temp);
  const auto film = [](const std::string& address) {
    Actions first;
    first.pushString(address).pushString("_level1").record(kGetUrl2, {0x00});
    Actions later;
    later.pushString("_level1").plain(kGetVariable).plain(0x44).trace();  // typeof _level1
    return Film({first, later, later});
  };
  // The file arrives at the end of the first tick, after that frame's actions.
  EXPECT_EQ(Play(film("child.swf"), temp.path(), 2),
            (std::vector<std::string>{"undefined", "child here", "movieclip"}));
  // No film, no level.
  EXPECT_EQ(Play(film("missing.swf"), temp.path(), 2), (std::vector<std::string>{"undefined", "undefined"}));
}

// mcl = new MovieClipLoader(); mcl.onLoadInit = function (t) { trace("init " + t); };
// mcl.onLoadError = function (t, why) { trace(why); }; trace(mcl.loadClip(ADDRESS, "box"));
Actions LoadClip(const std::string& address) {
  Actions init;
  init.pushString("init ").pushString("t").plain(kGetVariable).plain(kStringAdd).trace();
  Actions error;
  error.pushString("why").plain(kGetVariable).trace();
  Actions actions;
  actions.pushString("mcl").pushInteger(0).pushString("MovieClipLoader").plain(kNewObject).plain(kSetVariable);
  actions.pushString("mcl").plain(kGetVariable).pushString("onLoadInit").defineFunction("", {"t"}, init);
  actions.plain(kSetMember);
  actions.pushString("mcl").plain(kGetVariable).pushString("onLoadError").defineFunction("", {"t", "why"}, error);
  actions.plain(kSetMember);
  actions.pushString("box").pushString(address).pushInteger(2).pushString("mcl").plain(kGetVariable);
  actions.pushString("loadClip").plain(kCallMethod).trace();
  return actions;
}

TEST(MovieLoadTest, AMovieClipLoaderTellsOfTheLoadAndOfFailure) {
  testsupport::TempFolder temp;
  WriteChildFilm(temp);
  const auto film = [](const std::string& address) {
    SwfWriter writer = FilmWithBox();
    writer.tag(swf::DoAction, LoadClip(address).body()).showFrame();
    writer.showFrame();
    return writer;
  };
  // The film's first frame runs before the loader hears it is ready.
  EXPECT_EQ(Play(film("child.swf"), temp.path(), 1),
            (std::vector<std::string>{"true", "child here", "init _level0.box"}));
  EXPECT_EQ(Play(film("missing.swf"), temp.path(), 1), (std::vector<std::string>{"true", "URLNotFound"}));
}

// lv = new CLASS(); lv.onLoad = function(ok) { trace(ok); trace(this.a); };
// trace(lv.load(ADDRESS));
Actions LoadWith(const std::string& className, const std::string& address, const std::string& member) {
  Actions onLoad;
  onLoad.pushString("ok").plain(kGetVariable).trace();
  onLoad.pushString("this").plain(kGetVariable).pushString(member).plain(kGetMember).trace();
  Actions actions;
  actions.pushString("lv").pushInteger(0).pushString(className).plain(kNewObject).plain(kSetVariable);
  actions.pushString("lv").plain(kGetVariable).pushString("onLoad").defineFunction("", {"ok"}, onLoad);
  actions.plain(kSetMember);
  actions.pushString(address).pushInteger(1).pushString("lv").plain(kGetVariable).pushString("load");
  actions.plain(kCallMethod).trace();
  return actions;
}

struct LoadCase {
  const char* what;
  const char* className;
  const char* address;
  const char* member;
  std::vector<std::string> expected;
};

TEST(MovieLoadTest, DataObjectsHearOfSuccessAndFailure) {
  testsupport::TempFolder temp;
  temp.write("film/vars.txt", "a=loaded");
  temp.write("film/doc.xml", "<a>text</a>");
  temp.write("outside.txt", "a=secret");
  const LoadCase cases[] = {
      {"LoadVars from the folder", "LoadVars", "vars.txt", "a", {"true", "true", "loaded"}},
      {"LoadVars of a missing file", "LoadVars", "missing.txt", "a", {"true", "false", "undefined"}},
      {"LoadVars out of the folder", "LoadVars", "../outside.txt", "a", {"true", "false", "undefined"}},
      {"LoadVars from the web", "LoadVars", "http://example.com/vars.txt", "a", {"true", "false", "undefined"}},
      {"XML from the folder", "XML", "doc.xml", "firstChild", {"true", "true", "<a>text</a>"}},
      {"XML out of the folder", "XML", "../outside.txt", "firstChild", {"true", "false", "null"}},
  };
  for (const LoadCase& test : cases) {
    const std::vector<std::string> lines =
        Play(Film({LoadWith(test.className, test.address, test.member), Actions()}), temp.file("film"), 1);
    EXPECT_EQ(lines, test.expected) << test.what;
  }
}

TEST(MovieLoadTest, WithoutAFolderNothingLoads) {
  testsupport::TempFolder temp;
  temp.write("vars.txt", "a=loaded");
  Recorder recorder;
  auto player = movietest::Load(Film({LoadWith("LoadVars", temp.file("vars.txt"), "a"), Actions()}));
  player->setHost(&recorder);
  player->play();
  player->runPendingActions();
  player->tick();
  EXPECT_EQ(recorder.lines, (std::vector<std::string>{"true", "false", "undefined"}));
}

}  // namespace
