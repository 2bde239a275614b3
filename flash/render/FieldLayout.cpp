/*
 * Lays out a text field's runs as glyphs at pen positions inside the field's bounds. The runs'
 * text is flattened into one character list that remembers each character's run, so any
 * character's face and alignment are found by its index. In multiline fields the text is cut into
 * paragraphs at line breaks. Each paragraph is wrapped by movie::WrapLines, and each line is
 * placed below the one before, stopping once a line's top is past the bounds.
 */
#include "flash/render/FieldLayout.h"

#include <algorithm>

namespace flash::render {

namespace {

bool IsBreak(char32_t c) { return c == U'\r' || c == U'\n'; }

}  // namespace

// The single-run form: the whole text in one face, with the field's own alignment.
std::vector<PlacedGlyph> LayOutField(const QString& text, const swf::EditTextDefinition& field, TextFace& face) {
  return LayOutField({FieldRun{text, &face, field.align}}, field);
}

std::vector<PlacedGlyph> LayOutField(const std::vector<FieldRun>& runs, const swf::EditTextDefinition& field) {
  std::vector<PlacedGlyph> placed;
  std::vector<char32_t> chars;
  std::vector<size_t> runOf;
  for (size_t r = 0; r < runs.size(); ++r) {
    for (const uint code : runs[r].text.toUcs4()) {
      chars.push_back(code);
      runOf.push_back(r);
    }
  }
  if (runs.empty()) return placed;
  // An index past the end clamps to the last character's run, and with no characters run 0 is
  // used, so an empty last line still gets a face.
  const auto faceAt = [&](size_t i) -> TextFace& {
    return *runs[runOf.empty() ? 0 : runOf[std::min(i, runOf.size() - 1)]].face;
  };

  const double left = field.bounds.xMin + kFieldGutter;
  const double right = field.bounds.xMax - kFieldGutter;
  const double lineLeft = left + field.leftMargin;
  const double lineRight = right - field.rightMargin;
  const double width = lineRight - lineLeft;
  std::vector<double> advances;
  advances.reserve(chars.size());
  // Breaks are measured as spaces, since one-line fields show them as spaces.
  for (size_t i = 0; i < chars.size(); ++i) advances.push_back(faceAt(i).advance(IsBreak(chars[i]) ? U' ' : chars[i]));

  double top = field.bounds.yMin + kFieldGutter;
  size_t start = 0;
  while (true) {
    // A one-line field shows its whole text on its one line, breaks as spaces.
    size_t end = start;
    while (end < chars.size() && (!field.multiline || !IsBreak(chars[end]))) ++end;
    std::vector<char32_t> paragraph(chars.begin() + static_cast<std::ptrdiff_t>(start),
                                    chars.begin() + static_cast<std::ptrdiff_t>(end));
    for (char32_t& c : paragraph) c = IsBreak(c) ? U' ' : c;
    const std::vector<double> paragraphAdvances(advances.begin() + static_cast<std::ptrdiff_t>(start),
                                                advances.begin() + static_cast<std::ptrdiff_t>(end));
    // A paragraph takes the alignment of the run its first character belongs to.
    const swf::TextAlign align = runs[runOf.empty() ? 0 : runOf[std::min(start, runOf.size() - 1)]].align;
    const std::vector<movie::WrappedLine> lines =
        movie::WrapLines(paragraph, paragraphAdvances, field.wordWrap, width - field.indent, width);
    for (size_t n = 0; n < lines.size(); ++n) {
      // A line is dropped once its top passes the bottom of the bounds, but a line that starts
      // inside may still overrun it.
      if (top > field.bounds.yMax) return placed;
      const movie::WrappedLine& line = lines[n];
      double ascent = 0, descent = 0;
      for (size_t i = line.begin; i < line.end; ++i) {
        ascent = std::max(ascent, faceAt(start + i).ascent());
        descent = std::max(descent, faceAt(start + i).descent());
      }
      // An empty line takes the height of the face at its position, so a blank paragraph keeps its
      // room.
      if (line.begin == line.end) {
        ascent = faceAt(start + line.begin).ascent();
        descent = faceAt(start + line.begin).descent();
      }
      const double baseline = top + ascent;
      size_t shown = line.end;  // trailing spaces take no room when aligning
      while (shown > line.begin && paragraph[shown - 1] == U' ') --shown;
      double lineWidth = 0;
      for (size_t i = line.begin; i < shown; ++i) lineWidth += paragraphAdvances[i];
      const double lineStart = lineLeft + (n == 0 ? field.indent : 0);
      double x = lineStart;
      if (align == swf::TextAlign::Right) x = lineRight - lineWidth;
      // For example, lineStart 40, lineRight 1040 and lineWidth 400 give x = 40 + (1000 - 400) / 2
      // = 340.
      if (align == swf::TextAlign::Center) x = lineStart + (lineRight - lineStart - lineWidth) / 2;
      for (size_t i = line.begin; i < shown; ++i) {
        // A glyph partly inside the bounds is kept. A glyph wholly outside gets no entry, but the
        // pen still moves past it.
        const bool visible = x + paragraphAdvances[i] >= field.bounds.xMin && x <= field.bounds.xMax;
        if (visible && paragraph[i] != U' ') placed.push_back({paragraph[i], QPointF(x, baseline), runOf[start + i]});
        x += paragraphAdvances[i];
      }
      top += ascent + descent + field.leading;
    }
    if (end >= chars.size()) break;
    // CRLF ends one paragraph, not two.
    start = end + (chars[end] == U'\r' && end + 1 < chars.size() && chars[end + 1] == U'\n' ? 2 : 1);
  }
  return placed;
}

}  // namespace flash::render
