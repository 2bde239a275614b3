/*
 * Builds the bodies of font and text tags from in-memory glyph and text data. Glyph outlines are
 * drawn with a ShapeBuilder from GlyphOutline, and FontBuilder::glyph at once strips each outline
 * to its bare shape records, so the builder keeps only bytes, codes and advances. body() then lays
 * out the offset table, shapes, codes and optional layout in one pass, and infoBody() writes the
 * codes for a separate info tag. TextBody and EditTextBody stand alone: each derives its flag bits
 * from which optional fields are set and writes those fields in matching order.
 */
#include "flash/swf/writer/FontWriter.h"

#include <algorithm>
#include <stdexcept>

namespace swf::writer {

// A version 1 shape with a single opaque black fill already selected as fill 1; GlyphShape relies
// on exactly this style set to know how many bytes to cut off.
ShapeBuilder GlyphOutline() {
  ShapeBuilder outline(1);
  outline.fill1(outline.addFill(SolidFill({0, 0, 0, 255})));
  return outline;
}

namespace {

// A glyph is stored as a bare SHAPE: index widths and records. A version 1
// DefineShape body with one fill style and no line style ends with exactly
// that, after its id, bounds and two style arrays.
std::vector<uint8_t> GlyphShape(const ShapeBuilder& outline) {
  // Any other version or style count would change the size of the style arrays, so the fixed slice
  // below would start at the wrong byte.
  if (outline.version() != 1 || outline.fillStyles().size() != 1 || !outline.lineStyles().empty()) {
    throw std::invalid_argument("make glyph outlines with GlyphOutline()");
  }
  // The bounds rectangle has a variable width, so it is encoded on its own just to learn its byte
  // length.
  BitWriter rect;
  WriteRect(rect, outline.shapeBounds());
  constexpr size_t kStyleArrays = 1 + 1 + 3 + 1;  // fill count, fill type, RGB, line count
  const std::vector<uint8_t> body = outline.body(0);
  // Skips the 2-byte character id, the bounds and the 6 style bytes; e.g. with a 5-byte bounds
  // rectangle the glyph's records start at byte 13 of the body.
  return std::vector<uint8_t>(body.begin() + 2 + long(rect.data().size()) + kStyleArrays, body.end());
}

}  // namespace

FontBuilder& FontBuilder::name(const std::string& fontName) {
  name_ = fontName;
  return *this;
}

FontBuilder& FontBuilder::style(bool bold, bool italic) {
  bold_ = bold;
  italic_ = italic;
  return *this;
}

FontBuilder& FontBuilder::glyph(uint16_t code, const ShapeBuilder& outline, int16_t advance) {
  // The outline becomes bytes here, so later changes to the ShapeBuilder do not reach this glyph.
  // An outline without GlyphOutline's version and styles throws invalid_argument.
  glyphs_.push_back({code, GlyphShape(outline), advance});
  return *this;
}

FontBuilder& FontBuilder::layout(uint16_t ascent, uint16_t descent, int16_t leading) {
  layout_ = swf::FontLayout{ascent, descent, leading};
  return *this;
}

FontBuilder& FontBuilder::wideOffsets(bool wide) {
  wideOffsets_ = wide;
  return *this;
}

FontBuilder& FontBuilder::declaredGlyphCount(uint16_t count) {
  declaredCount_ = count;
  return *this;
}

FontBuilder& FontBuilder::wideCodes(bool wide) {
  wideCodes_ = wide;
  return *this;
}

FontBuilder& FontBuilder::offsetOverride(size_t index, uint32_t offset) {
  offsetOverrides_.emplace_back(index, offset);
  return *this;
}

std::vector<uint8_t> FontBuilder::body(uint16_t fontId) const {
  // The offset table (and for DefineFont2/3 the code table's offset) comes
  // first; every offset counts from the table's start.
  const size_t offsetSize = version_ >= 2 && wideOffsets_ ? 4 : 2;
  // DefineFont2/3 add one entry after the glyph offsets, for the code table; e.g. 3 glyphs with
  // 2-byte entries make an 8-byte table, so the first glyph sits at offset 8.
  const size_t entries = glyphs_.size() + (version_ >= 2 ? 1 : 0);
  std::vector<uint32_t> offsets;
  size_t at = entries * offsetSize;
  for (const GlyphData& glyph : glyphs_) {
    offsets.push_back(uint32_t(at));
    at += glyph.shape.size();
  }
  if (version_ >= 2) offsets.push_back(uint32_t(at));  // the code table
  // Overrides replace computed entries last, so they win. at() throws std::out_of_range for an
  // index past the table, which has `entries` slots.
  for (const auto& [index, offset] : offsetOverrides_) offsets.at(index) = offset;

  BitWriter out;
  out.u16(fontId);
  if (version_ >= 2) {
    // Flag bits: 0x80 layout, 0x08 wide offsets, 0x04 wide codes (the builder's default), 0x02
    // italic, 0x01 bold; the other bits stay zero.
    uint8_t flags = wideCodes_ ? 0x04 : 0;
    if (layout_) flags |= 0x80;
    if (offsetSize == 4) flags |= 0x08;
    if (italic_) flags |= 0x02;
    if (bold_) flags |= 0x01;
    out.u8(flags);
    out.u8(0);  // language
    // The name length is a single byte, so the name must be shorter than 256 bytes for the length
    // to match the bytes that follow.
    out.u8(uint8_t(name_.size()));
    out.bytes(std::span(reinterpret_cast<const uint8_t*>(name_.data()), name_.size()));
    // A declared count, if set, is written in place of the real glyph count; the glyph data itself
    // is unchanged.
    out.u16(declaredCount_.value_or(uint16_t(glyphs_.size())));
  }
  for (uint32_t offset : offsets) {
    if (offsetSize == 4) {
      out.u32(offset);
    } else {
      // Narrow entries hold only the low 16 bits of each offset.
      out.u16(uint16_t(offset));
    }
  }
  for (const GlyphData& glyph : glyphs_) out.bytes(glyph.shape);
  if (version_ >= 2) {
    for (const GlyphData& glyph : glyphs_) {
      if (wideCodes_) {
        out.u16(glyph.code);
      } else {
        // Narrow codes keep only the low byte of each code.
        out.u8(uint8_t(glyph.code));
      }
    }
    if (layout_) {
      out.u16(layout_->ascent);
      out.u16(layout_->descent);
      out.s16(layout_->leading);
      for (const GlyphData& glyph : glyphs_) out.s16(glyph.advance);
      // Each glyph gets an empty bounds rectangle; WriteRect encodes it as one zero byte (a zero
      // field width and four zero-width fields).
      for (size_t i = 0; i < glyphs_.size(); ++i) WriteRect(out, {});
      out.u16(0);  // no kerning
    }
  }
  return out.take();
}

// No count precedes the codes: one code is written per glyph, in the same order body() writes the
// shapes.
std::vector<uint8_t> FontBuilder::infoBody(uint16_t fontId, int infoVersion, bool wideCodes) const {
  BitWriter out;
  out.u16(fontId);
  out.u8(uint8_t(name_.size()));
  out.bytes(std::span(reinterpret_cast<const uint8_t*>(name_.data()), name_.size()));
  // The info flags differ from DefineFont2's: italic 0x04, bold 0x02, wide codes 0x01.
  out.u8(uint8_t((italic_ ? 0x04 : 0) | (bold_ ? 0x02 : 0) | (wideCodes ? 0x01 : 0)));
  if (infoVersion >= 2) out.u8(1);  // language
  for (const GlyphData& glyph : glyphs_) {
    if (wideCodes) {
      out.u16(glyph.code);
    } else {
      out.u8(uint8_t(glyph.code));
    }
  }
  return out.take();
}

std::vector<uint8_t> TextBody(const swf::TextDefinition& text) {
  // One pair of field widths covers the whole tag, so each is the widest any entry in any record
  // needs; e.g. indices up to 6 need 3 bits and an advance of -300 needs 10. With no glyphs, both
  // stay 0.
  unsigned glyphBits = 0;
  unsigned advanceBits = 0;
  for (const swf::TextRecord& record : text.records) {
    for (const swf::GlyphEntry& glyph : record.glyphs) {
      glyphBits = std::max(glyphBits, BitWriter::unsignedBits(glyph.index));
      advanceBits = std::max(advanceBits, BitWriter::signedBits(glyph.advance));
    }
  }
  BitWriter out;
  out.u16(text.id);
  WriteRect(out, text.bounds);
  WriteMatrix(out, text.matrix);
  out.u8(uint8_t(glyphBits));
  out.u8(uint8_t(advanceBits));
  for (const swf::TextRecord& record : text.records) {
    // 0x80 is always set; the low bits say which optional fields follow, and the fields are
    // written in the order below.
    const uint8_t flags = uint8_t(0x80 | (record.fontId ? 0x08 : 0) | (record.color ? 0x04 : 0) |
                                  (record.yOffset ? 0x02 : 0) | (record.xOffset ? 0x01 : 0));
    out.u8(flags);
    if (record.fontId) out.u16(*record.fontId);
    if (record.color) {
      // DefineText2 (version 2 and up) carries RGBA colours; DefineText carries RGB only.
      if (text.version >= 2) {
        WriteRgba(out, *record.color);
      } else {
        WriteRgb(out, *record.color);
      }
    }
    if (record.xOffset) out.s16(*record.xOffset);
    if (record.yOffset) out.s16(*record.yOffset);
    // The height is present only together with a font id.
    if (record.fontId) out.u16(record.height);
    // The glyph count is one byte, so a record must hold at most 255 entries.
    out.u8(uint8_t(record.glyphs.size()));
    for (const swf::GlyphEntry& glyph : record.glyphs) {
      out.ub(glyph.index, glyphBits);
      out.sb(glyph.advance, advanceBits);
    }
  }
  // A single zero byte ends the list; no record can start with it, because each record's flag byte
  // has 0x80 set.
  out.u8(0);  // the end of the records
  return out.take();
}

std::vector<uint8_t> EditTextBody(const swf::EditTextDefinition& field, bool hasLayout) {
  BitWriter out;
  out.u16(field.id);
  WriteRect(out, field.bounds);
  // An empty initial text counts as no text: its flag stays clear and no string is written.
  const bool hasText = !field.initialText.empty();
  const bool hasFontClass = !field.fontClass.empty();
  out.u8(uint8_t((hasText ? 0x80 : 0) | (field.wordWrap ? 0x40 : 0) | (field.multiline ? 0x20 : 0) |
                 (field.password ? 0x10 : 0) | (field.readOnly ? 0x08 : 0) | (field.textColor ? 0x04 : 0) |
                 (field.maxLength ? 0x02 : 0) | (field.fontId ? 0x01 : 0)));
  out.u8(uint8_t((hasFontClass ? 0x80 : 0) | (field.autoSize ? 0x40 : 0) | (hasLayout ? 0x20 : 0) |
                 (field.noSelect ? 0x10 : 0) | (field.border ? 0x08 : 0) | (field.wasStatic ? 0x04 : 0) |
                 (field.html ? 0x02 : 0) | (field.useOutlines ? 0x01 : 0)));
  if (field.fontId) out.u16(*field.fontId);
  if (hasFontClass) out.string(field.fontClass);
  // The height is written when either a font id or a font class names the font.
  if (field.fontId || hasFontClass) out.u16(field.fontHeight);
  if (field.textColor) WriteRgba(out, *field.textColor);
  if (field.maxLength) out.u16(*field.maxLength);
  if (hasLayout) {
    out.u8(uint8_t(field.align));
    out.u16(field.leftMargin);
    out.u16(field.rightMargin);
    out.u16(field.indent);
    out.s16(field.leading);
  }
  // The variable name is always written as a zero-terminated string, even when empty.
  out.string(field.variableName);
  if (hasText) out.string(field.initialText);
  return out.take();
}

}  // namespace swf::writer
