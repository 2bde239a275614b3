#include "flash/avm1/globals/XmlParser.h"

#include <cstdint>

#include "flash/avm1/StringText.h"

namespace avm1::xml {

namespace {

// Only these four characters count as blank for ignoreWhite and for tag scanning.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool AllBlank(std::string_view text) {
  for (const char c : text) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

// The character a numeric reference's digits ("39", "x27") name, or 0.
uint32_t NumericReference(std::string_view digits) {
  // "x27" is read as hex 2*16+7 = 39, and "39" as decimal 39.
  const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
  if (hex) digits.remove_prefix(1);
  // More than eight digits gives 0, which also keeps the arithmetic within uint32_t.
  if (digits.empty() || digits.size() > 8) return 0;
  uint32_t code = 0;
  for (const char c : digits) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) return 0;
    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
  }
  // 0 means "no character", so "&#0;" and values above 0x10FFFF stay as written.
  return code <= 0x10FFFF ? code : 0;
}

// Reads one document. Errors end the reading: `fail` records the status.
class Reader {
 public:
  Reader(std::string_view text, bool ignoreWhite, ParseSink& sink)
      : text_(text), ignoreWhite_(ignoreWhite), sink_(sink) {}

  int run() {
    // Reading stops at the end of the text or at the first error.
    while (at_ < text_.size() && status_ == kOk) {
      if (text_[at_] != '<') {
        readText();
      } else if (startsWith("<!--")) {
        skipComment();
      } else if (startsWith("<![CDATA[")) {
        readCdata();
      } else if (startsWith("<?")) {
        readDeclaration();
      } else if (startsWith("<!")) {
        readDoctype();
      } else if (startsWith("</")) {
        readEndTag();
      } else {
        readStartTag();
      }
    }
    // Elements still open at the end of the text are an error even without any other fault.
    if (status_ == kOk && !open_.empty()) status_ = kMissingEndTag;
    return status_;
  }

 private:
  bool startsWith(std::string_view prefix) const { return text_.substr(at_).starts_with(prefix); }

  void readText() {
    size_t end = text_.find('<', at_);
    if (end == std::string_view::npos) end = text_.size();
    const std::string_view raw = text_.substr(at_, end - at_);
    at_ = end;
    // With ignoreWhite, text made only of blanks is dropped; text with any other character is kept
    // whole, blanks included.
    if (ignoreWhite_ && AllBlank(raw)) return;
    sink_.text(UnescapeText(raw));
  }

  // Finds `terminator` after the opening `skip` characters; on success the
  // section is [at_, returned end).
  size_t sectionEnd(size_t skip, std::string_view terminator, int error) {
    // The search starts past the opener's own characters, so "<!-->" does not count as closed by
    // its own "--".
    const size_t found = text_.find(terminator, at_ + skip);
    if (found == std::string_view::npos) {
      status_ = error;
      // 0 is not a position here; callers check status_ before using it.
      return 0;
    }
    return found + terminator.size();
  }

  void skipComment() {
    const size_t end = sectionEnd(4, "-->", kCommentNotTerminated);
    if (status_ == kOk) at_ = end;
  }

  // CDATA is text taken as written, blank or not.
  void readCdata() {
    const size_t end = sectionEnd(9, "]]>", kCdataNotTerminated);
    if (status_ != kOk) return;
    // For "<![CDATA[x]]>" at 0, end is 13, and 13 - 3 - 9 = 1 gives "x". The content is passed
    // through without unescaping.
    sink_.text(std::string(text_.substr(at_ + 9, end - 3 - at_ - 9)));
    at_ = end;
  }

  void readDeclaration() {
    const size_t end = sectionEnd(2, "?>", kDeclarationNotTerminated);
    if (status_ != kOk) return;
    // The declaration and doctype reach the sink with their brackets, exactly as written.
    sink_.declaration(std::string(text_.substr(at_, end - at_)));
    at_ = end;
  }

  void readDoctype() {
    const size_t end = sectionEnd(2, ">", kDoctypeNotTerminated);
    if (status_ != kOk) return;
    sink_.doctype(std::string(text_.substr(at_, end - at_)));
    at_ = end;
  }

  // An end tag closes the innermost element. One that names an outer
  // element leaves the inner ones unclosed; one that names none stands alone.
  void readEndTag() {
    size_t end = at_ + 2;
    while (end < text_.size() && !IsBlank(text_[end]) && text_[end] != '/' && text_[end] != '>') ++end;
    const std::string_view name = text_.substr(at_ + 2, end - at_ - 2);
    const size_t close = text_.find('>', end);
    // An end tag with no name, or with no '>' after it, is malformed.
    if (name.empty() || close == std::string_view::npos) {
      status_ = kMalformedElement;
      return;
    }
    at_ = close + 1;
    if (!open_.empty() && open_.back() == name) {
      open_.pop_back();
      sink_.endElement();
      return;
    }
    // With open [a, b], "</a>" ends with kMissingEndTag and "</c>" with kEndTagWithoutStart.
    for (const std::string& outer : open_) {
      if (outer == name) {
        status_ = kMissingEndTag;
        return;
      }
    }
    status_ = kEndTagWithoutStart;
  }

  bool atTagEnd(size_t at) const {
    return at < text_.size() &&
           (text_[at] == '>' || (text_[at] == '/' && at + 1 < text_.size() && text_[at + 1] == '>'));
  }

  void skipBlanks(size_t& at) const {
    while (at < text_.size() && IsBlank(text_[at])) ++at;
  }

  // The element reaches the sink only once its start tag was read whole.
  void readStartTag() {
    size_t at = at_ + 1;
    while (at < text_.size() && !IsBlank(text_[at]) && !atTagEnd(at)) ++at;
    std::string name(text_.substr(at_ + 1, at - at_ - 1));
    // A name that runs into the end of the text means the tag never closed.
    if (name.empty() || at >= text_.size()) {
      status_ = kMalformedElement;
      return;
    }
    Attributes attributes;
    while (true) {
      skipBlanks(at);
      if (at >= text_.size()) {
        status_ = kMalformedElement;
        return;
      }
      if (atTagEnd(at)) break;
      // readAttribute has already set the status when it fails.
      if (!readAttribute(at, attributes)) return;
    }
    // For "<a/>" the tag is empty: it is not pushed as open, and reading resumes after "/>".
    const bool empty = text_[at] == '/';
    at_ = at + (empty ? 2 : 1);
    if (!empty) open_.push_back(name);
    sink_.startElement(std::move(name), std::move(attributes), empty);
  }

  // name = 'value' or "value", blanks allowed around the '='.
  bool readAttribute(size_t& at, Attributes& attributes) {
    const size_t nameStart = at;
    while (at < text_.size() && !IsBlank(text_[at]) && text_[at] != '=' && !atTagEnd(at)) ++at;
    const std::string_view name = text_.substr(nameStart, at - nameStart);
    skipBlanks(at);
    if (name.empty() || at >= text_.size() || text_[at] != '=') {
      status_ = kMalformedElement;
      return false;
    }
    ++at;
    skipBlanks(at);
    if (at >= text_.size() || (text_[at] != '"' && text_[at] != '\'')) {
      status_ = kMalformedElement;
      return false;
    }
    // The value ends at the next quote of the same kind, so it may contain the other quote.
    const size_t close = text_.find(text_[at], at + 1);
    if (close == std::string_view::npos) {
      status_ = kAttributeNotTerminated;
      return false;
    }
    // Names are unescaped as well as values.
    attributes.emplace_back(UnescapeText(name), UnescapeText(text_.substr(at + 1, close - at - 1)));
    at = close + 1;
    return true;
  }

  std::string_view text_;
  bool ignoreWhite_;
  ParseSink& sink_;
  size_t at_ = 0;
  int status_ = kOk;
  std::vector<std::string> open_;
};

}  // namespace

int Parse(std::string_view text, bool ignoreWhite, ParseSink& sink) { return Reader(text, ignoreWhite, sink).run(); }

std::string EscapeText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // All five characters that have named entities are escaped, quotes included, so the result is
    // usable in both text and attribute values.
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string UnescapeText(std::string_view text) {
  static constexpr std::pair<std::string_view, char> kNamed[] = {
      {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    // Only an '&' with a later ';' can begin a reference; every other character is copied.
    const size_t semicolon = text[at] == '&' ? text.find(';', at + 1) : std::string_view::npos;
    if (semicolon == std::string_view::npos) {
      out += text[at++];
      continue;
    }
    const std::string_view body = text.substr(at + 1, semicolon - at - 1);
    bool known = false;
    // Something like "&#;" has a body of length 1, so it falls through to the named entities and
    // stays literal.
    if (body.size() > 1 && body[0] == '#') {
      if (const uint32_t code = NumericReference(body.substr(1))) {
        AppendUtf8(out, code);
        known = true;
      }
    } else {
      for (const auto& [entity, character] : kNamed) {
        if (body == entity) {
          out += character;
          known = true;
          break;
        }
      }
    }
    if (known) {
      at = semicolon + 1;
    } else {
      // An unknown reference copies just its '&' and resumes after it, so "&foo;" passes through
      // unchanged.
      out += text[at++];
    }
  }
  return out;
}

}  // namespace avm1::xml
