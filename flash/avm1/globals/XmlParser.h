#pragma once
// The player's XML reader: lenient, single pass, with the status codes
// scripts see in XML.status. It knows no objects: it hands what it reads to
// a sink, so the tree can be built straight into the heap and bad input can
// nest as deep as it likes without recursion.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace avm1::xml {

// XML.status after a parse.
enum Status : int {
  kOk = 0,
  kCdataNotTerminated = -2,
  kDeclarationNotTerminated = -3,
  kDoctypeNotTerminated = -4,
  kCommentNotTerminated = -5,
  kMalformedElement = -6,
  kAttributeNotTerminated = -8,
  kMissingEndTag = -9,
  kEndTagWithoutStart = -10,
};

using Attributes = std::vector<std::pair<std::string, std::string>>;

class ParseSink {
 public:
  virtual ~ParseSink() = default;
  // An element whose start tag was read whole; `empty` for <a/>, which
  // gets no endElement.
  virtual void startElement(std::string name, Attributes attributes, bool empty) = 0;
  virtual void endElement() = 0;
  virtual void text(std::string value) = 0;
  // <?...?> and <!DOCTYPE ...>, as written.
  virtual void declaration(std::string text) = 0;
  virtual void doctype(std::string text) = 0;
};

// Reads `text` into `sink` and returns the status. Reading stops at the
// first error; what was read before stays.
int Parse(std::string_view text, bool ignoreWhite, ParseSink& sink);

// Entities as the player writes them: & < > " ' become references.
std::string EscapeText(std::string_view text);
// The five named references and numeric ones (&#39; &#x27;) become their
// characters; anything else, a lone & included, stays as written.
std::string UnescapeText(std::string_view text);

}  // namespace avm1::xml
