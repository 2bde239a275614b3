/*
 * Builds morph shape tag bodies from two outlines and paired start and end styles. body() first
 * writes the style arrays and both edge lists into separate BitWriters, because the header needs
 * the byte offset of the end edges before any of them is appended. The start form's records are
 * written with the morph's real style counts, which set their index widths. The end form is
 * written as if no styles existed, so its records get zero-width index fields.
 */
#include "flash/swf/writer/MorphWriter.h"

#include <algorithm>

namespace swf::writer {

namespace {

constexpr uint16_t kDefineMorphShape = 46;
constexpr uint16_t kDefineMorphShape2 = 84;

// Only the start style's type is written; the end style's colours, matrices or stops are read
// according to start.type.
void WriteMorphFill(BitWriter& out, const swf::FillStyle& start, const swf::FillStyle& end) {
  out.u8(static_cast<uint8_t>(start.type));
  if (start.type == swf::FillType::Solid) {
    WriteRgba(out, start.color);
    WriteRgba(out, end.color);
  } else if (start.isGradient()) {
    WriteMatrix(out, start.gradient.matrix);
    WriteMatrix(out, end.gradient.matrix);
    // Stops are paired one for one up to the shorter list, and the count keeps only its low four
    // bits; e.g. lists of 3 and 5 stops write 3 pairs.
    const size_t stops = std::min(start.gradient.records.size(), end.gradient.records.size());
    // Spread goes in bits 7-6, interpolation in 5-4 and the stop count in 3-0.
    out.u8(static_cast<uint8_t>((static_cast<unsigned>(start.gradient.spread) << 6) |
                                (static_cast<unsigned>(start.gradient.interpolation) << 4) | (stops & 0x0F)));
    for (size_t i = 0; i < (stops & 0x0F); ++i) {
      out.u8(start.gradient.records[i].ratio);
      WriteRgba(out, start.gradient.records[i].color);
      out.u8(end.gradient.records[i].ratio);
      WriteRgba(out, end.gradient.records[i].color);
    }
    if (start.type == swf::FillType::FocalRadialGradient) {
      out.fixed8(start.gradient.focalPoint);
      out.fixed8(end.gradient.focalPoint);
    }
  } else {
    // A bitmap fill has one bitmap id for both ends; only the matrix differs between start and
    // end.
    out.u16(start.bitmapId);
    WriteMatrix(out, start.bitmapMatrix);
    WriteMatrix(out, end.bitmapMatrix);
  }
}

// Version 1 line styles are two widths and two RGBA colours. Version 2 adds the start style's
// caps, join and flag bits, which are written once and not paired.
void WriteMorphLine(BitWriter& out, const swf::MorphLineStyle& line, int version) {
  out.u16(line.start.width);
  out.u16(line.end.width);
  if (version >= 2) {
    const swf::LineStyle& s = line.start;
    out.ub(static_cast<uint32_t>(s.startCap), 2);
    out.ub(static_cast<uint32_t>(s.join), 2);
    out.flag(s.fill.has_value());
    out.flag(s.noHScale);
    out.flag(s.noVScale);
    out.flag(s.pixelHinting);
    out.ub(0, 5);
    out.flag(s.noClose);
    out.ub(static_cast<uint32_t>(s.endCap), 2);
    if (s.join == swf::JoinStyle::Miter) out.fixed8(s.miterLimit);
    // A fill pair replaces the two colours only when both ends have a fill; otherwise the colours
    // are written.
    if (s.fill && line.end.fill) {
      WriteMorphFill(out, *s.fill, *line.end.fill);
      return;
    }
  }
  WriteRgba(out, line.start.color);
  WriteRgba(out, line.end.color);
}

// Counts below 255 take one byte; 255 and above write 0xFF, then a 16-bit count, so 300 becomes FF
// 2C 01.
void WriteCount(BitWriter& out, size_t count) {
  if (count < 0xFF) {
    out.u8(static_cast<uint8_t>(count));
  } else {
    out.u8(0xFF);
    out.u16(static_cast<uint16_t>(count));
  }
}

}  // namespace

uint32_t MorphBuilder::addFill(const swf::FillStyle& start, const swf::FillStyle& end) {
  fills_.push_back({start, end});
  // Returns the new pair's 1-based index, which is what the start form's fill0/fill1 records
  // select.
  return static_cast<uint32_t>(fills_.size());
}

uint32_t MorphBuilder::addLine(const swf::LineStyle& start, const swf::LineStyle& end) {
  lines_.push_back({start, end});
  return static_cast<uint32_t>(lines_.size());
}

std::vector<uint8_t> MorphBuilder::body(uint16_t characterId) const {
  BitWriter styles;
  WriteCount(styles, fills_.size());
  for (const auto& fill : fills_) WriteMorphFill(styles, fill.start, fill.end);
  WriteCount(styles, lines_.size());
  for (const auto& line : lines_) WriteMorphLine(styles, line, version_);
  BitWriter startEdges;
  // The start edges take the morph's style counts for their index widths; the start ShapeBuilder's
  // own style arrays are not written.
  WriteShapeRecords(startEdges, start_.records(), fills_.size(), lines_.size(), start_.version());
  BitWriter endEdges;
  WriteShapeRecords(endEdges, end_.records(), 0, 0, end_.version());

  BitWriter out;
  out.u16(characterId);
  WriteRect(out, start_.shapeBounds());
  WriteRect(out, end_.shapeBounds());
  if (version_ >= 2) {
    // DefineMorphShape2 repeats both forms' shape bounds as edge bounds, then one zero byte.
    WriteRect(out, start_.shapeBounds());
    WriteRect(out, end_.shapeBounds());
    out.ub(0, 8);  // reserved, no stroke-scaling hints
  }
  // The offset from here to the end edges.
  out.u32(static_cast<uint32_t>(styles.data().size() + startEdges.data().size()));
  out.bytes(styles.data());
  out.bytes(startEdges.data());
  out.bytes(endEdges.data());
  return out.take();
}

TagWriter& DefineMorphShape(TagWriter& tags, uint16_t characterId, const MorphBuilder& morph) {
  // The tag code follows the builder's version: 84 for version 2 and above, 46 otherwise.
  return tags.tag(morph.version() >= 2 ? kDefineMorphShape2 : kDefineMorphShape, morph.body(characterId));
}

}  // namespace swf::writer
