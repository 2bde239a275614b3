// The keyboard focus and what the user types: Tab visits input fields by
// their place on the stage or by tabIndex, and the focused input field
// takes typed characters within its maxChars and restrict, with the editing
// keys, writing each change to its variable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/avm1/TextEditing.h"
#include "flash/movie/TextField.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/FontWriter.h"

namespace {

using swf::writer::Actions;
using Lines = std::vector<std::string>;

constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kSetMember = 0x4F;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kPop = 0x17;
constexpr uint8_t kInitObject = 0x43;

using movietest::RecordingHost;

struct Field {
  const char* name;
  int x, y;  // pixels
  std::optional<uint16_t> maxLength;
};

// Input fields placed at depths 1, 2, ... with variables named like them
// ("nameText"); a Selection listener traces each object that gets the focus,
// then frame 1 runs `script`.
std::unique_ptr<movie::Movie> FieldsMovie(const std::vector<Field>& fields, const Actions& script, RecordingHost& host) {
  swf::writer::SwfWriter film;
  film.version(8).frameSize({0, 8000, 0, 6000});
  uint16_t id = 10;
  for (const Field& field : fields) {
    swf::EditTextDefinition text(id);
    text.bounds = {0, 2000, 0, 400};
    text.variableName = std::string(field.name) + "Text";
    text.maxLength = field.maxLength;
    film.tag(swf::DefineEditText, swf::writer::EditTextBody(text));
    swf::PlaceObjectTag placed;
    placed.depth = id - 9;
    placed.characterId = id;
    placed.name = field.name;
    placed.matrix = swf::Matrix{};
    placed.matrix->tx = field.x * 20;
    placed.matrix->ty = field.y * 20;
    film.placeObject2(placed);
    ++id;
  }
  // Selection.addListener({onSetFocus: function (old, now) { trace(now); }})
  Actions listen;
  listen.pushString("onSetFocus").defineFunction("", {"old", "now"}, Actions().pushString("now").plain(kGetVariable).trace());
  listen.pushInteger(1).plain(kInitObject).pushInteger(1).pushString("Selection").plain(kGetVariable);
  listen.pushString("addListener").plain(kCallMethod).plain(kPop);
  film.tag(swf::DoAction, listen.append(script).stop().body()).showFrame();
  auto movie = movietest::Load(film);
  movie->setHost(&host);
  movie->runPendingActions();
  return movie;
}

// Selection.setFocus(name)
Actions FocusOn(const std::string& name) {
  return Actions().pushString(name).pushInteger(1).pushString("Selection").plain(kGetVariable).pushString("setFocus")
      .plain(kCallMethod).plain(kPop);
}

// name.member = value
Actions SetMember(const std::string& name, const std::string& member, const std::string& value) {
  return Actions().pushString(name).plain(kGetVariable).pushString(member).pushString(value).plain(kSetMember);
}

Actions SetMember(const std::string& name, const std::string& member, int value) {
  return Actions().pushString(name).plain(kGetVariable).pushString(member).pushInteger(value).plain(kSetMember);
}

std::string TextOf(movie::Movie& movie, int depth) { return movie.displayList().at(depth)->clip->liveText()->text(); }

TEST(Focus, TabVisitsInputFieldsLikeLinesOfTextThenByTabIndex) {
  // Placed out of order: the second line's left field comes before the first
  // line's right one only when it starts further left than six times lower.
  RecordingHost host;
  auto movie = FieldsMovie({{"right", 200, 10, {}}, {"left", 10, 12, {}}, {"below", 0, 100, {}}}, Actions(), host);
  for (int i = 0; i < 4; ++i) {
    movie->keyPressed(9, 9);
    movie->keyReleased(9, 9);
  }
  EXPECT_EQ(host.traced, Lines({"_level0.left", "_level0.right", "_level0.below", "_level0.left"}));

  // With a tabIndex on some, only those are visited, by that number.
  RecordingHost indexedHost;
  const Actions indexed = Actions().append(SetMember("below", "tabIndex", 1)).append(SetMember("right", "tabIndex", 2));
  auto byIndex = FieldsMovie({{"right", 200, 10, {}}, {"left", 10, 12, {}}, {"below", 0, 100, {}}}, indexed, indexedHost);
  for (int i = 0; i < 3; ++i) byIndex->keyPressed(9, 9);
  EXPECT_EQ(indexedHost.traced, Lines({"_level0.below", "_level0.right", "_level0.below"}));
}

TEST(Typing, TheFocusedFieldTakesWhatItsRulesLetIn) {
  RecordingHost host;
  const Actions script =
      Actions().append(SetMember("name", "restrict", "a-z^x")).append(FocusOn("name"));
  auto movie = FieldsMovie({{"name", 0, 0, 5}}, script, host);
  movie->textTyped(U"aB1x\tdΔ");  // B comes in small; digits, x, Δ and a tab stay out
  EXPECT_EQ(TextOf(*movie, 1), "abd");
  movie->textTyped(U"e");
  EXPECT_EQ(TextOf(*movie, 1), "abde");
  movie->textTyped(U"fgh");  // five at most
  EXPECT_EQ(TextOf(*movie, 1), "abdef");
  movie->editKey(8);   // Backspace
  movie->editKey(37);  // Left, then typing goes before the last one
  movie->textTyped(U"z");
  EXPECT_EQ(TextOf(*movie, 1), "abdze");
  movie->editKey(36);  // Home, then Delete
  movie->editKey(46);
  EXPECT_EQ(TextOf(*movie, 1), "bdze");
}

TEST(Typing, ChangesReachTheVariableAndOnChanged) {
  RecordingHost host;
  // name.onChanged = function () { trace(nameText); }
  Actions onChanged;
  onChanged.pushString("name").plain(kGetVariable).pushString("onChanged");
  onChanged.defineFunction("", {}, Actions().pushString("nameText").plain(kGetVariable).trace()).plain(kSetMember);
  auto movie = FieldsMovie({{"name", 0, 0, {}}}, Actions().append(onChanged).append(FocusOn("name")), host);
  movie->textTyped(U"hi");
  movie->editKey(8);
  EXPECT_EQ(host.traced, Lines({"_level0.name", "hi", "h"}));

  // A field without the focus takes nothing.
  RecordingHost otherHost;
  auto unfocused = FieldsMovie({{"name", 0, 0, {}}}, onChanged, otherHost);
  unfocused->textTyped(U"hi");
  EXPECT_EQ(TextOf(*unfocused, 1), "");
  EXPECT_TRUE(otherHost.traced.empty());
}

TEST(Typing, RestrictListsRangesExclusionsAndEscapes) {
  const struct {
    const char* restrict;
    const char* allowed;
    const char* refused;
  } cases[] = {
      {"abc", "abc", "dA "},
      {"a-z", "amz", "A-1"},
      {"^0-9", "aZ-", "059"},
      {"A-Z^Q", "AZP", "Qa"},
      {"\\-\\^\\\\", "-^\\", "a"},
      {"a-", "a", "b-"},
      {"-b", "ab0 ", "c"},
      {"b-a", "b", "a"},
      {"a-b-A", "ab0A", "cB"},
  };
  for (const auto& c : cases) {
    for (const char* p = c.allowed; *p; ++p) {
      EXPECT_TRUE(avm1::RestrictAllows(c.restrict, static_cast<char32_t>(*p))) << c.restrict << " " << *p;
    }
    for (const char* p = c.refused; *p; ++p) {
      EXPECT_FALSE(avm1::RestrictAllows(c.restrict, static_cast<char32_t>(*p))) << c.restrict << " " << *p;
    }
  }
}

}  // namespace
