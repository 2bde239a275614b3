#include "flash/render/FieldLayout.h"

#include <QRegularExpression>
#include <algorithm>

namespace flash::render {

std::vector<PlacedGlyph> LayOutField(const QString& text, const swf::EditTextDefinition& field, TextFace& face) {
  const double left = field.bounds.xMin + kFieldGutter;
  const double right = field.bounds.xMax - kFieldGutter;
  const double lineLeft = left + field.leftMargin;
  const double lineRight = right - field.rightMargin;
  const double ascent = face.ascent();
  const double lineHeight = ascent + face.descent() + field.leading;

  static const QRegularExpression kBreaks(QStringLiteral("\r\n|\r|\n"));
  // A one-line field shows its whole text on its one line.
  const QStringList paragraphs =
      field.multiline ? text.split(kBreaks) : QStringList{QString(text).replace(kBreaks, QStringLiteral(" "))};

  std::vector<PlacedGlyph> placed;
  double baseline = field.bounds.yMin + kFieldGutter + ascent;
  for (const QString& paragraph : paragraphs) {
    const QList<uint> codes = paragraph.toUcs4();
    std::vector<char32_t> chars(codes.begin(), codes.end());
    std::vector<double> advances;
    advances.reserve(chars.size());
    for (char32_t c : chars) advances.push_back(face.advance(c));
    const double width = lineRight - lineLeft;
    const std::vector<movie::WrappedLine> lines =
        movie::WrapLines(chars, advances, field.wordWrap, width - field.indent, width);
    for (size_t n = 0; n < lines.size(); ++n) {
      if (baseline - ascent > field.bounds.yMax) return placed;
      const movie::WrappedLine& line = lines[n];
      size_t shown = line.end;  // trailing spaces take no room when aligning
      while (shown > line.begin && chars[shown - 1] == U' ') --shown;
      double lineWidth = 0;
      for (size_t i = line.begin; i < shown; ++i) lineWidth += advances[i];
      const double start = lineLeft + (n == 0 ? field.indent : 0);
      double x = start;
      if (field.align == swf::TextAlign::Right) x = lineRight - lineWidth;
      if (field.align == swf::TextAlign::Center) x = start + (lineRight - start - lineWidth) / 2;
      for (size_t i = line.begin; i < shown; ++i) {
        const bool visible = x + advances[i] >= field.bounds.xMin && x <= field.bounds.xMax;
        if (visible && chars[i] != U' ') placed.push_back({chars[i], QPointF(x, baseline)});
        x += advances[i];
      }
      baseline += lineHeight;
    }
  }
  return placed;
}

}  // namespace flash::render
