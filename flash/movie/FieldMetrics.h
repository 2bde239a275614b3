#pragma once
// Measures a text field's text the way its layout places it: the lines word
// wrap and line breaks make, how wide the widest is and how tall they all
// are. Scripts read these as textWidth, textHeight and the scroll limits.
// Standard C++ only: embedded fonts give exact advances; a device font's
// metrics are known only to the renderer, so typical proportions stand in.
#include <string>
#include <vector>

#include "flash/swf/FontDefinitions.h"

namespace movie {

// What the measure needs of the field, lengths in twips.
struct FieldMeasureInput {
  const swf::FontDefinition* font = nullptr;  // null or without layout: typical proportions
  double fontHeight = 240;
  double letterSpacing = 0;
  double leading = 0;
  double leftMargin = 0, rightMargin = 0, indent = 0, blockIndent = 0;
  double boxWidth = 0;  // the field's box, gutter included
  bool multiline = false;
  bool wordWrap = false;
  // Players from version 8 leave a right or centred line's trailing spaces
  // out of its width; left-aligned lines, and all before, keep them.
  bool trailingSpacesCount = true;
};

struct FieldLine {
  double width = 0;   // twips, trailing spaces left out
  double top = 0;     // twips below the text's top
  double height = 0;  // ascent + descent, without leading
};

struct FieldMeasure {
  std::vector<FieldLine> lines;  // at least one, even for no text
  double width = 0;              // the widest line
  double height = 0;             // from the first line's top to the last's bottom
};

FieldMeasure MeasureField(const std::string& utf8Text, const FieldMeasureInput& input);

// Text whose characters differ in font, size or spacing: each span in its
// own, a line as tall as its tallest characters. The input's font, height
// and letter spacing are not used.
struct MeasureSpan {
  std::string utf8Text;
  const swf::FontDefinition* font = nullptr;
  double fontHeight = 240;
  double letterSpacing = 0;
};
FieldMeasure MeasureField(const std::vector<MeasureSpan>& spans, const FieldMeasureInput& input);

// The film's font a format's face names, preferring the given style; null
// when the film has no font by that name with glyphs.
const swf::FontDefinition* FindEmbeddedFont(const std::vector<const swf::FontDefinition*>& fonts,
                                            const std::string& name, bool bold, bool italic);

}  // namespace movie
