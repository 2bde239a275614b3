#include "flash/swf/FontTagReader.h"

#include <algorithm>

#include "flash/swf/RecordReader.h"
#include "flash/swf/ShapeReader.h"

namespace swf {

namespace {

constexpr size_t kNoOffset = SIZE_MAX;

// Glyph outlines lie in `table` at the given offsets (from the table's
// start), each running to the next offset and the last to `end`. An outline
// must start where the one before it ended or later, so that no bytes are
// read twice: a film cannot make thousands of glyphs share one huge outline.
// Outlines cannot lie inside the offset table, which ends at `from`.
std::vector<Glyph> ReadGlyphs(std::span<const uint8_t> table, const std::vector<size_t>& offsets, size_t from,
                              size_t end, size_t& broken) {
  std::vector<Glyph> glyphs(offsets.size());
  size_t reached = from;
  for (size_t i = 0; i < offsets.size(); ++i) {
    const size_t start = offsets[i];
    const size_t stop = i + 1 < offsets.size() ? offsets[i + 1] : end;
    if (start < reached || start > stop || stop > table.size()) {
      ++broken;
      continue;
    }
    reached = stop;
    BitReader shape(table.subspan(start, stop - start));
    const unsigned fillBits = shape.ub(4);
    const unsigned lineBits = shape.ub(4);
    glyphs[i].records = ReadShapeRecords(shape, 1, fillBits, lineBits);
    if (!shape.ok()) ++broken;
  }
  return glyphs;
}

std::string BrokenGlyphsNote(size_t broken) {
  return std::to_string(broken) + (broken == 1 ? " glyph outline lies" : " glyph outlines lie") +
         " outside the font's data and " + (broken == 1 ? "was" : "were") + " dropped";
}

void ReadFont1(BitReader& in, FontDefinition& font, std::string& problem) {
  const std::span<const uint8_t> table = in.bytes(in.remaining());
  if (table.empty()) return;  // a font with no glyphs
  BitReader offsetsIn(table);
  // The offset table has no count: its first offset tells where it ends.
  const size_t first = offsetsIn.u16();
  const size_t count = first <= table.size() ? first / 2 : 0;
  if (first % 2 != 0 || first > table.size() || count == 0) {
    problem = "its offset table's size (" + std::to_string(first) + " bytes) does not fit the font";
  }
  if (count == 0) return;
  std::vector<size_t> offsets{first};
  for (size_t i = 1; i < count; ++i) offsets.push_back(offsetsIn.u16());
  size_t broken = 0;
  font.glyphs = ReadGlyphs(table, offsets, count * 2, table.size(), broken);
  if (broken > 0 && problem.empty()) problem = BrokenGlyphsNote(broken);
}

void ReadLayout(BitReader& in, FontDefinition& font) {
  FontLayout layout;
  layout.ascent = in.u16();
  layout.descent = in.u16();
  layout.leading = in.s16();
  for (Glyph& glyph : font.glyphs) glyph.advance = in.s16();
  // Glyph bounds and kerning are not used: advances place the glyphs.
  if (in.ok()) font.layout = layout;
}

void ReadFont2(BitReader& in, FontDefinition& font, std::string& problem) {
  const uint8_t flags = in.u8();
  const bool hasLayout = flags & 0x80;
  const bool wideOffsets = flags & 0x08;
  // DefineFont3 is meant to have wide codes, yet the flag decides: tools
  // that leave it clear store one byte a code, and players read it so.
  const bool wideCodes = flags & 0x04;
  font.italic = flags & 0x02;
  font.bold = flags & 0x01;
  in.u8();  // language
  const size_t nameLength = in.u8();
  const auto name = in.bytes(nameLength);
  font.name.assign(name.begin(), name.end());
  std::erase(font.name, '\0');  // some writers count a terminator
  const size_t declared = in.u16();
  font.hasCodes = true;
  if (declared == 0 || !in.ok()) return;  // a device font: nothing more is needed

  // Offsets (glyph outlines and the code table) count from the offset table's start.
  const std::span<const uint8_t> table = in.bytes(in.remaining());
  BitReader tableIn(table);
  const size_t offsetSize = wideOffsets ? 4 : 2;
  const auto offset = [&] { return wideOffsets ? size_t{tableIn.u32()} : size_t{tableIn.u16()}; };
  size_t count = declared;
  if ((count + 1) * offsetSize > table.size()) {
    count = table.size() / offsetSize > 0 ? table.size() / offsetSize - 1 : 0;
    problem = "it declares " + std::to_string(declared) + " glyphs but has room for " + std::to_string(count);
  }
  std::vector<size_t> offsets;
  offsets.reserve(count);
  for (size_t i = 0; i < count; ++i) offsets.push_back(offset());
  size_t codeTable = count > 0 ? offset() : kNoOffset;
  // The outlines follow the offset table. A first offset that says the table
  // is shorter disagrees with the glyph count: the smaller count is believed.
  size_t tableEnd = (count + 1) * offsetSize;
  if (!offsets.empty() && offsets.front() != tableEnd) {
    if (problem.empty()) problem = "its offset table disagrees with its glyph count of " + std::to_string(declared);
    const size_t first = offsets.front();
    if (first < tableEnd && first >= 2 * offsetSize && first % offsetSize == 0) {
      const size_t fewer = first / offsetSize - 1;
      codeTable = offsets[fewer];
      offsets.resize(fewer);
      tableEnd = first;
    }
  }
  if (codeTable > table.size() || codeTable < tableEnd) {
    if (problem.empty()) problem = "its code table offset lies outside the font";
    codeTable = kNoOffset;
  }
  size_t broken = 0;
  font.glyphs = ReadGlyphs(table, offsets, tableEnd, codeTable == kNoOffset ? table.size() : codeTable, broken);
  if (broken > 0 && problem.empty()) problem = BrokenGlyphsNote(broken);
  if (codeTable == kNoOffset) {
    font.hasCodes = false;
    return;
  }
  BitReader rest(table.subspan(codeTable));
  for (Glyph& glyph : font.glyphs) glyph.code = wideCodes ? rest.u16() : rest.u8();
  if (hasLayout) ReadLayout(rest, font);
  if (!rest.ok() && problem.empty()) problem = "its code table or layout is cut short";
}

}  // namespace

std::shared_ptr<FontDefinition> ReadFontDefinition(BitReader& in, int version, std::string& problem) {
  auto font = std::make_shared<FontDefinition>(in.u16());
  font->version = version;
  if (version == 1) {
    ReadFont1(in, *font, problem);
  } else {
    ReadFont2(in, *font, problem);
  }
  return font;
}

uint16_t ReadFontInfoFontId(BitReader in) { return in.u16(); }

void ReadFontInfo(BitReader& in, int version, FontDefinition& font, std::string& problem) {
  in.u16();  // the font's id
  const size_t nameLength = in.u8();
  const auto name = in.bytes(nameLength);
  font.name.assign(name.begin(), name.end());
  std::erase(font.name, '\0');
  const uint8_t flags = in.u8();
  font.italic = flags & 0x04;
  font.bold = flags & 0x02;
  const bool wideCodes = flags & 0x01;
  if (version >= 2) in.u8();  // language
  if (!in.ok()) return;
  const size_t codeSize = wideCodes ? 2 : 1;
  const size_t codes = in.remaining() / codeSize;
  if (codes != font.glyphs.size()) {
    problem = "it gives " + std::to_string(codes) + " character codes for " + std::to_string(font.glyphs.size()) +
              " glyphs";
  }
  for (size_t i = 0; i < std::min(codes, font.glyphs.size()); ++i) {
    font.glyphs[i].code = wideCodes ? in.u16() : in.u8();
  }
  font.hasCodes = true;
}

}  // namespace swf
