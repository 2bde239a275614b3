/*
 * Converts between a field's HTML text and runs of formatted text. RunsFromHtml scans the markup
 * once, keeping a stack of open tags, each with the format it sets, and appends decoded text to
 * the runs with the format of the innermost tag. HtmlFromRuns feeds each run to HtmlWriter. The
 * writer keeps its open tags in the fixed nesting order of Tag, closes and reopens them as the
 * format changes and at each paragraph end, and closes all of them at the end.
 */
#include "flash/movie/FieldHtml.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "flash/avm1/StringText.h"

namespace movie {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Decodes the entity at `html[at]` ('&') into `out`; false when it is none.
bool DecodeEntity(const std::string& html, size_t& at, std::string& out) {
  // Only a ';' within 10 characters of the '&' ends an entity. The name is lowered, so &LT; and a
  // capital X also count. On success, at moves to the ';' and the caller's loop steps past it.
  const size_t end = html.find(';', at);
  if (end == std::string::npos || end - at > 10) return false;
  const std::string name = Lower(html.substr(at + 1, end - at - 1));
  static constexpr struct {
    const char* name;
    const char* text;
  } kNamed[] = {{"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
  for (const auto& entity : kNamed) {
    if (name == entity.name) {
      out += entity.text;
      at = end;
      return true;
    }
  }
  if (name.size() > 1 && name[0] == '#') {
    const bool hex = name[1] == 'x';
    const std::string digits = name.substr(hex ? 2 : 1);
    // At most seven digits, which keeps the value within 32 bits. Hex letters are lowercase here,
    // so c - 'a' + 10 serves A to F as well.
    if (digits.empty() || digits.size() > 7) return false;
    uint32_t code = 0;
    for (const char c : digits) {
      const int digit = std::isdigit(static_cast<unsigned char>(c))                ? c - '0'
                        : hex && std::isxdigit(static_cast<unsigned char>(c)) ? c - 'a' + 10
                                                                              : -1;
      if (digit < 0) return false;
      code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    avm1::AppendCharCode(out, code, true);
    at = end;
    return true;
  }
  return false;
}

// Text between tags with its entities decoded.
std::string DecodeText(const std::string& html) {
  std::string out;
  out.reserve(html.size());
  for (size_t i = 0; i < html.size(); ++i) {
    // A '&' that starts no entity is copied as it is.
    if (html[i] == '&' && DecodeEntity(html, i, out)) continue;
    out += html[i];
  }
  return out;
}

// The value of `name="..."` (or '...', or bare) in a tag's text.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
  // The name must be given in lower case. It is searched for in the lowered text but its value is
  // read from the original; both have the same length, so the positions agree. The name must
  // follow white space, so "size" inside "fontsize", or the tag's own name, is passed over.
  const std::string lower = Lower(tag);
  size_t at = 0;
  while ((at = lower.find(name, at)) != std::string::npos) {
    const bool startsWord = at > 0 && IsWhite(lower[at - 1]);
    size_t next = at + name.size();
    while (next < tag.size() && IsWhite(tag[next])) ++next;
    if (!startsWord || next >= tag.size() || tag[next] != '=') {
      at += name.size();
      continue;
    }
    ++next;
    while (next < tag.size() && IsWhite(tag[next])) ++next;
    if (next < tag.size() && (tag[next] == '"' || tag[next] == '\'')) {
      // A quote that is never closed takes the rest of the tag.
      const size_t end = tag.find(tag[next], next + 1);
      return DecodeText(tag.substr(next + 1, end == std::string::npos ? std::string::npos : end - next - 1));
    }
    // An unquoted value ends at white space or a '/'.
    size_t end = next;
    while (end < tag.size() && !IsWhite(tag[end]) && tag[end] != '/') ++end;
    return DecodeText(tag.substr(next, end - next));
  }
  return std::nullopt;
}

std::optional<double> ParseNumber(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Leading digits are enough: "12px" gives 12. No digits, infinity or NaN give nothing.
  if (end == text.c_str() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// SIZE: whole points, "+n" and "-n" relative to the size around; text after
// the digits is ignored; from 1 to 127.
std::optional<double> FontSize(const std::string& text, const std::optional<double>& around) {
  size_t at = 0;
  const char sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? text[0] : 0;
  if (sign) ++at;
  double value = 0;
  size_t digits = 0;
  // At most 12 digits are read. Examples with 12 around: "+2" gives 14, "-20" gives -8 clamped to
  // 1, and "300" gives 127. A relative size with no size around gives nothing and leaves the size.
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && digits < 12; ++at, ++digits) {
    value = value * 10 + (text[at] - '0');
  }
  if (digits == 0) return std::nullopt;
  if (sign) {
    if (!around) return std::nullopt;
    value = sign == '+' ? *around + value : *around - value;
  }
  return std::clamp(value, 1.0, 127.0);
}

// "#" and hex digits, blanks allowed between them; the last six digits
// count. Anything else leaves the colour as it was.
std::optional<double> HexColor(const std::string& text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  size_t at = 1;
  while (at < text.size() && IsWhite(text[at])) ++at;
  uint32_t value = 0;
  size_t digits = 0;
  for (; at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])); ++at, ++digits) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
    // The mask keeps 24 bits, so "#1234567" ends as 0x234567.
    value = ((value << 4) | static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10)) &
            0xFFFFFFu;
  }
  if (digits == 0) return std::nullopt;
  return static_cast<double>(value);
}

void ReadFont(const std::string& tag, TextFormatValues& format, int version) {
  if (auto face = Attribute(tag, "face")) format.font = *face;
  if (auto size = Attribute(tag, "size")) {
    if (auto points = FontSize(*size, format.size)) format.size = points;
  }
  if (auto color = Attribute(tag, "color")) {
    if (auto value = HexColor(*color)) format.color = value;
  }
  // A letterspacing that does not read as a number clears it rather than leaving it.
  if (auto spacing = Attribute(tag, "letterspacing")) format.letterSpacing = ParseNumber(*spacing);
  if (auto kerning = Attribute(tag, "kerning")) {
    // A kerning of "1" counts only from version 8; any other value but "0" leaves kerning as it
    // was.
    if (*kerning == "1" && version >= 8) format.kerning = true;
    if (*kerning == "0") format.kerning = false;
  }
}

void ReadTextFormat(const std::string& tag, TextFormatValues& format) {
  const struct {
    const char* name;
    std::optional<double> TextFormatValues::* member;
  } kNumbers[] = {{"leftmargin", &TextFormatValues::leftMargin},
                  {"rightmargin", &TextFormatValues::rightMargin},
                  {"indent", &TextFormatValues::indent},
                  {"blockindent", &TextFormatValues::blockIndent},
                  {"leading", &TextFormatValues::leading}};
  for (const auto& number : kNumbers) {
    // As with letterspacing, a present but unreadable value sets the member to nothing.
    if (auto value = Attribute(tag, number.name)) format.*number.member = ParseNumber(*value);
  }
  if (auto stops = Attribute(tag, "tabstops")) {
    std::vector<double> list;
    size_t start = 0;
    // The loop runs through one piece past the last comma, so the last piece is read. Unreadable
    // pieces are skipped, so "10,x,30" gives 10 and 30.
    while (start <= stops->size()) {
      const size_t comma = std::min(stops->find(',', start), stops->size());
      if (auto value = ParseNumber(stops->substr(start, comma - start))) list.push_back(*value);
      start = comma + 1;
    }
    format.tabStops = std::move(list);
  }
}

// Each run of white space becomes one space: a, space, tab, newline, space, b gives "a b".
std::string CondenseWhite(const std::string& text) {
  std::string out;
  bool lastWhite = false;
  for (const char c : text) {
    if (IsWhite(c)) {
      if (!lastWhite) out += ' ';
      lastWhite = true;
    } else {
      out += c;
      lastWhite = false;
    }
  }
  return out;
}

// The tags the writer opens, outermost first: a tag is opened only inside
// those before it.
enum class Tag { TextFormat, Paragraph, Font, Link, Bold, Italic, Underline };

// What a FONT tag writes. Values not set take the writer's defaults: no face, size 12, colour 0,
// spacing 0, no kerning.
struct FontKey {
  std::string face;
  double size = 12, color = 0, letterSpacing = 0;
  bool kerning = false;
  bool operator==(const FontKey&) const = default;
};

FontKey FontOf(const TextFormatValues& f) {
  return {f.font.value_or(""), f.size.value_or(12), f.color.value_or(0), f.letterSpacing.value_or(0),
          f.kerning.value_or(false)};
}

std::string Number(double value) {
  if (!std::isfinite(value)) return "0";
  // Whole values below 1e15 are written without a point, as 14; others use up to 15 significant
  // digits, as 2.5.
  if (value == std::trunc(value) && std::abs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

std::string Color(double value) {
  char buffer[8];
  // Keeps 24 bits as six uppercase hex digits, so 255 gives "#0000FF"; the buffer holds the '#',
  // six digits and the terminator.
  std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(static_cast<long long>(value)) & 0xFFFFFFu);
  return buffer;
}

std::string Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// Any non-zero margin, indent, leading or block indent, or any tab stop, makes the run open a
// TEXTFORMAT.
bool HasBlockFormat(const TextFormatValues& f) {
  return f.leftMargin.value_or(0) != 0 || f.rightMargin.value_or(0) != 0 || f.indent.value_or(0) != 0 ||
         f.leading.value_or(0) != 0 || f.blockIndent.value_or(0) != 0 || (f.tabStops && !f.tabStops->empty());
}

// Writes runs as markup, opening and closing tags as the format changes.
class HtmlWriter {
 public:
  void write(const TextRun& run) {
    setRun(run.format);
    // Each paragraph end closes every tag; the text after it opens them anew.
    size_t start = 0;
    while (true) {
      const size_t end = run.text.find_first_of("\r\n", start);
      if (end == std::string::npos) {
        html_ += Escape(run.text.substr(start));
        break;
      }
      html_ += Escape(run.text.substr(start, end - start));
      closeFrom(Tag::TextFormat);
      start = end + 1;
      // A break that ends the run reopens nothing; the next run's setRun opens what it needs.
      if (start == run.text.size()) break;
      setRun(current_);
    }
  }

  std::string finish() {
    closeFrom(Tag::TextFormat);
    return std::move(html_);
  }

 private:
  static bool SameStyle(const TextFormatValues& a, const TextFormatValues& b) {
    return a.bold.value_or(false) == b.bold.value_or(false) && a.italic.value_or(false) == b.italic.value_or(false) &&
           a.underline.value_or(false) == b.underline.value_or(false);
  }

  void setRun(const TextFormatValues& format) {
    // A change in bold, italic or underline closes all three. A changed link closes the link and
    // the styles inside it, so they reopen in order below.
    if (!SameStyle(format, current_)) closeFrom(Tag::Bold);
    if (format.url.value_or("") != current_.url.value_or("")) closeFrom(Tag::Link);
    closeFontsAbove(FontOf(format));
    current_ = format;
    // open skips TEXTFORMAT while a paragraph is open, so a block format takes effect from the
    // next paragraph.
    if (HasBlockFormat(format)) open(Tag::TextFormat);
    if (!isOpen(Tag::Paragraph)) open(Tag::Paragraph);
    setFont(FontOf(format));
    if (!format.url.value_or("").empty()) open(Tag::Link);
    if (format.bold.value_or(false)) open(Tag::Bold);
    if (format.italic.value_or(false)) open(Tag::Italic);
    if (format.underline.value_or(false)) open(Tag::Underline);
  }

  bool isOpen(Tag tag) const { return std::find(open_.begin(), open_.end(), tag) != open_.end(); }

  void open(Tag tag) {
    // Refuses a tag while one that nests inside it is innermost, which keeps the tags nested in
    // Tag order. A tag already open is not written again.
    if (isOpen(tag) || (!open_.empty() && open_.back() > tag)) return;
    open_.push_back(tag);
    const TextFormatValues& f = current_;
    switch (tag) {
      case Tag::TextFormat: {
        html_ += "<TEXTFORMAT";
        const auto attribute = [&](const char* name, const std::optional<double>& value) {
          if (value.value_or(0) != 0) html_ += std::string(" ") + name + "=\"" + Number(*value) + "\"";
        };
        attribute("LEFTMARGIN", f.leftMargin);
        attribute("RIGHTMARGIN", f.rightMargin);
        attribute("INDENT", f.indent);
        attribute("LEADING", f.leading);
        attribute("BLOCKINDENT", f.blockIndent);
        if (f.tabStops && !f.tabStops->empty()) {
          html_ += " TABSTOPS=\"";
          for (size_t i = 0; i < f.tabStops->size(); ++i) html_ += (i ? "," : "") + Number((*f.tabStops)[i]);
          html_ += "\"";
        }
        html_ += ">";
        break;
      }
      case Tag::Paragraph: {
        // listItem_ records which closing tag this paragraph needs. An unset align is written as
        // LEFT, uppercased like the others.
        listItem_ = f.bullet.value_or(false);
        if (listItem_) {
          html_ += "<LI>";
          break;
        }
        std::string align = f.align.value_or("left");
        for (char& c : align) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        html_ += "<P ALIGN=\"" + align + "\">";
        break;
      }
      case Tag::Link:
        html_ += "<A HREF=\"" + f.url.value_or("") + "\" TARGET=\"" + f.target.value_or("") + "\">";
        break;
      case Tag::Bold: html_ += "<B>"; break;
      case Tag::Italic: html_ += "<I>"; break;
      case Tag::Underline: html_ += "<U>"; break;
      case Tag::Font: break;  // see setFont
    }
  }

  // The outer <FONT> names everything; one inside it names what differs.
  void setFont(const FontKey& font) {
    // An equal font on top writes nothing. Otherwise the link and style tags close first, so the
    // new font sits inside the open fonts but outside those tags, and setRun reopens them after.
    // Only the outermost font enters open_.
    if (!fonts_.empty() && fonts_.back() == font) return;
    closeFrom(Tag::Link);
    const FontKey* around = fonts_.empty() ? nullptr : &fonts_.back();
    html_ += "<FONT";
    if (!around || font.face != around->face) html_ += " FACE=\"" + font.face + "\"";
    if (!around || font.size != around->size) html_ += " SIZE=\"" + Number(font.size) + "\"";
    if (!around || font.color != around->color) html_ += " COLOR=\"" + Color(font.color) + "\"";
    if (!around || font.letterSpacing != around->letterSpacing) {
      html_ += " LETTERSPACING=\"" + Number(font.letterSpacing) + "\"";
    }
    if (!around || font.kerning != around->kerning) html_ += std::string(" KERNING=\"") + (font.kerning ? "1" : "0") + "\"";
    html_ += ">";
    if (fonts_.empty()) open_.push_back(Tag::Font);
    fonts_.push_back(font);
  }

  // Going back to a font already open closes the ones inside it.
  void closeFontsAbove(const FontKey& font) {
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    // Example: with fonts A, B and C open, going back to A writes two closing FONT tags and leaves
    // A. A font that is not open, or already on top, changes nothing here.
    if (found == fonts_.end() || found + 1 == fonts_.end()) return;
    closeFrom(Tag::Link);
    for (auto count = fonts_.end() - found - 1; count > 0; --count) html_ += "</FONT>";
    fonts_.erase(found + 1, fonts_.end());
  }

  // Closes `tag` and every tag inside it that is open.
  void closeFrom(Tag tag) {
    // Tags close innermost first, and closing Font closes every nested font.
    while (!open_.empty() && open_.back() >= tag) {
      const Tag last = open_.back();
      open_.pop_back();
      switch (last) {
        case Tag::TextFormat: html_ += "</TEXTFORMAT>"; break;
        case Tag::Paragraph: html_ += listItem_ ? "</LI>" : "</P>"; break;
        case Tag::Font:
          for (size_t i = 0; i < fonts_.size(); ++i) html_ += "</FONT>";
          fonts_.clear();
          break;
        case Tag::Link: html_ += "</A>"; break;
        case Tag::Bold: html_ += "</B>"; break;
        case Tag::Italic: html_ += "</I>"; break;
        case Tag::Underline: html_ += "</U>"; break;
      }
    }
  }

  std::string html_;
  // Open tags, outermost first; fonts past the outermost are kept only in fonts_.
  std::vector<Tag> open_;
  std::vector<FontKey> fonts_;
  TextFormatValues current_;
  bool listItem_ = false;  // the open paragraph is an <LI>
};

}  // namespace

HtmlRuns RunsFromHtml(const std::string& html, const TextFormatValues& base, const HtmlReading& reading) {
  HtmlRuns result;
  TextRuns& runs = result.runs;
  struct Open {
    std::string name;
    TextFormatValues format;
  };
  std::vector<Open> stack;
  // The format for text now: the innermost open tag's, or base when none is open.
  const auto format = [&]() -> const TextFormatValues& { return stack.empty() ? base : stack.back().format; };
  bool paragraphOpen = false;
  std::optional<TextFormatValues> lastClosedFont;
  std::string plain;  // what runs hold so far, for the last character
  // Condensed white space (from version 8) also drops a space at the start
  // of a paragraph and after another space, across tags.
  const bool condenseAcrossTags = reading.condenseWhite && reading.filmVersion >= 8;
  // Starts true, so spaces at the very start are dropped; a '\r' sets it again for the next
  // paragraph.
  bool dropSpaces = true;
  const auto add = [&](std::string text, const TextFormatValues& f) {
    if (condenseAcrossTags) {
      std::string kept;
      for (const char c : text) {
        if (c == ' ' && dropSpaces) continue;
        kept += c;
        dropSpaces = c == ' ' || c == '\r';
      }
      text = std::move(kept);
    }
    runs.append(text, f);
    plain += text;
  };
  const auto lineBreak = [&](const TextFormatValues& f) {
    // Breaks appear only in multiline fields; otherwise br, and the ends of p and li, add nothing.
    if (reading.multiline) add("\r", f);
  };

  size_t i = 0;
  while (i < html.size()) {
    if (html[i] != '<') {
      const size_t next = std::min(html.find('<', i), html.size());
      std::string text = DecodeText(html.substr(i, next - i));
      i = next;
      const bool allWhite = std::all_of(text.begin(), text.end(), IsWhite);
      // Up to version 7, text between tags that is only white space is dropped. Newlines become
      // '\r' unless white space is condensed.
      if (text.empty() || (reading.filmVersion <= 7 && allWhite)) continue;
      if (reading.condenseWhite) {
        text = CondenseWhite(text);
      } else {
        std::replace(text.begin(), text.end(), '\n', '\r');
      }
      add(text, format());
      continue;
    }
    if (html.compare(i, 4, "<!--") == 0) {
      // A comment; one never closed hides the rest.
      const size_t end = html.find("-->", i + 4);
      if (end == std::string::npos) break;
      i = end + 3;
      continue;
    }
    const size_t close = html.find('>', i);
    if (close == std::string::npos) break;  // an unfinished tag hides the rest
    std::string tag = html.substr(i + 1, close - i - 1);
    i = close + 1;
    // A tag like "/p" closes. A tag like "br/" closes itself, and its slash is removed before the
    // name is read.
    const bool closing = !tag.empty() && tag[0] == '/';
    const bool selfClosing = !tag.empty() && tag.back() == '/';
    if (closing) tag.erase(0, 1);
    if (selfClosing) tag.pop_back();
    const size_t nameEnd = std::min(tag.find_first_of(" \t\r\n"), tag.size());
    const std::string name = Lower(tag.substr(0, nameEnd));
    // Names starting with '!' or '?', as in a DOCTYPE, are skipped.
    if (name.empty() || name[0] == '!' || name[0] == '?') continue;

    // Example: in "<b><i>x</b>", the closing b closes nothing, since i is innermost.
    if (closing) {
      if (stack.empty() || stack.back().name != name) continue;  // closes nothing open last
      if (name == "li") lineBreak(format());
      if (name == "p" && paragraphOpen) {
        paragraphOpen = false;
        // A paragraph's end has no style or link of its own, and the font
        // of the last font tag closed (else the field's).
        TextFormatValues end = format();
        end.bold = end.italic = end.underline = false;
        end.url = end.target = "";
        const TextFormatValues& font = lastClosedFont ? *lastClosedFont : base;
        end.font = font.font;
        end.size = font.size;
        end.color = font.color;
        end.letterSpacing = font.letterSpacing;
        end.kerning = font.kerning;
        lineBreak(end);
      }
      // Taken before the pop, so this is the format that the font tag itself set.
      if (name == "font") lastClosedFont = format();
      stack.pop_back();
      continue;
    }

    if (name == "br" || name == "sbr") {
      lineBreak(format());
      continue;
    }
    if (name == "tab") {
      add("\t", format());
      continue;
    }
    // The tag starts from the format around it and changes only what its attributes give.
    TextFormatValues f = format();
    if (name == "p") {
      paragraphOpen = true;
      if (auto align = Attribute(tag, "align")) {
        const std::string lower = Lower(*align);
        // Only these four alignments count; any other keeps the alignment around it.
        if (lower == "left" || lower == "center" || lower == "right" || lower == "justify") f.align = lower;
      }
    } else if (name == "a") {
      if (auto href = Attribute(tag, "href")) f.url = *href;
      if (auto target = Attribute(tag, "target")) f.target = *target;
    } else if (name == "font") {
      ReadFont(tag, f, reading.filmVersion);
    } else if (name == "b") {
      f.bold = true;
    } else if (name == "i") {
      f.italic = true;
    } else if (name == "u") {
      f.underline = true;
    } else if (name == "li") {
      // A list item starts on a new line unless the text so far is empty or already ends with a
      // break.
      if (!plain.empty() && plain.back() != '\r') lineBreak(format());
      f.bullet = true;
    } else if (name == "textformat") {
      ReadTextFormat(tag, f);
    }
    // A self-closing tag has its attributes read but is never pushed, so "<b/>" changes nothing.
    if (selfClosing) continue;
    // Deeply nested markup keeps its text; past a depth tags stop counting.
    if (stack.size() < 4096) stack.push_back({name, std::move(f)});
  }
  // The format of the innermost tag left unclosed at the end is handed back.
  if (!stack.empty()) result.openFormat = stack.back().format;
  return result;
}

std::string HtmlFromRuns(const TextRuns& runs) {
  HtmlWriter writer;
  // Runs go through in order; finish closes whatever is still open.
  for (const TextRun& run : runs.runs()) writer.write(run);
  return writer.finish();
}

}  // namespace movie
