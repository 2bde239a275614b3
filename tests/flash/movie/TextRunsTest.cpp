// Formats kept per run of characters: ranges that split and join runs,
// formats read across runs, replaced text, and HTML read into runs and
// written back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flash/movie/FieldHtml.h"
#include "flash/movie/TextRuns.h"

namespace {

using movie::TextFormatValues;
using movie::TextRuns;

TextFormatValues Plain() {
  TextFormatValues format;
  format.font = "Times New Roman";
  format.size = 12;
  format.color = 0;
  format.bold = format.italic = format.underline = format.bullet = format.kerning = false;
  format.url = format.target = "";
  format.align = "left";
  format.leftMargin = format.rightMargin = format.indent = format.leading = format.blockIndent = 0;
  format.letterSpacing = 0;
  format.tabStops = std::vector<double>{};
  return format;
}

TextFormatValues Bold() {
  TextFormatValues format;
  format.bold = true;
  return format;
}

// The runs as "text|text", bold ones in capitals' brackets: "ab[CD]e".
std::string Shape(const TextRuns& runs) {
  std::string shape;
  for (const auto& run : runs.runs()) {
    shape += run.format.bold.value_or(false) ? "[" + run.text + "]" : run.text;
    shape += "|";
  }
  return shape;
}

TEST(TextRuns, FormattingARangeSplitsAndJoinsRuns) {
  const struct {
    size_t begin, end;
    const char* shape;
  } cases[] = {
      {0, 10, "[abcdefghij]|"},   // all of it: one run
      {2, 4, "ab|[cd]|efghij|"},  // the middle: three runs
      {0, 1, "[a]|bcdefghij|"},
      {9, 40, "abcdefghi|[j]|"},  // the end brought into range
      {4, 4, "abcdefghij|"},      // nothing
      {7, 3, "abcdefghij|"},      // backwards: nothing
  };
  for (const auto& c : cases) {
    TextRuns runs;
    runs.assign("abcdefghij", Plain());
    runs.applyFormat(c.begin, c.end, Bold());
    EXPECT_EQ(Shape(runs), c.shape) << c.begin << ".." << c.end;
    EXPECT_EQ(runs.text(), "abcdefghij");
  }
  // Bold ranges that meet become one run; unbolding the middle splits it.
  TextRuns runs;
  runs.assign("abcdefghij", Plain());
  runs.applyFormat(2, 4, Bold());
  runs.applyFormat(4, 6, Bold());
  EXPECT_EQ(Shape(runs), "ab|[cdef]|ghij|");
  TextFormatValues notBold;
  notBold.bold = false;
  runs.applyFormat(3, 5, notBold);
  EXPECT_EQ(Shape(runs), "ab|[c]|de|[f]|ghij|");
  runs.applyFormat(0, 10, notBold);
  EXPECT_EQ(Shape(runs), "abcdefghij|");
}

TEST(TextRuns, AFormatReadAcrossRunsLeavesWhatDiffersUnset) {
  TextRuns runs;
  runs.assign("\xC3\xA4\xC3\xB6\xC3\xBC-xyz", Plain());  // äöü-xyz: indexes count characters
  TextFormatValues red;
  red.color = 0xFF0000;
  red.size = 20;
  runs.applyFormat(1, 3, red);
  EXPECT_EQ(runs.formatOf(0, 7).color, std::nullopt);
  EXPECT_EQ(runs.formatOf(0, 7).font, "Times New Roman");
  EXPECT_EQ(runs.formatOf(1, 3).color, 0xFF0000);
  EXPECT_EQ(runs.formatOf(2, 3).size, 20);
  EXPECT_EQ(runs.formatOf(3, 4).size, 12);
  EXPECT_EQ(runs.formatOf(5, 60).size, 12);  // brought into range
  // No characters: nothing set.
  EXPECT_EQ(runs.formatOf(2, 2), TextFormatValues{});
  EXPECT_EQ(runs.formatOf(50, 60), TextFormatValues{});
  EXPECT_EQ(TextRuns().formatOf(0, 5), TextFormatValues{});
}

TEST(TextRuns, ReplacedTextTakesTheFormatGiven) {
  TextFormatValues bold = Plain();
  bold.bold = true;
  const struct {
    size_t begin, end;
    const char* with;
    const char* text;
    const char* shape;
  } cases[] = {
      {2, 4, "XY", "abXYef", "ab|[XY]|ef|"},
      {0, 6, "", "", ""},
      {6, 6, "!", "abcdef!", "abcdef|[!]|"},
      {9, 12, "!", "abcdef!", "abcdef|[!]|"},  // past the end: added at the end
      {3, 1, "-", "abc-def", "abc|[-]|def|"},  // backwards: an insertion
  };
  for (const auto& c : cases) {
    TextRuns runs;
    runs.assign("abcdef", Plain());
    runs.replace(c.begin, c.end, c.with, bold);
    EXPECT_EQ(runs.text(), c.text) << c.with;
    EXPECT_EQ(Shape(runs), c.shape) << c.with;
  }
}

std::string RoundTrip(const std::string& html, bool multiline = true) {
  movie::HtmlReading reading;
  reading.multiline = multiline;
  return movie::HtmlFromRuns(movie::RunsFromHtml(html, Plain(), reading).runs);
}

constexpr const char* kFont = "<FONT FACE=\"Times New Roman\" SIZE=\"12\" COLOR=\"#000000\" LETTERSPACING=\"0\" KERNING=\"0\">";

TEST(FieldHtml, MarkupIsWrittenBackFromTheRuns) {
  const std::string p = std::string("<P ALIGN=\"LEFT\">") + kFont;
  const std::string end = "</FONT></P>";
  const struct {
    const char* html;
    std::string written;
  } cases[] = {
      {"", ""},
      {"<b></b>", ""},
      {"plain &amp; <simple>", p + "plain &amp; " + end},
      {"hello <b>bold</b> world", p + "hello <B>bold</B> world" + end},
      {"<p>one</p><p>two</p>", p + "one" + end + p + "two" + end},
      {"a<br>b", p + "a" + end + p + "b" + end},
      {"<tab>a<tab/>", p + "\ta\t" + end},
      // Nested fonts name only what changes, and close back to the one that matches.
      {"ab<font face=\"Noto\">cd<font size=\"14\">ef</font></font>gh",
       p + "ab<FONT FACE=\"Noto\">cd<FONT SIZE=\"14\">ef</FONT></FONT>gh" + end},
      {"<font color=\"#ff0000\">red</font>", "<P ALIGN=\"LEFT\"><FONT FACE=\"Times New Roman\" SIZE=\"12\" "
                                              "COLOR=\"#FF0000\" LETTERSPACING=\"0\" KERNING=\"0\">red" + end},
      {"<p align=\"center\"><i><u>x</u></i></p>", "<P ALIGN=\"CENTER\">" + std::string(kFont) + "<I><U>x</U></I>" + end},
      {"<a href=\"http://a\" target=\"_b\">link</a>", p + "<A HREF=\"http://a\" TARGET=\"_b\">link</A>" + end},
      {"<li>item</li>", "<LI>" + std::string(kFont) + "item</FONT></LI>"},
      {"<textformat leftmargin=\"5\" tabstops=\"10,20\">t</textformat>",
       "<TEXTFORMAT LEFTMARGIN=\"5\" TABSTOPS=\"10,20\">" + p + "t" + end + "</TEXTFORMAT>"},
      // Unknown tags go, their text stays; a stray end tag changes nothing.
      {"<blink>on</blink></b>off", p + "onoff" + end},
      {"cut <font", p + "cut " + end},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundTrip(c.html), c.written) << c.html;
}

TEST(FieldHtml, ReadingKeepsEachRunsFormat) {
  movie::HtmlReading reading;
  const TextRuns runs = movie::RunsFromHtml(
      "<p align=\"right\"><font size=\"20\">big <font size=\"-5\">less</font></font></p><p><b>&#65;&lt;</b></p>",
      Plain(), reading).runs;
  EXPECT_EQ(runs.text(), "big less\rA<\r");  // a paragraph's end stays, the last one too
  EXPECT_EQ(runs.formatOf(0, 4).size, 20);
  EXPECT_EQ(runs.formatOf(4, 8).size, 15);
  EXPECT_EQ(runs.formatOf(0, 9).align, "right");
  EXPECT_EQ(runs.formatOf(9, 11).bold, true);
  EXPECT_EQ(runs.formatOf(9, 11).align, "left");
  // A one-line field takes no line breaks from the markup.
  reading.multiline = false;
  EXPECT_EQ(movie::RunsFromHtml("<p>a</p><p>b<br>c</p>", Plain(), reading).runs.text(), "abc");
  // Condensed white space: one space for many, none at a paragraph's start
  // or after another space, across tags.
  reading.multiline = true;
  reading.condenseWhite = true;
  const struct {
    const char* html;
    const char* text;
  } condensed[] = {
      {"a \n\t b<b> </b>c", "a b c"},
      {" \t\n", ""},
      {"<p> a </p><p> <i> b</i></p>", "a \rb\r"},
  };
  for (const auto& c : condensed) EXPECT_EQ(movie::RunsFromHtml(c.html, Plain(), reading).runs.text(), c.text) << c.html;
  // Older films drop text of white space alone between tags.
  reading.condenseWhite = false;
  reading.filmVersion = 7;
  EXPECT_EQ(movie::RunsFromHtml("a<b> </b>c", Plain(), reading).runs.text(), "ac");
}

TEST(FieldHtml, ColoursAndOpenTags) {
  const struct {
    const char* color;
    std::optional<double> value;
  } colours[] = {
      {"#FF0000", 0xFF0000}, {"#2", 0x2},       {"#23g45", 0x23},   {"#2345678", 0x345678},
      {"# 234567", 0x234567}, {" #234567", {}}, {"#g10101", {}},   {"202020", {}},
  };
  movie::HtmlReading reading;
  for (const auto& c : colours) {
    const movie::HtmlRuns read =
        movie::RunsFromHtml(std::string("<font color=\"") + c.color + "\">x</font>", Plain(), reading);
    EXPECT_EQ(read.runs.formatOf(0, 1).color, c.value.value_or(0)) << c.color;
    EXPECT_FALSE(read.openFormat) << c.color;
  }
  // Tags left open give the format that text to come takes.
  const movie::HtmlRuns open = movie::RunsFromHtml("hello<font size='100'>world", Plain(), reading);
  ASSERT_TRUE(open.openFormat);
  EXPECT_EQ(open.openFormat->size, 100);
  // Comments go; one left open hides the rest.
  EXPECT_EQ(movie::RunsFromHtml("a<!-- b -->c<!--->d", Plain(), reading).runs.text(), "ac");
}

TEST(FieldHtml, DeepAndBrokenMarkupStaysHarmless) {
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += "<font size=\"+1\"><b>";
  deep += "x";
  movie::HtmlReading reading;
  const TextRuns runs = movie::RunsFromHtml(deep, Plain(), reading).runs;
  EXPECT_EQ(runs.text(), "x");
  EXPECT_EQ(runs.formatOf(0, 1).size, 127);  // sizes stop at 127
  EXPECT_EQ(movie::RunsFromHtml("<font color=\"#zz\" size=\"x\">\xFF\xFE</font>", Plain(), reading).runs.text(),
            "\xFF\xFE");
}

}  // namespace
