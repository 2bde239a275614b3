// The XML reader: what it builds from lenient input and the status it
// reports, after the conformance films' xml-errors and xml-cdata cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/avm1/globals/XmlParser.h"

namespace {

using avm1::xml::Attributes;

// Writes what the reader hands over back as compact markup: elements as
// <name a="v">...</name>, text in [brackets], declarations in {braces}.
class MarkupSink final : public avm1::xml::ParseSink {
 public:
  // An empty element is closed at once with "/>" and never pushed, so endElement only ever pops
  // names of elements that were opened. Attributes are written in the order the reader hands them
  // over.
  void startElement(std::string name, Attributes attributes, bool empty) override {
    out += "<" + name;
    for (const auto& [key, value] : attributes) out += " " + key + "=\"" + value + "\"";
    out += empty ? "/>" : ">";
    if (!empty) open_.push_back(name);
  }
  // Closes the innermost open element, whose name is on top of open_.
  void endElement() override {
    out += "</" + open_.back() + ">";
    open_.pop_back();
  }
  void text(std::string value) override { out += "[" + value + "]"; }
  void declaration(std::string text) override { out += "{" + text + "}"; }
  void doctype(std::string text) override { out += "{" + text + "}"; }

  std::string out;

 private:
  // Names of the non-empty elements not yet closed, innermost last.
  std::vector<std::string> open_;
};

struct ParseCase {
  const char* input;
  bool ignoreWhite;
  const char* markup;
  int status;
};

// The markup column is everything the sink got before the reader stopped, so it shows how far the
// reader got on bad input. For example, "<a><b></a><c/>" yields "<a><b>" and -9, and nothing of c.
// For -6 rows nothing at all arrives, even when a good element comes first. With ignoreWhite, text
// made only of whitespace is dropped, but " x " and whitespace inside CDATA are kept.
constexpr ParseCase kCases[] = {
    // input                                 ignoreWhite  what was read                  status
    {"<a><b/></a>",                           false, "<a><b/></a>",                       0},
    {"<a x='1' y = \"2\">t</a>",              false, "<a x=\"1\" y=\"2\">[t]</a>",        0},
    {"<a>&lt;&#39;&#x41;&amp;amp;&</a>",      false, "<a>[<'A&amp;&]</a>",                0},
    {"<a> <b/> </a>",                         false, "<a>[ ]<b/>[ ]</a>",                 0},
    {"<a> <b/> </a>",                         true,  "<a><b/></a>",                       0},
    {"<a> x </a>",                            true,  "<a>[ x ]</a>",                      0},
    {"<a><![CDATA[ <b> ]]></a>",              true,  "<a>[ <b> ]</a>",                    0},
    {"<a><!-- <b/> --></a>",                  false, "<a></a>",                           0},
    {"<?xml v?><!DOCTYPE d><a/>",             false, "{<?xml v?>}{<!DOCTYPE d>}<a/>",     0},
    {"<a><![CDATA[x]]",                       false, "<a>",                               -2},
    {"<a/><?xml A",                           false, "<a/>",                              -3},
    {"<a/><!DOCTYPE A",                       false, "<a/>",                              -4},
    {"<a/><!-- <b/>",                         false, "<a/>",                              -5},
    {"<a A/><b/>",                            false, "",                                  -6},
    {"<a A=x></a>",                           false, "",                                  -6},
    {"<a ='b'/>",                             false, "",                                  -6},
    {"<>a",                                   false, "",                                  -6},
    {"</>a",                                  false, "",                                  -6},
    {"<a b='c'",                              false, "",                                  -6},
    {"</a b='c'",                             false, "",                                  -6},
    {"<a A='x></a><b/>",                      false, "",                                  -8},
    {"<a>",                                   false, "<a>",                               -9},
    {"<a><b></a><c/>",                        false, "<a><b>",                            -9},
    {"<b><c/></a>",                           false, "<b><c/>",                           -10},
    {"<a></b><c/></a>",                       false, "<a>",                               -10},
    {"<a/ ></a/>",                            false, "<a/>",                              -10},
};

TEST(Avm1XmlParser, ReadsLenientlyAndReportsStatus) {
  for (const ParseCase& c : kCases) {
    MarkupSink sink;
    // The status is returned; the elements, text and declarations reach the sink as the reader
    // goes.
    const int status = avm1::xml::Parse(c.input, c.ignoreWhite, sink);
    EXPECT_EQ(sink.out, c.markup) << c.input;
    EXPECT_EQ(status, c.status) << c.input;
  }
}

// Deep nesting is read without recursion.
TEST(Avm1XmlParser, ReadsDeepNesting) {
  std::string deep;
  // 200000 open tags would need that many stack frames in a recursive reader; none is closed,
  // hence the missing-end-tag status.
  for (int i = 0; i < 200000; ++i) deep += "<a>";
  MarkupSink sink;
  EXPECT_EQ(avm1::xml::Parse(deep, false, sink), avm1::xml::kMissingEndTag);
}

TEST(Avm1XmlParser, EscapesAndUnescapesEntities) {
  // Only the two quotes, &, < and > are replaced; other bytes, non-ASCII ones included, pass
  // through unchanged.
  EXPECT_EQ(avm1::xml::EscapeText("t\"'e&s;<>\xC2\xA0"), "t&quot;&apos;e&amp;s;&lt;&gt;\xC2\xA0");
  EXPECT_EQ(avm1::xml::UnescapeText("A &amp; &#39; B"), "A & ' B");
  // Anything that does not resolve stays literal: a bare &, the unknown &thing;, the empty &#; and
  // the out-of-range &#99999999;. A valid hex reference such as &#xE9; becomes its UTF-8 bytes.
  EXPECT_EQ(avm1::xml::UnescapeText("A &&thing; &&amp; &#xE9; &#; &#99999999;"),
            "A &&thing; && \xC3\xA9 &#; &#99999999;");
}

}  // namespace
