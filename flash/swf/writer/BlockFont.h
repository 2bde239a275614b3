#pragma once
// A small font of block capitals for test films: " EHILOT" (O is a ring of
// curves, L and T overlap their bars as outline fonts do). Its EM square is
// 1024 units (20480 for DefineFont3), capitals 700 units tall on the baseline.
#include <cstdint>
#include <string>
#include <vector>

#include "flash/swf/FontDefinitions.h"
#include "flash/swf/writer/FontWriter.h"

namespace swf::writer {

inline constexpr char kBlockFontLetters[] = " EHILOT";

// `version` 1..3; fonts 2 and 3 carry codes and a layout (ascent 900,
// descent 200), a version 1 font needs a DefineFontInfo for its codes.
FontBuilder BlockFont(int version);

// The glyph index of a letter of kBlockFontLetters (others: past the font).
uint32_t BlockGlyphIndex(char letter);

// Glyph entries for `text` at a font height of `height` twips, advanced as
// the font's layout says.
std::vector<swf::GlyphEntry> BlockGlyphs(const std::string& text, uint16_t height);

}  // namespace swf::writer
