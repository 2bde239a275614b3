// Text fields as scripts and the stage see them: HTML kept as runs of
// formatted text and written back, and fields bound to variables showing
// their values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MovieTestFilms.h"
#include "flash/movie/TextField.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/FontWriter.h"

namespace {

using swf::writer::Actions;

constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kSetVariable = 0x1D;
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kSetMember = 0x4F;

TEST(TextField, HtmlTextIsWrittenFromTheFormat) {
  swf::EditTextFields definition;
  definition.html = true;
  definition.multiline = true;
  definition.bounds = {0, 2000, 0, 400};
  uint64_t generation = 0;
  movie::TextField field(definition, nullptr, {}, generation);
  field.setHtmlText("<p align=\"right\"><b>a & b</b></p><p>2</p>");
  EXPECT_EQ(field.text(), "a & b\r2\r");
  EXPECT_EQ(field.htmlText(),
            "<P ALIGN=\"RIGHT\"><FONT FACE=\"Times New Roman\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" "
            "KERNING=\"0\"><B>a &amp; b</B></FONT></P><P ALIGN=\"LEFT\"><FONT FACE=\"Times New Roman\" SIZE=\"12\" "
            "COLOR=\"#000000\" LETTERSPACING=\"0\" KERNING=\"0\">2</FONT></P>");
  EXPECT_GT(generation, 0u);
  // What is drawn follows: the text, the alignment and the box.
  field.setBoxWidth(50);
  const auto shown = field.shown();
  EXPECT_EQ(shown->initialText, "a & b\r2\r");
  EXPECT_EQ(shown->align, swf::TextAlign::Right);
  EXPECT_EQ(shown->bounds.xMax, 1000);
  EXPECT_FALSE(shown->html);
}

TEST(TextField, ReplacingCountsCharactersNotBytes) {
  swf::EditTextFields definition;
  uint64_t generation = 0;
  movie::TextField field(definition, nullptr, {}, generation);
  field.setText("\xC3\xA4\xC3\xB6\xC3\xBC!");  // äöü!
  field.replaceRange(1, 2, "-");
  EXPECT_EQ(field.text(), "\xC3\xA4-\xC3\xBC!");
  field.replaceRange(10, 20, "?");  // past the end: added there
  EXPECT_EQ(field.text(), "\xC3\xA4-\xC3\xBC!?");
}

TEST(TextField, ReplacedTextTakesTheFormatOfTheCharacterAfterIt) {
  swf::EditTextFields definition;
  uint64_t generation = 0;
  movie::TextField field(definition, nullptr, {}, generation);
  EXPECT_EQ(field.formatOf(0, 0).size, std::nullopt);  // no text, no format
  field.setText("abcd\nef");  // an LF becomes a CR
  EXPECT_EQ(field.text(), "abcd\ref");
  avm1::TextFormatValues big;
  big.size = 30;
  field.applyFormat(2, 3, big);  // "c"
  field.replaceRange(0, 2, "XY");
  EXPECT_EQ(field.formatOf(0, 2).size, 30);  // as "c" after it
  avm1::TextFormatValues newFormat = field.newFormat();
  newFormat.size = 7;
  field.setNewFormat(newFormat);
  field.replaceRange(5, 7, "!");  // to the end: the new-text format
  EXPECT_EQ(field.text(), "XYcd\r!");
  EXPECT_EQ(field.formatOf(5, 6).size, 7);
  field.replaceRangeInNewFormat(1, 1, "+");
  EXPECT_EQ(field.formatOf(1, 2).size, 7);
  EXPECT_EQ(field.formatOf(0, 7).size, std::nullopt);
}

// A film whose frame places an edit text bound to `score` at depth 1, named
// "field", then runs `script`; frame 2 runs `later`.
std::unique_ptr<movie::Movie> BoundFieldMovie(const Actions& script, const Actions& later) {
  swf::writer::SwfWriter film;
  film.version(8);
  swf::EditTextDefinition field(5);
  field.bounds = {0, 2000, 0, 400};
  field.variableName = "score";
  field.initialText = "start";
  film.tag(swf::DefineEditText, swf::writer::EditTextBody(field));
  swf::PlaceObjectTag placed;
  placed.depth = 1;
  placed.characterId = 5;
  placed.name = "field";
  film.placeObject2(placed);
  film.tag(swf::DoAction, script.body()).showFrame();
  film.tag(swf::DoAction, later.body()).showFrame();
  return movietest::Load(film);
}

const movie::TextField& FieldOf(const movie::Movie& movie) { return *movie.displayList().at(1)->clip->liveText(); }

TEST(TextField, ABoundFieldShowsItsVariable) {
  // A variable not set yet takes the field's text.
  auto untouched = BoundFieldMovie(Actions(), Actions());
  untouched->tick();
  EXPECT_EQ(FieldOf(*untouched).text(), "start");

  // Frame 1 sets the variable; frame 2 sets the field's text, which the
  // variable then holds: the next frame's copy shows it still.
  const Actions setScore = Actions().pushString("score").pushInteger(42).plain(kSetVariable);
  const Actions setText = Actions()
                              .pushString("field")
                              .plain(kGetVariable)
                              .pushString("text")
                              .pushString("typed")
                              .plain(kSetMember)
                              .pushString("copy")
                              .pushString("score")
                              .plain(kGetVariable)
                              .plain(kSetVariable);
  auto movie = BoundFieldMovie(setScore, setText);
  movie->tick();
  EXPECT_EQ(FieldOf(*movie).text(), "42");
  EXPECT_EQ(FieldOf(*movie).shown()->initialText, "42");
  movie->play();
  movie->tick();
  EXPECT_EQ(FieldOf(*movie).text(), "typed");
}

// Traced lines of a bound field movie's first frame.
struct TraceHost final : script::Host {
  void openInBrowser(const std::string&, const std::string&) override {}
  void toggleQuality() override {}
  void stopSounds() override {}
  void trace(const std::string& line) override { lines.push_back(line); }
  std::vector<std::string> lines;
};

Actions& TraceFieldText(Actions& actions) {
  return actions.pushString("field").plain(kGetVariable).pushString("text").plain(kGetMember).trace();
}

TEST(TextField, ABoundFieldReadsAClipsVariableAtOnceAndAnObjectsWhenBound) {
  Actions script;
  // A timeline variable changed: the field's text says so before the frame ends.
  script.pushString("score").pushInteger(42).plain(kSetVariable);
  TraceFieldText(script);
  // Bound to a member of a plain object: shown when bound, not followed after.
  script.pushString("o").pushInteger(0).pushString("Object").plain(0x40 /* NewObject */).plain(kSetVariable);
  script.pushString("o").plain(kGetVariable).pushString("v").pushString("first").plain(kSetMember);
  script.pushString("field").plain(kGetVariable).pushString("variable").pushString("o.v").plain(kSetMember);
  TraceFieldText(script);
  script.pushString("o").plain(kGetVariable).pushString("v").pushString("second").plain(kSetMember);
  TraceFieldText(script);
  // Bound to a path that leads nowhere: the text stays.
  script.pushString("field").plain(kGetVariable).pushString("variable").pushString("none.v").plain(kSetMember);
  TraceFieldText(script);
  auto movie = BoundFieldMovie(script, Actions());
  TraceHost host;
  movie->setHost(&host);
  movie->runPendingActions();
  EXPECT_EQ(host.lines, (std::vector<std::string>{"42", "first", "first", "first"}));
}

TEST(TextField, AReferenceToARemovedFieldHasNoMembers) {
  // createTextField("made", 5, 0, 0, 100, 30); kept = made; kept.mark = 1;
  // made.removeTextField(); trace(typeof kept); trace(kept.mark)
  Actions script;
  script.pushInteger(30).pushInteger(100).pushInteger(0).pushInteger(0).pushInteger(5).pushString("made");
  script.pushInteger(6).pushString("_root").plain(kGetVariable).pushString("createTextField");
  script.plain(0x52 /* CallMethod */).plain(0x17 /* Pop */);
  script.pushString("kept").pushString("made").plain(kGetVariable).plain(kSetVariable);
  script.pushString("kept").plain(kGetVariable).pushString("mark").pushInteger(1).plain(kSetMember);
  script.pushString("kept").plain(kGetVariable).pushString("mark").plain(kGetMember).trace();
  script.pushInteger(0)
      .pushString("made")
      .plain(kGetVariable)
      .pushString("removeTextField")
      .plain(0x52 /* CallMethod */)
      .plain(0x17 /* Pop */);
  script.pushString("kept").plain(kGetVariable).plain(0x44 /* TypeOf */).trace();
  script.pushString("kept").plain(kGetVariable).pushString("mark").plain(kGetMember).trace();
  auto movie = BoundFieldMovie(script, Actions());
  TraceHost host;
  movie->setHost(&host);
  movie->runPendingActions();
  EXPECT_EQ(host.lines, (std::vector<std::string>{"1", "movieclip", "undefined"}));
}

TEST(TextField, ScriptsSeeATextFieldObject) {
  // typeof field, field.text, and a field made by createTextField.
  const Actions script = Actions()
                             .pushString("field")
                             .plain(kGetVariable)
                             .plain(0x44)  // TypeOf
                             .trace()
                             .pushString("field")
                             .plain(kGetVariable)
                             .pushString("text")
                             .plain(kGetMember)
                             .trace()
                             .pushInteger(30)
                             .pushInteger(100)
                             .pushInteger(0)
                             .pushInteger(0)
                             .pushInteger(5)
                             .pushString("made")
                             .pushInteger(6)
                             .pushString("_root")
                             .plain(kGetVariable)
                             .pushString("createTextField")
                             .plain(0x52)  // CallMethod
                             .pushString("_width")
                             .plain(kGetMember)
                             .trace();
  auto movie = BoundFieldMovie(script, Actions());
  struct Host final : script::Host {
    void openInBrowser(const std::string&, const std::string&) override {}
    void toggleQuality() override {}
    void stopSounds() override {}
    void trace(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
  } host;
  movie->setHost(&host);
  movie->runPendingActions();
  EXPECT_EQ(host.lines, (std::vector<std::string>{"object", "start", "100"}));
}

// A field placed again by a timeline going back stands at its one frame at
// once, as one placed by playing does, not only after the next tick.
TEST(TextField, AFieldPlacedAgainByAGotoStandsAtItsFrame) {
  swf::writer::SwfWriter film;
  swf::EditTextDefinition field(5);
  field.bounds = {0, 2000, 0, 400};
  film.tag(swf::DefineEditText, swf::writer::EditTextBody(field));
  film.place(5, 2).showFrame();
  film.removeObject2(2).showFrame();
  const auto movie = movietest::Load(film);
  movie->gotoFrame(1);
  ASSERT_EQ(movie->displayList().at(2), nullptr);
  movie->gotoFrame(0);
  const auto* placed = movie->displayList().at(2);
  ASSERT_NE(placed, nullptr);
  ASSERT_NE(placed->clip, nullptr);
  EXPECT_EQ(placed->clip->currentFrame(), 0);
  EXPECT_EQ(placed->clip->totalFrames(), 1);
}

}  // namespace

namespace {

// A font of 1024 units named `name`: every letter 512 wide, ascent 800 and
// descent 224, so that at 10 pixels a letter is 5 pixels and a line 10.
void MakeNamedFont(swf::FontDefinition& font, const char* name) {
  font.name = name;
  font.hasCodes = true;
  font.layout = swf::FontLayout{800, 224, 0};
  for (char c = 'a'; c <= 'z'; ++c) {
    swf::Glyph glyph;
    glyph.code = static_cast<uint16_t>(c);
    glyph.advance = 512;
    font.glyphs.push_back(glyph);
  }
}

TEST(TextField, AutoSizedBoxFollowsTheTextFromTheSideItNames) {
  swf::FontDefinition font(9);
  MakeNamedFont(font, "Named");
  const struct {
    const char* autoSize;
    int32_t xMin, xMax;  // twips, for a 4-letter text from a box of 0..2000
  } cases[] = {
      {"none", 0, 2000},
      {"left", 0, 480},
      {"right", 1520, 2000},
      {"center", 760, 1240},
  };
  for (const auto& c : cases) {
    swf::EditTextFields definition;
    definition.bounds = {0, 2000, 0, 1000};
    uint64_t generation = 0;
    movie::TextField field(definition, nullptr, {&font}, generation);
    avm1::TextFieldSettings settings = field.settings();
    settings.embedFonts = true;
    settings.autoSize = c.autoSize;
    field.setSettings(settings);
    avm1::TextFormatValues format = field.newFormat();
    format.font = "Named";
    format.size = 10;
    field.setNewFormat(format);
    field.setText("abcd");
    EXPECT_EQ(field.lines().width, 20) << c.autoSize;
    EXPECT_EQ(field.lines().height, 10) << c.autoSize;
    EXPECT_EQ(field.box().xMin, c.xMin) << c.autoSize;
    EXPECT_EQ(field.box().xMax, c.xMax) << c.autoSize;
    // The height fits the text too: 10 pixels and the gutters.
    EXPECT_EQ(field.box().yMax, std::string(c.autoSize) == "none" ? 1000 : 280) << c.autoSize;
    // What is drawn uses the named font's glyphs.
    EXPECT_EQ(field.shown()->fontId, std::optional<uint16_t>(9)) << c.autoSize;
    EXPECT_TRUE(field.shown()->useOutlines) << c.autoSize;
  }
}

}  // namespace
