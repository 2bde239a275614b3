#pragma once
// Makes the bodies of font and text tags for test films: DefineFont 1-3,
// DefineFontInfo 1-2, DefineText 1-2 and DefineEditText. Texts are given as
// the engine's own definitions (flash/swf/FontDefinitions.h).
//
//   FontBuilder font(2);
//   font.glyph(u'I', GlyphOutline().rectangle(0, -700, 200, 700), 300).layout(900, 200, 0);
//   film.tag(swf::DefineFont2, font.body(1));
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flash/swf/FontDefinitions.h"
#include "flash/swf/writer/SwfWriter.h"

namespace swf::writer {

// A builder for one glyph's outline: a DefineShape (version 1) with the one
// fill style glyphs use, already chosen as fill 1. Draw with moveTo/lineTo/
// curveTo in EM units (1024 to the EM; 20480 for DefineFont3), y down, the
// baseline at 0.
ShapeBuilder GlyphOutline();

class FontBuilder {
 public:
  explicit FontBuilder(int version = 2) : version_(version) {}  // 1..3

  FontBuilder& name(const std::string& fontName);
  FontBuilder& style(bool bold, bool italic);
  FontBuilder& glyph(uint16_t code, const ShapeBuilder& outline, int16_t advance);
  // Ascent, descent, leading and the glyphs' advances (DefineFont2/3).
  FontBuilder& layout(uint16_t ascent, uint16_t descent, int16_t leading);
  FontBuilder& wideOffsets(bool wide);
  // DefineFont2/3 codes in two bytes (the default) or one.
  FontBuilder& wideCodes(bool wide);
  // Faults on purpose: a glyph count other than the glyphs written, and an
  // offset table entry replaced by `offset`.
  FontBuilder& declaredGlyphCount(uint16_t count);
  FontBuilder& offsetOverride(size_t index, uint32_t offset);

  std::vector<uint8_t> body(uint16_t fontId) const;
  // A DefineFontInfo (version 1) or DefineFontInfo2 (2) body with the name,
  // style and glyph codes, for a DefineFont (version 1) of this builder.
  std::vector<uint8_t> infoBody(uint16_t fontId, int infoVersion, bool wideCodes = true) const;

 private:
  struct GlyphData {
    uint16_t code;
    std::vector<uint8_t> shape;
    int16_t advance;
  };
  int version_;
  std::string name_;
  bool bold_ = false;
  bool italic_ = false;
  bool wideOffsets_ = false;
  bool wideCodes_ = true;
  std::vector<GlyphData> glyphs_;
  std::optional<swf::FontLayout> layout_;
  std::optional<uint16_t> declaredCount_;
  std::vector<std::pair<size_t, uint32_t>> offsetOverrides_;
};

// A DefineText (version 1) or DefineText2 (2) body; the glyph and advance
// field widths are the smallest that hold the entries.
std::vector<uint8_t> TextBody(const swf::TextDefinition& text);

// A DefineEditText body with the fields of `field` (flags follow the fields
// that are set: a font id, a text colour, a max length, a non-empty text).
// `hasLayout` writes alignment, margins, indent and leading.
std::vector<uint8_t> EditTextBody(const swf::EditTextDefinition& field, bool hasLayout = true);

}  // namespace swf::writer
