// Where films keep their shared objects: each film in a folder of its own,
// a shared path only when it leads to the film, whole files or none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/movie/SharedObjectStore.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(SharedObjectStore, EachFilmKeepsItsOwnAndASharedPathMustLeadToTheFilm) {
  testsupport::TempFolder temp;
  const movie::SharedObjectStore game(temp.path(), "/home/ann/films/game.swf");
  const movie::SharedObjectStore other(temp.path(), "/home/ann/films/other.swf");

  EXPECT_EQ(game.read("save", ""), std::nullopt);
  EXPECT_TRUE(game.write("save", "", "level 3"));
  EXPECT_EQ(game.read("save", ""), "level 3");
  EXPECT_EQ(other.read("save", ""), std::nullopt);

  // Both films lie under /home/ann/films, so both may use it.
  EXPECT_TRUE(game.write("common", "/home/ann/films", "shared"));
  EXPECT_EQ(other.read("common", "/home/ann/films"), "shared");
  EXPECT_FALSE(game.write("common", "/home/bob", "not ours"));
  EXPECT_EQ(game.read("common", "/home/bob"), std::nullopt);

  EXPECT_TRUE(game.write("save", "", ""));  // empty bytes remove it
  EXPECT_EQ(game.read("save", ""), std::nullopt);
  EXPECT_FALSE(fs::exists(game.fileFor("save", "")));

  // A store without a folder keeps nothing.
  const movie::SharedObjectStore none;
  EXPECT_FALSE(none.write("save", "", "x"));
  EXPECT_EQ(none.read("save", ""), std::nullopt);
}

TEST(SharedObjectStore, AWriteThatFailsLeavesTheOldFile) {
  testsupport::TempFolder temp;
  const movie::SharedObjectStore store(temp.path(), "/films/game.swf");
  ASSERT_TRUE(store.write("save", "", "old"));
  // The temporary file cannot be made: a folder stands in its place.
  fs::path blocked = store.fileFor("save", "");
  blocked += ".new";
  fs::create_directories(blocked / "inside");
  EXPECT_FALSE(store.write("save", "", "new"));
  EXPECT_EQ(store.read("save", ""), "old");
}

// so = SharedObject.getLocal("save"); trace(so.data.visits);
// so.data.visits = so.data.visits + "x".
swf::writer::SwfWriter VisitCounter() {
  constexpr uint8_t kGetVariable = 0x1C, kSetVariable = 0x1D, kGetMember = 0x4E, kSetMember = 0x4F,
                    kCallMethod = 0x52, kAdd2 = 0x47;
  const auto data = [](swf::writer::Actions& actions) -> swf::writer::Actions& {
    return actions.pushString("so").plain(kGetVariable).pushString("data").plain(kGetMember);
  };
  swf::writer::Actions script;
  script.pushString("so").pushString("save").pushInteger(1).pushString("SharedObject").plain(kGetVariable);
  script.pushString("getLocal").plain(kCallMethod).plain(kSetVariable);
  data(script).pushString("visits").plain(kGetMember).trace();
  data(script).pushString("visits");
  data(script).pushString("visits").plain(kGetMember).pushString("x").plain(kAdd2);
  script.plain(kSetMember);
  swf::writer::SwfWriter film;
  film.version(8);
  film.tag(swf::DoAction, script.body()).showFrame();
  return film;
}

TEST(SharedObjectStore, AFilmFindsWhatItKeptWhenItPlaysAgain) {
  testsupport::TempFolder temp;
  movietest::RecordingHost recorder;
  for (int run = 0; run < 3; ++run) {
    auto player = movietest::Load(VisitCounter());
    player->setHost(&recorder);
    player->setSharedObjectStore(movie::SharedObjectStore(temp.path(), "/films/counter.swf"));
    player->play();
    player->runPendingActions();
  }
  EXPECT_EQ(recorder.traced, (std::vector<std::string>{"undefined", "undefinedx", "undefinedxx"}));
}

}  // namespace
