#include "flash/movie/FieldMetrics.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "flash/movie/FieldLines.h"

namespace movie {

namespace {

// A font without a layout (a device font, mostly) measured with proportions
// typical of Latin faces.
constexpr double kAscentShare = 0.9;
constexpr double kDescentShare = 0.22;
constexpr double kAdvanceShare = 0.5;

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? byte : byte & (0x3F >> extra);
    size_t next = i + 1;
    for (int k = 0; k < extra && next < text.size(); ++k, ++next) {
      code = (code << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
    }
    out.push_back(code);
    i = next;
  }
  return out;
}

class Advances {
 public:
  // Advances are whole twips, cut down, as the player keeps them.
  Advances(const swf::FontDefinition* font, double height) : height_(height) {
    if (!font || !font->layout || !font->hasCodes) return;
    const double scale = height / font->emSquare();
    for (const swf::Glyph& glyph : font->glyphs) byCode_.emplace(glyph.code, std::floor(glyph.advance * scale));
    ascent_ = font->layout->ascent * scale;
    descent_ = font->layout->descent * scale;
    exact_ = true;
  }

  double of(char32_t c) const {
    if (!exact_) return height_ * kAdvanceShare;
    const auto found = byCode_.find(c);
    if (found != byCode_.end()) return found->second;
    return c == U' ' ? height_ / 4 : 0;  // fonts often leave the space out
  }
  double ascent() const { return exact_ ? ascent_ : height_ * kAscentShare; }
  double descent() const { return exact_ ? descent_ : height_ * kDescentShare; }

 private:
  double height_;
  bool exact_ = false;
  double ascent_ = 0, descent_ = 0;
  std::unordered_map<char32_t, double> byCode_;
};


}  // namespace

FieldMeasure MeasureField(const std::string& utf8Text, const FieldMeasureInput& input) {
  return MeasureField({MeasureSpan{utf8Text, input.font, input.fontHeight, input.letterSpacing}}, input);
}

FieldMeasure MeasureField(const std::vector<MeasureSpan>& spans, const FieldMeasureInput& input) {
  // One table of advances per font and size, however many spans share it.
  std::vector<Advances> fonts;
  std::vector<std::pair<const swf::FontDefinition*, double>> fontKeys;
  std::vector<size_t> fontOfSpan;
  std::vector<char32_t> text;
  std::vector<size_t> spanOf;  // each character's span
  for (size_t s = 0; s < spans.size(); ++s) {
    const std::pair key(spans[s].font, spans[s].fontHeight);
    const auto known = std::find(fontKeys.begin(), fontKeys.end(), key);
    if (known == fontKeys.end()) {
      fontKeys.push_back(key);
      fonts.emplace_back(spans[s].font, spans[s].fontHeight);
    }
    fontOfSpan.push_back(static_cast<size_t>(std::find(fontKeys.begin(), fontKeys.end(), key) - fontKeys.begin()));
    for (const char32_t c : DecodeUtf8(spans[s].utf8Text)) {
      text.push_back(c);
      spanOf.push_back(s);
    }
  }
  if (fonts.empty()) {
    fonts.emplace_back(input.font, input.fontHeight);
    fontOfSpan.push_back(0);
  }
  const auto fontAt = [&](size_t i) -> const Advances& { return fonts[fontOfSpan[spanOf[i]]]; };
  const double width = input.boxWidth - 2 * kFieldGutter - input.leftMargin - input.rightMargin - input.blockIndent;
  // A line is as tall as the tallest characters on it; an empty one as the
  // character that ends it (or the last one).
  const auto lineHeight = [&](size_t begin, size_t end) {
    double ascent = 0, descent = 0;
    if (begin == end) {
      const Advances& font = spanOf.empty() ? fonts.front() : fontAt(std::min(begin, spanOf.size() - 1));
      return font.ascent() + font.descent();
    }
    for (size_t i = begin; i < end; ++i) {
      ascent = std::max(ascent, fontAt(i).ascent());
      descent = std::max(descent, fontAt(i).descent());
    }
    return ascent + descent;
  };

  FieldMeasure measure;
  size_t start = 0;
  while (true) {
    // A one-line field shows its whole text on one line, breaks as spaces.
    size_t end = start;
    while (end < text.size() && (!input.multiline || (text[end] != U'\r' && text[end] != U'\n'))) ++end;
    std::vector<char32_t> paragraph(text.begin() + static_cast<std::ptrdiff_t>(start),
                                    text.begin() + static_cast<std::ptrdiff_t>(end));
    std::vector<double> advances;
    advances.reserve(paragraph.size());
    for (size_t i = 0; i < paragraph.size(); ++i) {
      char32_t& c = paragraph[i];
      if (c == U'\r' || c == U'\n') c = U' ';
      const size_t span = spanOf[start + i];
      advances.push_back(fontAt(start + i).of(c) + spans[span].letterSpacing);
    }
    const auto lines = WrapLines(paragraph, advances, input.wordWrap, width - input.indent, width);
    for (size_t n = 0; n < lines.size(); ++n) {
      size_t shown = lines[n].end;  // a wrapped line keeps the space it broke after
      while (!input.trailingSpacesCount && shown > lines[n].begin && paragraph[shown - 1] == U' ') --shown;
      FieldLine line;
      for (size_t i = lines[n].begin; i < shown; ++i) line.width += advances[i];
      // The first line's indent counts; the margins are the box's, not the text's.
      if (n == 0 && shown > lines[n].begin) line.width += input.indent;
      line.height = lineHeight(start + lines[n].begin, start + lines[n].end);
      line.top = measure.lines.empty() ? 0 : measure.lines.back().top + measure.lines.back().height + input.leading;
      measure.width = std::max(measure.width, line.width);
      measure.lines.push_back(line);
    }
    if (end >= text.size()) break;
    // CRLF ends one paragraph, not two.
    start = end + (text[end] == U'\r' && end + 1 < text.size() && text[end + 1] == U'\n' ? 2 : 1);
  }
  // No text takes no room.
  const FieldLine& last = measure.lines.back();
  if (!text.empty()) measure.height = last.top + last.height + (measure.lines.size() == 1 ? input.leading : 0);
  return measure;
}

const swf::FontDefinition* FindEmbeddedFont(const std::vector<const swf::FontDefinition*>& fonts,
                                            const std::string& name, bool bold, bool italic) {
  const swf::FontDefinition* sameName = nullptr;
  for (const swf::FontDefinition* font : fonts) {
    if (!font || font->glyphs.empty()) continue;
    std::string fontName = font->name;
    while (!fontName.empty() && fontName.back() == '\0') fontName.pop_back();
    if (fontName != name) continue;
    if (font->bold == bold && font->italic == italic) return font;
    if (!sameName) sameName = font;
  }
  return sameName;
}

}  // namespace movie
