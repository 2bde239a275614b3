// Texts turned into geometry: HTML made plain, the layout of edit texts, and
// the outlines of static and edit texts (where glyphs land, what is left out).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "flash/render/DrawingCache.h"
#include "flash/render/FieldLayout.h"
#include "flash/render/GlyphOutlines.h"
#include "flash/render/TextContent.h"
#include "flash/render/TextGeometry.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/BlockFont.h"
#include "flash/swf/writer/FontWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using flash::render::PlacedGlyph;

// ---- plain text from the film's bytes ----

struct HtmlCase {
  // The markup handed to PlainFromHtml, as UTF-8 bytes.
  const char* html;
  // The exact text expected back, with paragraph and line breaks written as "\n".
  const char* plain;
};

// Each HtmlCase runs once through DropsTagsAndDecodesEntities.
class PlainFromHtml : public ::testing::TestWithParam<HtmlCase> {};

// The result is compared as a std::string, so any stray whitespace or an extra trailing line break
// fails the case.
TEST_P(PlainFromHtml, DropsTagsAndDecodesEntities) {
  EXPECT_EQ(flash::render::PlainFromHtml(QString::fromUtf8(GetParam().html)).toStdString(), GetParam().plain);
}

// Only the five entities with semicolons are decoded; "&nbsp;" and an "&amp" without its semicolon
// stay as written. "<p>" pairs yield one break between paragraphs and none after the last. A tag
// left open at the end is dropped.
INSTANTIATE_TEST_SUITE_P(Texts, PlainFromHtml,
                         ::testing::Values(HtmlCase{"plain", "plain"},
                                           HtmlCase{"<p align=\"left\"><font face=\"_sans\">Hi</font></p>", "Hi"},
                                           HtmlCase{"<p>one</p><p>two</p>", "one\ntwo"},
                                           HtmlCase{"a<br>b<BR/>c", "a\nb\nc"},
                                           HtmlCase{"&lt;b&gt; &amp; &quot;q&quot; &apos;s&apos;", "<b> & \"q\" 's'"},
                                           HtmlCase{"&nbsp;&amp", "&nbsp;&amp"},
                                           HtmlCase{"cut <font", "cut "}));

TEST(DecodeFilmText, ReadsUtf8AndFallsBackToLatin1) {
  // "\xC3\xA9" is the two-byte UTF-8 form of é, so the text decodes as UTF-8.
  EXPECT_EQ(flash::render::DecodeFilmText("caf\xC3\xA9"), QStringLiteral("caf\u00E9"));
  // A lone 0xE9 is not valid UTF-8, so the whole string is read as Latin-1, where that byte is é;
  // both spellings give the same text.
  EXPECT_EQ(flash::render::DecodeFilmText("caf\xE9"), QStringLiteral("caf\u00E9"));
}

TEST(InitialText, MasksPasswords) {
  swf::EditTextDefinition field(1);
  field.initialText = "<b>secret</b>";
  field.html = true;
  field.password = true;
  // The tags are removed before masking: the six letters of "secret" give six asterisks, not the
  // thirteen characters of the HTML.
  EXPECT_EQ(flash::render::InitialText(field), QStringLiteral("******"));
}

// ---- layout of edit texts ----

// Every character 100 twips wide; ascent 800, descent 200.
class FixedFace : public flash::render::TextFace {
 public:
  // With ascent 800 and descent 200, lines without leading sit 1000 twips apart, the default
  // lineStep of LayoutCase.
  double ascent() const override { return 800; }
  double descent() const override { return 200; }
  double advance(char32_t) override { return 100; }
  // Adds no outline; the layout tests read only where glyphs are placed.
  void addGlyph(QPainterPath&, char32_t, QPointF) override {}
};

// One layout to check. The defaults describe a wrapping, multiline, left-aligned field 4000 twips
// tall with no margins.
struct LayoutCase {
  const char* name;
  const char* text;
  // At 100 twips a character, 900 holds nine characters on a line.
  int32_t innerWidth;  // the box less its gutters
  // The whole height of the box from its top, gutters included; the text area's top is one gutter
  // lower.
  int32_t height = 4000;
  bool wordWrap = true;
  bool multiline = true;
  swf::TextAlign align = swf::TextAlign::Left;
  uint16_t leftMargin = 0;
  uint16_t indent = 0;
  // Added between lines: AddsLeading sets 300 and expects a lineStep of 1300.
  int16_t leading = 0;
  // Each line: its letters (spaces are not placed) and where it starts and sits.
  std::vector<std::string> lines;
  // The x of each line's first placed glyph minus the box's left edge and one gutter.
  std::vector<double> lineStarts;  // from the inner box's left edge
  // The expected distance from one baseline to the next.
  double lineStep = 1000;
};

class FieldLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FieldLayout, PlacesLinesInTheBox) {
  const LayoutCase& c = GetParam();
  swf::EditTextDefinition field(1);
  // The box is set away from the origin, so every position must be measured from the box.
  constexpr int32_t kLeft = 1000;
  constexpr int32_t kTop = 500;
  const int32_t gutter = int32_t(flash::render::kFieldGutter);
  // The gutter is added on both sides so the inner width is exactly innerWidth.
  field.bounds = {kLeft, kLeft + c.innerWidth + 2 * gutter, kTop, kTop + c.height};
  field.wordWrap = c.wordWrap;
  field.multiline = c.multiline;
  field.align = c.align;
  field.leftMargin = c.leftMargin;
  field.indent = c.indent;
  field.leading = c.leading;
  FixedFace face;
  const std::vector<PlacedGlyph> placed = flash::render::LayOutField(QString::fromUtf8(c.text), field, face);

  // std::map orders baselines from top to bottom, so lines come out in reading order. Within a
  // line, letters keep the order the glyphs were placed in.
  std::map<double, std::string> letters;  // by baseline
  std::map<double, double> starts;
  for (const PlacedGlyph& glyph : placed) {
    letters[glyph.origin.y()] += char(glyph.character);
    // Only the first glyph seen at a baseline sets that line's start.
    if (!starts.count(glyph.origin.y())) starts[glyph.origin.y()] = glyph.origin.x() - kLeft - gutter;
  }
  std::vector<std::string> lines;
  std::vector<double> lineStarts;
  for (const auto& [baseline, text] : letters) {
    lines.push_back(text);
    lineStarts.push_back(starts[baseline]);
    // Exact comparison: line n must sit at kTop + gutter + ascent 800 + n × lineStep. The second
    // line of AddsLeading is at 500 + gutter + 800 + 1300.
    EXPECT_EQ(baseline, kTop + gutter + 800 + c.lineStep * double(lines.size() - 1)) << text;
  }
  // Spaces are never placed, so a line holding "TILE HOLE" reads "TILEHOLE".
  EXPECT_EQ(lines, c.lines);
  EXPECT_EQ(lineStarts, c.lineStarts);
}

// Fills in the fields every case sets; callers change the others on the returned copy.
LayoutCase Layout(const char* name, const char* text, int32_t innerWidth, std::vector<std::string> lines,
                  std::vector<double> starts) {
  LayoutCase c;
  c.name = name;
  c.text = text;
  c.innerWidth = innerWidth;
  c.lines = std::move(lines);
  c.lineStarts = std::move(starts);
  return c;
}

std::vector<LayoutCase> LayoutCases() {
  std::vector<LayoutCase> cases;
  // "HELLO TILE" would need 1000 twips, so the break comes after HELLO. "TILE HOLE" needs exactly
  // 900 and fits.
  cases.push_back(Layout("WrapsAtSpaces", "HELLO TILE HOLE", 900, {"HELLO", "TILEHOLE"}, {0, 0}));
  // With no space to break at, the word is cut after nine letters.
  cases.push_back(Layout("BreaksAWordLongerThanALine", "HELLOHELLOHELLO", 900, {"HELLOHELL", "OHELLO"}, {0, 0}));
  // "\r", "\n" and "\r\n" each end one paragraph; "\r\n" gives one break, so there are four lines,
  // not five.
  cases.push_back(Layout("KeepsParagraphs", "HI\rLO\nTE\r\nOE", 900, {"HI", "LO", "TE", "OE"}, {0, 0, 0, 0}));
  // Without word wrap the line is not broken; what runs past the box, here "HOLE", is left out.
  LayoutCase unwrapped = Layout("CutsALongLineAtTheBox", "HELLO TILE HOLE", 900, {"HELLOTILE"}, {0});
  unwrapped.wordWrap = false;
  cases.push_back(unwrapped);
  // A single-line field ignores the paragraph break and joins both paragraphs on one line.
  LayoutCase oneLine = Layout("OneLineFieldJoinsParagraphs", "HI\rLO", 900, {"HILO"}, {0});
  oneLine.multiline = false;
  cases.push_back(oneLine);
  // Trailing spaces take no width: "HI" (200 twips) ends at the right edge, starting at 900 − 200
  // = 700.
  LayoutCase right = Layout("AlignsRight", "HI  ", 900, {"HI"}, {700});
  right.align = swf::TextAlign::Right;
  cases.push_back(right);
  // (900 − 200) / 2 = 350.
  LayoutCase center = Layout("Centres", "HI", 900, {"HI"}, {350});
  center.align = swf::TextAlign::Center;
  cases.push_back(center);
  LayoutCase justify = Layout("JustifiesAsLeft", "HI", 900, {"HI"}, {0});
  justify.align = swf::TextAlign::Justify;
  cases.push_back(justify);
  // The first line starts at leftMargin + indent = 250, leaving 650 twips, so only HELLO fits.
  // Later lines start at 100 with 800 twips, exactly "TILE LIT".
  LayoutCase indented = Layout("IndentsTheFirstLine", "HELLO TILE LIT", 900, {"HELLO", "TILELIT"}, {250, 100});
  indented.leftMargin = 100;
  indented.indent = 150;
  cases.push_back(indented);
  LayoutCase leading = Layout("AddsLeading", "HI\rLO", 900, {"HI", "LO"}, {0, 0});
  leading.leading = 300;
  leading.lineStep = 1300;
  cases.push_back(leading);
  LayoutCase shortBox = Layout("LeavesOutLinesBelowTheBox", "A\rB\rC\rD", 900, {"A", "B"}, {0, 0});
  shortBox.height = 1500;
  cases.push_back(shortBox);
  return cases;
}

// Each case is named after its name field, so failures show which layout broke.
INSTANTIATE_TEST_SUITE_P(Fields, FieldLayout, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// ---- static texts ----

// A film with the block font (as font 1, DefineFont2 or 3) and `text` as character 2.
std::shared_ptr<const swf::Film> TextFilm(int fontVersion, const swf::TextDefinition& text) {
  // Font 1 is written before text 2 and one frame is shown. The read film is returned, and callers
  // check it before use.
  swf::writer::SwfWriter writer;
  // fontVersion 3 gives DefineFont3; any other value gives DefineFont2. Text version 2 likewise
  // gives DefineText2.
  writer.tag(fontVersion == 3 ? swf::DefineFont3 : swf::DefineFont2, swf::writer::BlockFont(fontVersion).body(1));
  writer.tag(text.version == 2 ? swf::DefineText2 : swf::DefineText, swf::writer::TextBody(text));
  writer.showFrame();
  return swf::ReadFilm(writer.bytes()).film;
}

swf::TextRecord Letters(std::optional<uint16_t> font, uint16_t height, int16_t x, int16_t y, const std::string& text,
                        std::optional<swf::Rgba> color = std::nullopt) {
  // One text record; the font and colour are set only when given, and the glyphs come from
  // BlockGlyphs at the given height.
  swf::TextRecord record;
  record.fontId = font;
  record.height = height;
  record.xOffset = x;
  record.yOffset = y;
  record.color = color;
  record.glyphs = swf::writer::BlockGlyphs(text, height);
  return record;
}

QRectF TextBounds(const flash::render::ShapeGeometry& geometry) {
  // The union of every fill's bounds over all groups; strokes are not counted.
  QRectF bounds;
  for (const auto& group : geometry.groups) {
    for (const auto& fill : group.fills) bounds |= fill.bounds;
  }
  return bounds;
}

struct StaticCase {
  const char* name;
  int fontVersion;
  uint16_t height;
  swf::Matrix matrix;
  // The bar x 80..220, y −700..0 is scaled by height/1024 and shifted to (1000, 2000). At 2048
  // this gives 1160..1440 and 600..2000. Through Scale(2, 1, 300, −100) it gives x 1080 × 2 + 300
  // = 2460 to 2740 and y 1200 to 1900.
  QRectF expected;  // where an "I" at (1000, 2000) lands
};

class StaticText : public ::testing::TestWithParam<StaticCase> {};

TEST_P(StaticText, ScalesAndPlacesGlyphs) {
  const StaticCase& c = GetParam();
  swf::TextDefinition text(2);
  text.matrix = c.matrix;
  // x offset 1000 and baseline 2000, the position the expected rectangles assume.
  text.records.push_back(Letters(1, c.height, 1000, 2000, "I"));
  const auto film = TextFilm(c.fontVersion, text);
  ASSERT_TRUE(film);
  flash::render::GlyphOutlines outlines;
  const auto geometry = flash::render::StaticTextGeometry(
      *static_cast<const swf::TextDefinition*>(film->dictionary.find(2)), film->dictionary, outlines);
  const QRectF bounds = TextBounds(geometry);
  // Half a twip allows for rounding in the glyph scaling.
  EXPECT_NEAR(bounds.left(), c.expected.left(), 0.5);
  EXPECT_NEAR(bounds.top(), c.expected.top(), 0.5);
  EXPECT_NEAR(bounds.right(), c.expected.right(), 0.5);
  EXPECT_NEAR(bounds.bottom(), c.expected.bottom(), 0.5);
}

// The block "I" is a bar from x 80 to 220 and y -700 to 0 of 1024 units.
INSTANTIATE_TEST_SUITE_P(
    Fonts, StaticText,
    ::testing::Values(StaticCase{"Font2AtItsEm", 2, 1024, {}, QRectF(QPointF(1080, 1300), QPointF(1220, 2000))},
                      StaticCase{"Font3AtItsEm", 3, 1024, {}, QRectF(QPointF(1080, 1300), QPointF(1220, 2000))},
                      StaticCase{"Font2AtTwice", 2, 2048, {}, QRectF(QPointF(1160, 600), QPointF(1440, 2000))},
                      StaticCase{"Font3AtHalf", 3, 512, {}, QRectF(QPointF(1040, 1650), QPointF(1110, 2000))},
                      StaticCase{"ThroughTheMatrix", 2, 1024, swf::writer::Scale(2, 1, 300, -100),
                                 QRectF(QPointF(2460, 1200), QPointF(2740, 1900))}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(StaticText, RunsKeepTheirColoursAndPen) {
  swf::TextDefinition text(2);
  text.version = 2;
  text.records.push_back(Letters(1, 1024, 0, 1000, "II", swf::Rgba{255, 0, 0, 128}));
  // No x offset: the run goes on where the last one ended (two advances of 300).
  swf::TextRecord next = Letters(std::nullopt, 0, 0, 1000, "I", swf::Rgba{0, 0, 255, 255});
  next.xOffset.reset();
  // The glyphs are built at 1024 like the first run's, keeping the 300-twip advance.
  next.glyphs = swf::writer::BlockGlyphs("I", 1024);
  text.records.push_back(next);
  const auto film = TextFilm(2, text);
  ASSERT_TRUE(film);
  flash::render::GlyphOutlines outlines;
  const auto geometry = flash::render::StaticTextGeometry(
      *static_cast<const swf::TextDefinition*>(film->dictionary.find(2)), film->dictionary, outlines);
  // Both runs land in one group, one fill per run: two fills for three glyphs.
  ASSERT_EQ(geometry.groups.size(), 1u);
  const auto& fills = geometry.groups[0].fills;
  ASSERT_EQ(fills.size(), 2u);
  EXPECT_EQ(fills[0].style.color, (swf::Rgba{255, 0, 0, 128}));
  EXPECT_EQ(fills[1].style.color, (swf::Rgba{0, 0, 255, 255}));
  // The first run covers the bars of both its glyphs: 0 + 80 to 300 + 220 = 520.
  EXPECT_NEAR(fills[0].bounds.left(), 80, 0.5);
  EXPECT_NEAR(fills[0].bounds.right(), 520, 0.5);
  // The pen carried on to 600, so the third "I" starts at 680.
  EXPECT_NEAR(fills[1].bounds.left(), 680, 0.5);
  // The "I" is drawn three times from one cached outline.
  EXPECT_EQ(outlines.size(), 1u);  // one glyph outline, converted once
}

TEST(StaticText, SkipsWhatCannotBeDrawn) {
  swf::TextDefinition text(2);
  // Nothing is drawn for this record, so it adds nothing to the bounds.
  text.records.push_back(Letters(9, 1024, 0, 1000, "II"));  // no font 9
  swf::TextRecord past = Letters(1, 1024, 0, 2000, "XI");   // X is past the font; its advance still counts
  past.glyphs[0].advance = 500;
  text.records.push_back(past);
  const auto film = TextFilm(2, text);
  ASSERT_TRUE(film);
  flash::render::GlyphOutlines outlines;
  const auto geometry = flash::render::StaticTextGeometry(
      *static_cast<const swf::TextDefinition*>(film->dictionary.find(2)), film->dictionary, outlines);
  const QRectF bounds = TextBounds(geometry);
  // The missing X still moves the pen by 500, so the "I" spans 580..720 and rises to 2000 − 700 =
  // 1300.
  EXPECT_NEAR(bounds.left(), 580, 0.5);
  EXPECT_NEAR(bounds.top(), 1300, 0.5);
  EXPECT_NEAR(bounds.right(), 720, 0.5);
}

TEST(StaticText, AbsurdHeightStaysBounded) {
  swf::TextDefinition text(2);
  // The largest height with the smallest x offset and the largest baseline a record can hold.
  text.records.push_back(Letters(1, 65535, -32768, 32767, "OLE"));
  const auto film = TextFilm(3, text);
  ASSERT_TRUE(film);
  flash::render::GlyphOutlines outlines;
  const auto geometry = flash::render::StaticTextGeometry(
      *static_cast<const swf::TextDefinition*>(film->dictionary.find(2)), film->dictionary, outlines);
  const QRectF bounds = TextBounds(geometry);
  // The three glyphs stay wider than one em and narrower than three, so scaling and placement keep
  // finite, ordered values.
  EXPECT_GT(bounds.width(), 65535.0);
  EXPECT_LT(bounds.width(), 65535.0 * 3);
}

TEST(StaticText, EndlessRepeatsStopAtTheBudget) {
  swf::TextDefinition text(2);
  // 100000 rings of about 50 elements each: more than twice the budget.
  for (int i = 0; i < 400; ++i) text.records.push_back(Letters(1, 100, 0, int16_t(i * 50), std::string(255, 'O')));
  const auto film = TextFilm(2, text);
  ASSERT_TRUE(film);
  flash::render::GlyphOutlines outlines;
  const auto geometry = flash::render::StaticTextGeometry(
      *static_cast<const swf::TextDefinition*>(film->dictionary.find(2)), film->dictionary, outlines);
  // All glyphs share one colour, so there is one group.
  ASSERT_EQ(geometry.groups.size(), 1u);
  int elements = 0;
  // Path elements are summed over every fill.
  for (const auto& fill : geometry.groups[0].fills) elements += fill.path.elementCount();
  // Drawing stops once the budget is reached, overshooting by less than a glyph. The lower bound
  // shows it did not stop far short.
  EXPECT_LT(elements, flash::render::kMostTextPathElements + 1000);  // the budget and one glyph at most
  EXPECT_GT(elements, flash::render::kMostTextPathElements / 2);
}

// ---- edit texts ----

std::shared_ptr<const swf::Film> FieldFilm(const swf::EditTextDefinition& field) {
  // Font 1 as DefineFont2 and field 2 as DefineEditText, in one frame.
  swf::writer::SwfWriter writer;
  writer.tag(swf::DefineFont2, swf::writer::BlockFont(2).body(1));
  writer.tag(swf::DefineEditText, swf::writer::EditTextBody(field));
  writer.showFrame();
  return swf::ReadFilm(writer.bytes()).film;
}

struct FieldCase {
  const char* name;
  // true draws with the font's outlines, false with a device face.
  bool embedded;
  bool border;
  const char* text;
};

class EditText : public ::testing::TestWithParam<FieldCase> {};

TEST_P(EditText, DrawsInsideItsBox) {
  const FieldCase& c = GetParam();
  swf::EditTextDefinition field(2);
  // A box from x 200 to 2200 and y 100 to 900.
  field.bounds = {200, 2200, 100, 900};
  field.fontId = 1;
  field.useOutlines = c.embedded;
  field.fontHeight = 480;
  field.border = c.border;
  field.textColor = swf::Rgba{0, 128, 0, 255};
  field.initialText = c.text;
  const auto film = FieldFilm(field);
  ASSERT_TRUE(film);
  flash::render::GlyphOutlines outlines;
  const auto geometry = flash::render::EditTextGeometry(
      *static_cast<const swf::EditTextDefinition*>(film->dictionary.find(2)), film->dictionary, outlines);
  const QRectF box(QPointF(200, 100), QPointF(2200, 900));
  // The geometry's bounds are the field's box, however much text there is.
  EXPECT_EQ(geometry.bounds, box);
  // A border adds a group before the text: the box filled white and stroked black.
  ASSERT_EQ(geometry.groups.size(), c.border ? 2u : 1u);
  if (c.border) {
    ASSERT_EQ(geometry.groups[0].fills.size(), 1u);
    EXPECT_EQ(geometry.groups[0].fills[0].style.color, (swf::Rgba{255, 255, 255, 255}));
    EXPECT_EQ(geometry.groups[0].fills[0].bounds, box);
    ASSERT_EQ(geometry.groups[0].strokes.size(), 1u);
    EXPECT_EQ(geometry.groups[0].strokes[0].style.color, (swf::Rgba{0, 0, 0, 255}));
  }
  // The text is always the last group.
  const auto& text = geometry.groups.back().fills;
  ASSERT_FALSE(text.empty());
  for (const auto& fill : text) {
    EXPECT_EQ(fill.style.color, (swf::Rgba{0, 128, 0, 255}));
    // This holds for the clipped cases too, whose text is longer than the box.
    EXPECT_TRUE(box.contains(fill.bounds)) << "text runs outside the box";
  }
  // The first line starts at the gutter, whichever face draws it.
  EXPECT_GT(text[0].bounds.left(), 200 + flash::render::kFieldGutter);
  EXPECT_LT(text[0].bounds.left(), 200 + flash::render::kFieldGutter + 120);
}

INSTANTIATE_TEST_SUITE_P(Faces, EditText,
                         ::testing::Values(FieldCase{"Embedded", true, false, "HELLO"},
                                           FieldCase{"EmbeddedWithBorder", true, true, "HELLO"},
                                           FieldCase{"EmbeddedClipped", true, false, "HELLO TILE HOLE LIT"},
                                           FieldCase{"Device", false, false, "Hello"},
                                           FieldCase{"DeviceClippedWithBorder", false, true, "Hello, wide world"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// ---- live fields kept by their look ----

swf::EditTextFields LookField() {
  // A multiline field with embedded outlines, bound to the variable "score", used as the base look
  // of the cache tests.
  swf::EditTextFields field;
  field.bounds = {0, 3000, 0, 1200};
  field.fontId = 1;
  field.useOutlines = true;
  field.fontHeight = 300;
  field.multiline = true;
  field.textColor = swf::Rgba{0, 0, 0, 255};
  field.initialText = "HELLO THEO";
  field.variableName = "score";
  return field;
}

std::shared_ptr<const swf::EditTextDefinition> Changed(const std::function<void(swf::EditTextDefinition&)>& change) {
  // Each call makes a new definition, so the cache can match two fields only by their look, not by
  // their address.
  auto field = std::make_shared<swf::EditTextDefinition>(2);
  // Only the EditTextFields part is copied over; the id stays 2.
  static_cast<swf::EditTextFields&>(*field) = LookField();
  change(*field);
  return field;
}

// Fields bound to other variables, and a field given back a text it showed
// before, are drawn from the geometry already made.
TEST(TextLook, FieldsThatLookAlikeShareOneGeometry) {
  const auto film = FieldFilm(*Changed([](auto&) {}));
  ASSERT_TRUE(film);
  flash::render::DrawingCache cache;
  flash::render::GlyphOutlines outlines;
  // The address of the cached geometry, compared with the later lookups.
  const auto* first = &cache.text(Changed([](auto&) {}), film->dictionary, outlines);
  // The variable name takes no part in the look, so the same geometry comes back.
  EXPECT_EQ(&cache.text(Changed([](auto& f) { f.variableName = "other"; }), film->dictionary, outlines), first);
  cache.startFrame();
  // A new frame, and another text that needs a geometry of its own.
  const auto* other = &cache.text(Changed([](auto& f) { f.initialText = "TOILET"; }), film->dictionary, outlines);
  EXPECT_NE(other, first);
  cache.startFrame();
  // The first geometry outlived a frame in which it went unused and is found again.
  EXPECT_EQ(&cache.text(Changed([](auto&) {}), film->dictionary, outlines), first);
}

struct LookCase {
  const char* name;
  std::function<void(swf::EditTextDefinition&)> change;
};

class TextLookChange : public ::testing::TestWithParam<LookCase> {};

// Whatever changes the drawing gives a geometry of its own, the one the
// changed field draws as.
TEST_P(TextLookChange, GivesTheChangedFieldsOwnGeometry) {
  const auto film = FieldFilm(*Changed([](auto&) {}));
  ASSERT_TRUE(film);
  flash::render::DrawingCache cache;
  flash::render::GlyphOutlines outlines;
  // The base look, kept for comparison with the changed one.
  const auto* before = &cache.text(Changed([](auto&) {}), film->dictionary, outlines);
  const auto changed = Changed(GetParam().change);
  const auto& after = cache.text(changed, film->dictionary, outlines);
  // A different address means the changed setting took part in the lookup.
  ASSERT_NE(&after, before);
  // Built directly, outside the cache, so the cached geometry must match a fresh build.
  const auto fresh = flash::render::EditTextGeometry(*changed, film->dictionary, outlines);
  EXPECT_EQ(after.bounds, fresh.bounds);
  ASSERT_EQ(after.groups.size(), fresh.groups.size());
  for (size_t g = 0; g < fresh.groups.size(); ++g) {
    ASSERT_EQ(after.groups[g].fills.size(), fresh.groups[g].fills.size());
    for (size_t f = 0; f < fresh.groups[g].fills.size(); ++f) {
      EXPECT_EQ(after.groups[g].fills[f].style.color, fresh.groups[g].fills[f].style.color);
      // Paths are compared whole, so every point of every glyph must match.
      EXPECT_EQ(after.groups[g].fills[f].path, fresh.groups[g].fills[f].path);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TextLookChange,
    ::testing::Values(LookCase{"Text", [](auto& f) { f.initialText = "HELLO THEE"; }},
                      LookCase{"Colour", [](auto& f) { f.textColor = swf::Rgba{200, 0, 0, 255}; }},
                      LookCase{"Height", [](auto& f) { f.fontHeight = 320; }},
                      LookCase{"Align", [](auto& f) { f.align = swf::TextAlign::Right; }},
                      LookCase{"Box", [](auto& f) { f.bounds.xMax = 2000; }},
                      LookCase{"LeftMargin", [](auto& f) { f.leftMargin = 40; }},
                      LookCase{"RightMargin", [](auto& f) { f.rightMargin = 40; }},
                      LookCase{"Indent", [](auto& f) { f.indent = 40; }},
                      LookCase{"Leading", [](auto& f) { f.leading = 40; }},
                      LookCase{"Password", [](auto& f) { f.password = true; }},
                      LookCase{"Html", [](auto& f) { f.html = true; }},
                      LookCase{"Border", [](auto& f) { f.border = true; }},
                      LookCase{"Background", [](auto& f) { f.backgroundColor = swf::Rgba{1, 2, 3, 255}; }},
                      LookCase{"BorderColour", [](auto& f) { f.borderColor = swf::Rgba{1, 2, 3, 255}; }},
                      LookCase{"WordWrap", [](auto& f) { f.wordWrap = true; }},
                      LookCase{"OneLine", [](auto& f) { f.multiline = false; }},
                      LookCase{"DeviceFont", [](auto& f) { f.useOutlines = false; }},
                      LookCase{"FontClass", [](auto& f) { f.fontClass = "_sans"; }},
                      LookCase{"NoFont", [](auto& f) { f.fontId.reset(); }},
                      LookCase{"Spans", [](auto& f) {
                                 // The two spans spell the same text as the initial one, and only
                                 // the second span's colour differs.
                                 f.spans = {{"HELLO ", 1, "", false, false, 300, {0, 0, 0, 255}, swf::TextAlign::Left},
                                            {"THEO", 1, "", false, false, 300, {200, 0, 0, 255}, swf::TextAlign::Left}};
                               }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Twice the size of FixedFace.
class BigFace : public FixedFace {
 public:
  // A line holding a BigFace run puts its baseline 1600 below its top and 400 above the next line.
  double ascent() const override { return 1600; }
  double descent() const override { return 400; }
  double advance(char32_t) override { return 200; }
};

TEST(FieldLayoutRuns, LinesFitTheirTallestRunAndParagraphsAlignAsTheirFirstCharacter) {
  swf::EditTextDefinition field(1);
  const double gutter = flash::render::kFieldGutter;
  // The inner width is exactly 1000 twips and the box is tall enough for every line.
  field.bounds = {0, int32_t(1000 + 2 * gutter), 0, 8000};
  field.multiline = true;
  field.leading = 100;
  FixedFace small;
  BigFace big;
  using flash::render::FieldRun;
  // The third run begins with "\r", so "de" starts a second paragraph, aligned right by its first
  // character's run.
  const std::vector<FieldRun> runs = {
      {QStringLiteral("ab"), &small, swf::TextAlign::Left},
      {QStringLiteral("C"), &big, swf::TextAlign::Center},  // mid-paragraph: its alignment is not the paragraph's
      {QStringLiteral("\rde"), &small, swf::TextAlign::Right},
  };
  // The box starts at y 0, so the text area's top is one gutter down.
  const double top = gutter;
  // The third member of each glyph is the index of its run. The first line's baseline is set by
  // C's ascent of 1600, and C follows two 100-twip advances. "de" is 200 wide, so it starts at
  // 1000 − 200 = 800.
  const std::vector<PlacedGlyph> expected = {
      {U'a', QPointF(gutter, top + 1600), 0},
      {U'b', QPointF(gutter + 100, top + 1600), 0},
      {U'C', QPointF(gutter + 200, top + 1600), 1},
      // Below the big line (1600 + 400) and the leading; right-aligned.
      {U'd', QPointF(gutter + 800, top + 2000 + 100 + 800), 2},
      {U'e', QPointF(gutter + 900, top + 2000 + 100 + 800), 2},
  };
  // The whole vector is compared exactly: order, characters, positions and run indexes.
  EXPECT_EQ(flash::render::LayOutField(runs, field), expected);
}

}  // namespace
