#pragma once
// Places an edit text's characters inside its box: paragraphs, word wrap,
// margins, indent, leading and alignment. Positions are twips in the field's
// own coordinates, each the origin of a glyph on its baseline.
#include <QPointF>
#include <QString>
#include <vector>

#include "flash/movie/FieldLines.h"
#include "flash/render/TextFaces.h"
#include "flash/swf/FontDefinitions.h"

namespace flash::render {

struct PlacedGlyph {
  char32_t character = 0;
  QPointF origin;
  size_t run = 0;  // the run the character belongs to
  bool operator==(const PlacedGlyph&) const = default;
};

// Part of the text in one face. A paragraph takes its first character's
// alignment; a line is as tall as its tallest face.
struct FieldRun {
  QString text;
  TextFace* face = nullptr;
  swf::TextAlign align = swf::TextAlign::Left;
};

using movie::kFieldGutter;

// Glyphs whose line starts below the box, or which lie wholly beside it, are
// left out: what cannot show costs nothing however long the text.
std::vector<PlacedGlyph> LayOutField(const std::vector<FieldRun>& runs, const swf::EditTextDefinition& field);
// All the text in one face and the field's alignment.
std::vector<PlacedGlyph> LayOutField(const QString& text, const swf::EditTextDefinition& field, TextFace& face);

}  // namespace flash::render
