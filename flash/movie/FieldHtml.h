#pragma once
// The HTML of text fields: markup read into runs of formatted text, and runs
// written back as the markup scripts read from htmlText (<TEXTFORMAT>, <P>
// or <LI>, nested <FONT> tags that name only what changes, <A>, <B>, <I>,
// <U>, in that order).
#include <optional>
#include <string>

#include "flash/movie/TextRuns.h"

namespace movie {

struct HtmlReading {
  bool multiline = true;       // <br>, </p> and </li> break lines only in a multiline field
  bool condenseWhite = false;  // runs of white space read as one space
  int filmVersion = 8;         // before 8, text of white space alone between tags is dropped
};

struct HtmlRuns {
  TextRuns runs;
  // The format inside the tags still open at the end, which text typed or
  // assigned next takes; none when all were closed.
  std::optional<TextFormatValues> openFormat;
};

// <tab> is a tab character. Unknown tags and comments are dropped and their text kept; an end tag that
// does not close the last open tag is ignored; an unfinished tag or comment
// hides the rest. `base` is the format of text outside any tag.
HtmlRuns RunsFromHtml(const std::string& html, const TextFormatValues& base, const HtmlReading& reading);

// No text is written as no markup at all.
std::string HtmlFromRuns(const TextRuns& runs);

}  // namespace movie
