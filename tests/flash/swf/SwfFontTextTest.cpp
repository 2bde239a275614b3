// Fonts and texts as the reader gives them back: glyph tables, codes, layout,
// text records and edit text fields, and fonts whose tables do not agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flash/swf/Film.h"
#include "flash/swf/FontDefinitions.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/BlockFont.h"
#include "flash/swf/writer/FontWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using swf::writer::BlockFont;
using swf::writer::FontBuilder;
using swf::writer::SwfWriter;

// A film of the given tags.
std::shared_ptr<const swf::Film> Read(const swf::writer::TagWriter& tags) {
  // Writes a film header whose frame count matches the showFrame calls made on tags, puts the tags
  // after it unchanged and reads the result. The read error is printed when no film comes back,
  // and callers check the returned pointer themselves.
  SwfWriter writer;
  writer.frameCount(uint16_t(tags.frames()));
  writer.rawBytes(tags.data());
  const auto result = swf::ReadFilm(writer.bytes());
  EXPECT_TRUE(result.film) << result.error;
  return result.film;
}

// True if any noted problem contains part, so tests match a fragment of each message rather than
// its whole wording.
bool HasProblemWith(const swf::Film& film, const std::string& part) {
  return std::any_of(film.problems.begin(), film.problems.end(),
                     [&](const std::string& problem) { return problem.find(part) != std::string::npos; });
}

// Each glyph's code as one char, in glyph order. One comparison thus checks both that every code
// was read and that the glyphs kept their order; a code above 255 would not survive the char
// conversion.
std::string Letters(const swf::FontDefinition& font) {
  std::string letters;
  for (const swf::Glyph& glyph : font.glyphs) letters += char(glyph.code);
  return letters;
}

// ---- fonts that read cleanly ----

struct FontCase {
  const char* name;
  int version;
  // Passed to wideOffsets(); only the DefineFont2 and DefineFont3 cases set it.
  bool wideOffsets;
  int infoVersion;  // 0: none; a DefineFont needs one for its codes
  // Passed to infoBody() for the info tag, and only used when infoVersion is set.
  bool wideInfoCodes;
  bool narrowCodes = false;  // DefineFont2/3 with one-byte codes
};

class SwfFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(SwfFont, GivesBackGlyphsCodesAndLayout) {
  const FontCase& c = GetParam();
  // The block font of the case's version, set bold and not italic so both style flags are checked.
  FontBuilder font = BlockFont(c.version);
  font.wideOffsets(c.wideOffsets).wideCodes(!c.narrowCodes).style(true, false);
  SwfWriter writer;
  // Indexed by version; entry 0 is never chosen, since versions run from 1 to 3.
  const uint16_t codes[] = {0, swf::DefineFont, swf::DefineFont2, swf::DefineFont3};
  writer.tag(codes[c.version], font.body(7));
  // Only DefineFont cases get an info tag, written after the font with the same id 7 so it can
  // find it.
  if (c.infoVersion > 0) {
    writer.tag(c.infoVersion == 1 ? swf::DefineFontInfo : swf::DefineFontInfo2,
               font.infoBody(7, c.infoVersion, c.wideInfoCodes));
  }
  const auto film = Read(writer.showFrame());
  ASSERT_TRUE(film);
  EXPECT_TRUE(film->problems.empty()) << film->problems.front();
  EXPECT_TRUE(film->unsupportedTagCodes.empty());
  const swf::FontDefinition* read = film->dictionary.font(7);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->version, c.version);
  // DefineFont3 works in units twenty times finer: 20 × 1024 = 20480.
  EXPECT_EQ(read->emSquare(), c.version == 3 ? 20480.0 : 1024.0);
  EXPECT_EQ(read->name, "Block");
  EXPECT_TRUE(read->bold);
  EXPECT_FALSE(read->italic);
  // For DefineFont the codes come from the info tag; the other versions carry them in the font tag
  // itself.
  EXPECT_TRUE(read->hasCodes);
  EXPECT_EQ(Letters(*read), swf::writer::kBlockFontLetters);
  // Every letter but the space has edges; the ring O is two contours of eight curves.
  const auto edges = [&](char letter) {
    const auto& records = read->glyphs[swf::writer::BlockGlyphIndex(letter)].records;
    return std::count_if(records.begin(), records.end(),
                         [](const swf::ShapeRecord& r) { return !std::holds_alternative<swf::StyleChangeRecord>(r); });
  };
  EXPECT_EQ(edges(' '), 0);
  EXPECT_EQ(edges('I'), 4);
  EXPECT_EQ(edges('T'), 8);
  EXPECT_EQ(edges('O'), 16);
  if (c.version >= 2) {
    // Layout values scale with the em square: the block font's ascent of 900 reads as 18000 in a
    // DefineFont3 and 900 in a DefineFont2.
    const int k = c.version == 3 ? 20 : 1;
    ASSERT_TRUE(read->layout);
    EXPECT_EQ(read->layout->ascent, 900 * k);
    EXPECT_EQ(read->layout->descent, 200 * k);
    EXPECT_EQ(read->glyphs[swf::writer::BlockGlyphIndex('H')].advance, 700 * k);
  }
}

INSTANTIATE_TEST_SUITE_P(Tags, SwfFont,
                         ::testing::Values(FontCase{"Font1WithInfo", 1, false, 1, false},
                                           FontCase{"Font1WithInfo2WideCodes", 1, false, 2, true},
                                           FontCase{"Font2", 2, false, 0, false},
                                           FontCase{"Font2WideOffsets", 2, true, 0, false},
                                           FontCase{"Font3", 3, false, 0, false},
                                           FontCase{"Font3WideOffsets", 3, true, 0, false},
                                           // DefineFont3 should have wide codes, but the flag decides.
                                           FontCase{"Font3NarrowCodes", 3, false, 0, false, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A DefineFont2 with a name and style but no glyphs is kept, and no problem is noted.
TEST(SwfFont, DeviceFontWithoutGlyphsKeepsItsName) {
  FontBuilder device(2);
  device.name("_sans").style(false, true);
  const auto film = Read(SwfWriter().tag(swf::DefineFont2, device.body(3)).showFrame());
  ASSERT_TRUE(film);
  const swf::FontDefinition* font = film->dictionary.font(3);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->name, "_sans");
  EXPECT_TRUE(font->italic);
  EXPECT_TRUE(font->glyphs.empty());
  EXPECT_TRUE(film->problems.empty());
}

// ---- fonts whose tables disagree ----

struct BrokenFontCase {
  const char* name;
  // Alters the builder before its body is written, so the tag itself carries the fault.
  void (*spoil)(FontBuilder&);
  int version;
  size_t glyphsKept;  // of the seven written
  // A fragment that some noted problem must contain.
  const char* problem;
};

class SwfBrokenFont : public ::testing::TestWithParam<BrokenFontCase> {};

// The font stays in the dictionary despite each fault, with only the glyphs that could be read.
TEST_P(SwfBrokenFont, KeepsWhatFitsAndSaysWhy) {
  const BrokenFontCase& c = GetParam();
  FontBuilder font = BlockFont(c.version);
  c.spoil(font);
  // Any version but 1 is written as DefineFont2.
  const uint16_t code = c.version == 1 ? swf::DefineFont : swf::DefineFont2;
  const auto film = Read(SwfWriter().tag(code, font.body(1)).showFrame());
  ASSERT_TRUE(film);
  const swf::FontDefinition* read = film->dictionary.font(1);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->glyphs.size(), c.glyphsKept);
  EXPECT_TRUE(HasProblemWith(*film, c.problem)) << (film->problems.empty() ? "no problem" : film->problems.front());
}

// In a DefineFont2, offset index 7 is the slot after the seven glyph offsets, which holds the code
// table's offset. In Font1OddTable a 13-byte table holds six whole two-byte offsets, so six glyphs
// are kept.
INSTANTIATE_TEST_SUITE_P(
    Faults, SwfBrokenFont,
    ::testing::Values(
        // More glyphs declared than the offset table holds: the table is believed.
        BrokenFontCase{"CountAboveOffsets", [](FontBuilder& f) { f.declaredGlyphCount(9); }, 2, 7, "disagrees"},
        // A count far beyond the tag's bytes: the offset table tells the true one.
        BrokenFontCase{"CountBeyondData", [](FontBuilder& f) { f.declaredGlyphCount(60000); }, 2, 7, "room for"},
        // Fewer glyphs declared than written: the rest of the table is ignored.
        BrokenFontCase{"CountBelowOffsets", [](FontBuilder& f) { f.declaredGlyphCount(3); }, 2, 3, "disagrees"},
        // One outline's offset points past the end of the tag.
        BrokenFontCase{"OffsetPastEnd", [](FontBuilder& f) { f.offsetOverride(2, 60000); }, 2, 7, "dropped"},
        // An outline offset back into bytes already read.
        BrokenFontCase{"OffsetGoesBack", [](FontBuilder& f) { f.offsetOverride(4, 20); }, 2, 7, "dropped"},
        // The code table's offset past the end: no codes, no layout.
        BrokenFontCase{"CodeTablePastEnd", [](FontBuilder& f) { f.offsetOverride(7, 65000); }, 2, 7, "code table"},
        // A DefineFont whose first offset (its table's size) is odd.
        BrokenFontCase{"Font1OddTable", [](FontBuilder& f) { f.offsetOverride(0, 13); }, 1, 6, "offset table"},
        // A DefineFont whose first offset runs past the tag.
        BrokenFontCase{"Font1TablePastEnd", [](FontBuilder& f) { f.offsetOverride(0, 40000); }, 1, 0, "offset table"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SwfBrokenFont, OutlinesOfBrokenGlyphsAreDropped) {
  FontBuilder font = BlockFont(2);
  // The same fault as the OffsetPastEnd case.
  font.offsetOverride(2, 60000);
  const auto film = Read(SwfWriter().tag(swf::DefineFont2, font.body(1)).showFrame());
  ASSERT_TRUE(film);
  const swf::FontDefinition* read = film->dictionary.font(1);
  ASSERT_NE(read, nullptr);
  // Glyph 2's outline starts past the data; glyph 1 ends where glyph 2 was meant to begin.
  EXPECT_TRUE(read->glyphs[2].records.empty());
  // Glyphs after the broken one are still read and their codes stay matched: glyph 3 is still 'I'.
  EXPECT_FALSE(read->glyphs[3].records.empty());
  EXPECT_EQ(read->glyphs[3].code, 'I');
}

TEST(SwfBrokenFont, FontInfoProblems) {
  const FontBuilder font = BlockFont(1);
  FontBuilder fewer(1);
  // A one-glyph builder, so its info body carries a single code.
  fewer.glyph('A', swf::writer::GlyphOutline(), 0);
  const auto film = Read(SwfWriter()
                             .tag(swf::DefineFontInfo, font.infoBody(1, 1))  // before its font
                             .tag(swf::DefineFont, font.body(1))
                             .tag(swf::DefineFontInfo, fewer.infoBody(1, 1))  // one code for seven glyphs
                             .showFrame());
  ASSERT_TRUE(film);
  // The first DefineFontInfo comes before font 1 exists, so it is reported and has no effect.
  EXPECT_TRUE(HasProblemWith(*film, "names no font"));
  EXPECT_TRUE(HasProblemWith(*film, "1 character codes for 7 glyphs"));
  const swf::FontDefinition* read = film->dictionary.font(1);
  ASSERT_NE(read, nullptr);
  // The second info's one code goes to glyph 0, and the remaining glyphs keep code 0.
  EXPECT_EQ(read->glyphs[0].code, 'A');
  EXPECT_EQ(read->glyphs[1].code, 0);
}

// ---- texts ----

swf::TextRecord GlyphRun(std::optional<uint16_t> font, uint16_t height, std::optional<swf::Rgba> color,
                    std::optional<int16_t> x, std::optional<int16_t> y, const std::string& letters) {
  // Builds a record as the reader should give it back, so the written and read records can be
  // compared whole.
  swf::TextRecord record;
  record.fontId = font;
  // A record that sets no font carries no height, so the height is zeroed to match what is read
  // back.
  record.height = font ? height : 0;
  record.color = color;
  record.xOffset = x;
  record.yOffset = y;
  record.glyphs = swf::writer::BlockGlyphs(letters, height);
  return record;
}

class SwfText : public ::testing::TestWithParam<int> {};

// The second record sets no font, colour or x offset, and the third changes font height without a
// colour. Each field that is left unset must read back unset, not filled in from an earlier
// record.
TEST_P(SwfText, GivesBackBoundsMatrixAndRecords) {
  const int version = GetParam();
  swf::TextDefinition text(2);
  text.version = version;
  text.bounds = {-20, 4000, -700, 900};
  text.matrix = swf::writer::Scale(1.5, 1.0, 100, 200);
  // Alpha below 255 is used only for DefineText2; a DefineText colour has no alpha and reads back
  // opaque.
  text.records.push_back(GlyphRun(1, 480, swf::Rgba{10, 20, 30, uint8_t(version == 2 ? 128 : 255)}, 0, 400, "HELLO"));
  text.records.push_back(GlyphRun(std::nullopt, 0, std::nullopt, std::nullopt, 800, "TILE"));
  text.records.push_back(GlyphRun(1, 240, std::nullopt, -10, std::nullopt, "LIT"));
  const auto film = Read(SwfWriter()
                             .tag(swf::DefineFont2, BlockFont(2).body(1))
                             .tag(version == 1 ? swf::DefineText : swf::DefineText2, swf::writer::TextBody(text))
                             .showFrame());
  ASSERT_TRUE(film);
  EXPECT_TRUE(film->problems.empty()) << film->problems.front();
  EXPECT_TRUE(film->unsupportedTagCodes.empty());
  // find returns the generic character; its kind is asserted before the text's fields are
  // compared.
  const auto* read = static_cast<const swf::TextDefinition*>(film->dictionary.find(2));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->kind, swf::CharacterKind::Text);
  EXPECT_EQ(read->version, version);
  EXPECT_EQ(read->bounds, text.bounds);
  EXPECT_EQ(read->matrix, text.matrix);
  EXPECT_EQ(read->records, text.records);
}

INSTANTIATE_TEST_SUITE_P(Versions, SwfText, ::testing::Values(1, 2));

struct BrokenTextCase {
  const char* name;
  swf::TextRecord record;
  const char* problem;
};

class SwfBrokenText : public ::testing::TestWithParam<BrokenTextCase> {};

// A text whose one record names a missing font or glyph, or no font at all, is still defined, with
// a problem noted.
TEST_P(SwfBrokenText, IsKeptWithAProblemNoted) {
  swf::TextDefinition text(2);
  text.records.push_back(GetParam().record);
  const auto film = Read(SwfWriter()
                             .tag(swf::DefineFont2, BlockFont(2).body(1))
                             .tag(swf::DefineText, swf::writer::TextBody(text))
                             .showFrame());
  ASSERT_TRUE(film);
  EXPECT_NE(film->dictionary.find(2), nullptr);
  EXPECT_TRUE(HasProblemWith(*film, GetParam().problem));
}

// HIX asks for X, which the block font lacks; it becomes glyph index 7, one past the font's seven
// glyphs, indices 0 to 6.
INSTANTIATE_TEST_SUITE_P(
    Faults, SwfBrokenText,
    ::testing::Values(BrokenTextCase{"MissingFont", GlyphRun(9, 240, std::nullopt, 0, 0, "HI"), "does not define"},
                      BrokenTextCase{"GlyphPastFont", GlyphRun(1, 240, std::nullopt, 0, 0, "HIX"), "glyph 7 of font 1"},
                      BrokenTextCase{"NoFontYet", GlyphRun(std::nullopt, 0, std::nullopt, 0, 0, "HI"), "before any font"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SwfBrokenText, CutShortRecordsSkipTheText) {
  swf::TextDefinition text(2);
  text.records.push_back(GlyphRun(1, 240, swf::Rgba{1, 2, 3, 255}, 0, 0, "HELLO"));
  std::vector<uint8_t> body = swf::writer::TextBody(text);
  // Every cut of the body: the text is read whole or skipped, never half.
  for (size_t length = 0; length + 1 < body.size(); ++length) {
    const std::vector<uint8_t> cut(body.begin(), body.begin() + long(length));
    const auto film = Read(SwfWriter().tag(swf::DefineText, cut).showFrame());
    ASSERT_TRUE(film);
    EXPECT_EQ(film->dictionary.find(2), nullptr) << length;
    EXPECT_TRUE(HasProblemWith(*film, "malformed")) << length;
  }
}

// ---- edit texts ----

TEST(SwfEditText, GivesBackItsFields) {
  // Sets each layout and flag field to a visible value, but leaves password, autoSize, noSelect
  // and wasStatic unset so they must read back false.
  swf::EditTextDefinition field(4);
  field.bounds = {0, 4000, 0, 1200};
  field.wordWrap = true;
  field.multiline = true;
  field.readOnly = true;
  field.border = true;
  field.html = true;
  field.useOutlines = true;
  field.fontId = 1;
  field.fontHeight = 360;
  field.textColor = swf::Rgba{200, 0, 0, 255};
  field.maxLength = 40;
  field.align = swf::TextAlign::Center;
  field.leftMargin = 20;
  field.rightMargin = 40;
  field.indent = 60;
  field.leading = -20;
  field.variableName = "_root.title";
  // The initial text must come back exactly as written, tags and entities included.
  field.initialText = "<p>HELLO &amp; TILE</p>";
  const auto film = Read(SwfWriter().tag(swf::DefineEditText, swf::writer::EditTextBody(field)).showFrame());
  ASSERT_TRUE(film);
  EXPECT_TRUE(film->problems.empty());
  EXPECT_TRUE(film->unsupportedTagCodes.empty());
  const auto* read = static_cast<const swf::EditTextDefinition*>(film->dictionary.find(4));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->kind, swf::CharacterKind::EditText);
  EXPECT_EQ(read->bounds, field.bounds);
  EXPECT_TRUE(read->wordWrap && read->multiline && read->readOnly && read->border && read->html && read->useOutlines);
  EXPECT_FALSE(read->password || read->autoSize || read->noSelect || read->wasStatic);
  EXPECT_EQ(read->fontId, field.fontId);
  EXPECT_EQ(read->fontHeight, 360);
  EXPECT_EQ(read->textColor, field.textColor);
  EXPECT_EQ(read->maxLength, field.maxLength);
  EXPECT_EQ(read->align, swf::TextAlign::Center);
  EXPECT_EQ(read->leftMargin, 20);
  EXPECT_EQ(read->rightMargin, 40);
  EXPECT_EQ(read->indent, 60);
  EXPECT_EQ(read->leading, -20);
  EXPECT_EQ(read->variableName, "_root.title");
  EXPECT_EQ(read->initialText, field.initialText);
}

// The false argument to EditTextBody leaves the layout out. With a font class in place of a font
// id, the field reads back with no font id, left alignment and no text.
TEST(SwfEditText, FontClassAndNoLayoutKeepDefaults) {
  swf::EditTextDefinition field(4);
  field.bounds = {0, 2000, 0, 400};
  field.fontClass = "_typewriter";
  field.fontHeight = 300;
  const auto film =
      Read(SwfWriter().tag(swf::DefineEditText, swf::writer::EditTextBody(field, false)).showFrame());
  ASSERT_TRUE(film);
  const auto* read = static_cast<const swf::EditTextDefinition*>(film->dictionary.find(4));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->fontClass, "_typewriter");
  EXPECT_EQ(read->fontHeight, 300);
  EXPECT_FALSE(read->fontId);
  EXPECT_EQ(read->align, swf::TextAlign::Left);
  EXPECT_TRUE(read->initialText.empty());
}

}  // namespace
