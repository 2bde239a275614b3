#pragma once
// Reads DefineFont, DefineFont2, DefineFont3 and DefineFontInfo(2) bodies.
// Glyph tables are checked against each other and against the tag's size:
// what does not fit is dropped and described in `problem`, never trusted.
#include <memory>
#include <string>

#include "flash/swf/BitReader.h"
#include "flash/swf/FontDefinitions.h"

namespace swf {

// `version` 1..3. `problem` receives a note when glyphs had to be dropped or
// the tables disagree; `in`'s error flag tells whether the tag could be read.
std::shared_ptr<FontDefinition> ReadFontDefinition(BitReader& in, int version, std::string& problem);

// The id of the font a DefineFontInfo tag is for (the tag's first field).
uint16_t ReadFontInfoFontId(BitReader in);

// Applies a DefineFontInfo (version 1) or DefineFontInfo2 (2) to its font:
// name, style and the code of each glyph.
void ReadFontInfo(BitReader& in, int version, FontDefinition& font, std::string& problem);

}  // namespace swf
