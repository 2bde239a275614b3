/*
 * Reads static text and edit-field tags from a BitReader, and checks a read text against a
 * dictionary's fonts. ReadTextDefinition reads the header, including glyph and advance widths that
 * hold for the whole tag, then byte-aligned records until a zero flag byte. Each record goes to
 * ReadTextRecord, and a record that runs out of data is dropped. DescribeMissingGlyphs walks the
 * records afterwards in order, carrying the current font from one record to the next.
 */
#include "flash/swf/TextTagReader.h"

#include "flash/swf/RecordReader.h"

namespace swf {

namespace {

// One text record after its first byte (type and flags); false when the data ran out.
bool ReadTextRecord(BitReader& in, uint8_t flags, int version, unsigned glyphBits, unsigned advanceBits,
                    TextRecord& record) {
  // Flag 0x08 brings both the font id here and the height after the offsets, so the two are read
  // apart.
  if (flags & 0x08) record.fontId = in.u16();
  if (flags & 0x04) record.color = version >= 2 ? ReadRgba(in) : ReadRgb(in);
  if (flags & 0x01) record.xOffset = in.s16();
  if (flags & 0x02) record.yOffset = in.s16();
  if (flags & 0x08) record.height = in.u16();
  const size_t count = in.u8();
  if (!in.ok()) return false;
  // The glyph entries must fit the bytes left before anything is allocated.
  const size_t bits = size_t{glyphBits} + advanceBits;
  // Count is at most 255 and bits at most 64, so the product cannot overflow; 200 glyphs at 8+16
  // bits need 600 bytes.
  if (count * bits > in.remaining() * 8) {
    in.fail();
    return false;
  }
  record.glyphs.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    GlyphEntry entry;
    entry.index = in.ub(glyphBits);
    entry.advance = in.sb(advanceBits);
    record.glyphs.push_back(entry);
  }
  // A glyph that ran past the end shows only here, and the caller then drops the partial record.
  return in.ok();
}

}  // namespace

std::shared_ptr<TextDefinition> ReadTextDefinition(BitReader& in, int version) {
  auto text = std::make_shared<TextDefinition>(in.u16());
  text->version = version;
  text->bounds = ReadRect(in);
  text->matrix = ReadMatrix(in);
  const unsigned glyphBits = in.u8();
  const unsigned advanceBits = in.u8();
  // Widths over 32 are refused before any record is read.
  if (glyphBits > 32 || advanceBits > 32) {
    in.fail();
    return text;
  }
  while (in.ok()) {
    const uint8_t flags = in.u8();  // records start on a whole byte
    if (flags == 0) break;          // the end of the records
    TextRecord record;
    if (!ReadTextRecord(in, flags, version, glyphBits, advanceBits, record)) break;
    text->records.push_back(std::move(record));
  }
  return text;
}

std::shared_ptr<EditTextDefinition> ReadEditTextDefinition(BitReader& in) {
  auto field = std::make_shared<EditTextDefinition>(in.u16());
  field->bounds = ReadRect(in);
  const uint8_t flags = in.u8();
  const uint8_t more = in.u8();
  const bool hasText = flags & 0x80;
  field->wordWrap = flags & 0x40;
  field->multiline = flags & 0x20;
  field->password = flags & 0x10;
  field->readOnly = flags & 0x08;
  const bool hasTextColor = flags & 0x04;
  const bool hasMaxLength = flags & 0x02;
  const bool hasFont = flags & 0x01;
  const bool hasFontClass = more & 0x80;
  field->autoSize = more & 0x40;
  const bool hasLayout = more & 0x20;
  field->noSelect = more & 0x10;
  field->border = more & 0x08;
  field->wasStatic = more & 0x04;
  field->html = more & 0x02;
  field->useOutlines = more & 0x01;
  if (hasFont) field->fontId = in.u16();
  if (hasFontClass) field->fontClass = in.string();
  // A height follows when either a font id or a font class was given.
  if (hasFont || hasFontClass) field->fontHeight = in.u16();
  if (hasTextColor) field->textColor = ReadRgba(in);
  if (hasMaxLength) field->maxLength = in.u16();
  if (hasLayout) {
    const uint8_t align = in.u8();
    // Alignment codes above 3 fall back to Left rather than forming an out-of-range enum.
    field->align = align <= 3 ? static_cast<TextAlign>(align) : TextAlign::Left;
    field->leftMargin = in.u16();
    field->rightMargin = in.u16();
    field->indent = in.u16();
    field->leading = in.s16();
  }
  field->variableName = in.string();
  if (hasText) field->initialText = in.string();
  return field;
}

std::string DescribeMissingGlyphs(const TextDefinition& text, const Dictionary& dictionary) {
  const FontDefinition* font = nullptr;
  for (const TextRecord& record : text.records) {
    // A record naming a font sets the font for itself and the later records until another one
    // names a font.
    if (record.fontId) {
      font = dictionary.font(*record.fontId);
      if (!font) return "its text names font " + std::to_string(*record.fontId) + ", which the film does not define";
    }
    for (const GlyphEntry& glyph : record.glyphs) {
      // Example: index 12 in a font of 10 glyphs returns "uses glyph 12 of font N, which has 10".
      if (!font) return "its text has glyphs before any font is named";
      if (glyph.index >= font->glyphs.size()) {
        return "its text uses glyph " + std::to_string(glyph.index) + " of font " + std::to_string(font->id) +
               ", which has " + std::to_string(font->glyphs.size());
      }
    }
  }
  // Also empty for a text with no records.
  return {};
}

}  // namespace swf
