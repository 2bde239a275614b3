#pragma once
// Texts turned into shape geometry: glyph outlines filled in the text's
// colours (and an edit text's background and border), so that texts are
// drawn, masked and compared between frames exactly like shapes.
#include <string>

#include "flash/render/GlyphOutlines.h"
#include "flash/render/ShapeGeometry.h"
#include "flash/swf/Definitions.h"
#include "flash/swf/FontDefinitions.h"

namespace flash::render {

// The path elements after which a text takes no more glyphs (about 50 MB): a
// small film can repeat a glyph, or a huge glyph, more often than it could show.
constexpr int kMostTextPathElements = 1 << 21;

// DefineText: each run's glyphs scaled to its height and placed by the
// advances. Runs naming a missing font, and glyphs a font lacks, are not drawn.
ShapeGeometry StaticTextGeometry(const swf::TextDefinition& text, const swf::Dictionary& fonts,
                                 GlyphOutlines& outlines);

// DefineEditText: its initial text, with the embedded glyphs when the field
// uses outlines, else with a system font (only when a QGuiApplication runs).
ShapeGeometry EditTextGeometry(const swf::EditTextDefinition& field, const swf::Dictionary& fonts,
                               GlyphOutlines& outlines);

// Bytes that are equal for two fields exactly when EditTextGeometry draws them
// alike: every setting of the field but the variable it is bound to.
std::string EditTextLook(const swf::EditTextFields& field);

}  // namespace flash::render
