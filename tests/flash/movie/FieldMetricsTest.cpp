// Measuring a field's text: the lines line breaks and word wrap make, the
// widest line and the height of all, with a font whose advances are known.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/movie/FieldMetrics.h"

namespace {

// A font of 1024 units: ascent 800, descent 224, every letter 512 wide and
// the space 256; at a height of 200 twips a letter is 100 twips, a line 200.
void MakeTestFont(swf::FontDefinition& font) {
  font.name = "Test";
  font.hasCodes = true;
  font.layout = swf::FontLayout{800, 224, 0};
  for (char c = 'a'; c <= 'z'; ++c) {
    swf::Glyph glyph;
    glyph.code = static_cast<uint16_t>(c);
    glyph.advance = 512;
    font.glyphs.push_back(glyph);
  }
  swf::Glyph space;
  space.code = ' ';
  space.advance = 256;
  font.glyphs.push_back(space);
}

TEST(FieldMetrics, LinesWidthAndHeight) {
  swf::FontDefinition font(1);
  MakeTestFont(font);
  const struct {
    const char* name;
    std::string text;
    bool multiline, wordWrap;
    double letterSpacing, leading, indent;
    size_t lines;
    double width, height;
  } cases[] = {
      {"empty", "", false, false, 0, 0, 0, 1, 0, 0},
      {"one line", "abc", false, false, 0, 0, 0, 1, 300, 200},
      {"trailing spaces count", "ab  ", false, false, 0, 0, 0, 1, 300, 200},
      {"one-line field: breaks are spaces", "ab\rcd", false, false, 0, 0, 0, 1, 450, 200},
      {"CR, LF and CRLF each end a line", "a\rbb\ncc\r\nddd", true, false, 0, 0, 0, 4, 300, 800},
      {"leading parts the lines", "a\rb\rc", true, false, 0, 40, 0, 3, 100, 680},
      {"one line has its leading below", "a", true, false, 0, 40, 0, 1, 100, 240},
      {"letter spacing after each letter", "abc", false, false, 20, 0, 0, 1, 360, 200},
      {"indent widens the first line", "ab\rab", true, false, 0, 0, 60, 2, 260, 400},
      // The box is 580 wide: 500 for text once the gutters are off.
      {"word wrap breaks after a space, which stays", "aaa bbb ccc", true, true, 0, 0, 0, 3, 350, 600},
      {"a word longer than the line breaks inside", "aaaaaaa", true, true, 0, 0, 0, 2, 500, 400},
      {"no wrap: one long line", "aaa bbb ccc", true, false, 0, 0, 0, 1, 1000, 200},
  };
  for (const auto& c : cases) {
    movie::FieldMeasureInput input;
    input.font = &font;
    input.fontHeight = 200;
    input.boxWidth = 580;
    input.multiline = c.multiline;
    input.wordWrap = c.wordWrap;
    input.letterSpacing = c.letterSpacing;
    input.leading = c.leading;
    input.indent = c.indent;
    const movie::FieldMeasure measure = movie::MeasureField(c.text, input);
    EXPECT_EQ(measure.lines.size(), c.lines) << c.name;
    EXPECT_DOUBLE_EQ(measure.width, c.width) << c.name;
    EXPECT_DOUBLE_EQ(measure.height, c.height) << c.name;
  }
}

TEST(FieldMetrics, TrailingSpacesCanBeLeftOut) {
  swf::FontDefinition font(1);
  MakeTestFont(font);
  movie::FieldMeasureInput input;
  input.font = &font;
  input.fontHeight = 200;
  input.boxWidth = 2000;
  input.trailingSpacesCount = false;
  EXPECT_DOUBLE_EQ(movie::MeasureField("ab  ", input).width, 200);
  EXPECT_DOUBLE_EQ(movie::MeasureField("  ", input).width, 0);
  EXPECT_DOUBLE_EQ(movie::MeasureField(" a", input).width, 150);  // leading spaces stay
}

TEST(FieldMetrics, WithoutAFontTheTextStillHasASize) {
  movie::FieldMeasureInput input;
  input.fontHeight = 240;
  input.boxWidth = 2000;
  const movie::FieldMeasure measure = movie::MeasureField("abcd", input);
  EXPECT_GT(measure.width, 0);
  EXPECT_GT(measure.height, 0);
  // Broken UTF-8 is measured, not trusted: no crash, one character a byte at most.
  EXPECT_LE(movie::MeasureField("\xE2\x82", input).width, measure.width);
}

TEST(FieldMetrics, FontsAreFoundByNameAndStyle) {
  swf::FontDefinition plain(1);
  MakeTestFont(plain);
  swf::FontDefinition bold(2);
  MakeTestFont(bold);
  bold.bold = true;
  swf::FontDefinition empty(3);
  empty.name = "Outlineless";
  const std::vector<const swf::FontDefinition*> fonts{&plain, &bold, &empty};
  EXPECT_EQ(movie::FindEmbeddedFont(fonts, "Test", true, false), &bold);
  EXPECT_EQ(movie::FindEmbeddedFont(fonts, "Test", false, false), &plain);
  EXPECT_EQ(movie::FindEmbeddedFont(fonts, "Test", false, true), &plain);  // the name, in another style
  EXPECT_EQ(movie::FindEmbeddedFont(fonts, "Outlineless", false, false), nullptr);
  EXPECT_EQ(movie::FindEmbeddedFont(fonts, "Other", false, false), nullptr);
}

TEST(FieldMetrics, SpansMeasureInTheirOwnSizeAndLinesFitTheTallest) {
  swf::FontDefinition font(1);
  MakeTestFont(font);
  movie::FieldMeasureInput input;
  input.multiline = true;
  input.boxWidth = 100000;
  // "ab" at 200 twips, "cd" at 400, then a line of "e" at 200.
  const std::vector<movie::MeasureSpan> spans = {
      {"ab", &font, 200, 0}, {"cd", &font, 400, 10}, {"\re", &font, 200, 0}};
  const movie::FieldMeasure measure = movie::MeasureField(spans, input);
  ASSERT_EQ(measure.lines.size(), 2u);
  EXPECT_EQ(measure.lines[0].width, 100 + 100 + 210 + 210);
  EXPECT_EQ(measure.lines[0].height, 400);
  EXPECT_EQ(measure.lines[1].top, 400);
  EXPECT_EQ(measure.lines[1].height, 200);
  EXPECT_EQ(measure.height, 600);
}

}  // namespace
