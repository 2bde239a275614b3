#pragma once
// Reads DefineText, DefineText2 and DefineEditText bodies.
#include <memory>
#include <string>

#include "flash/swf/BitReader.h"
#include "flash/swf/FontDefinitions.h"

namespace swf {

// `version` 1 or 2; `in`'s error flag tells whether the tag read cleanly.
std::shared_ptr<TextDefinition> ReadTextDefinition(BitReader& in, int version);
std::shared_ptr<EditTextDefinition> ReadEditTextDefinition(BitReader& in);

// What in `text` cannot be drawn with the fonts of `dictionary` (a missing
// font, a glyph index past a font's glyphs), or "" when all can.
std::string DescribeMissingGlyphs(const TextDefinition& text, const Dictionary& dictionary);

}  // namespace swf
