/*
 * Reads a morph shape tag's body into a MorphShapeDefinition, in this order: the id, the two
 * bounds, the fill and line style pairs, then the start edges and the end edges one after the
 * other. Each style pair is read from one interleaved run of start and end values. Parts the two
 * ends share, such as gradient flags, the bitmap id, caps and joins, are read once and copied to
 * both. Counts are cut to what the remaining bytes can hold. The first failure stops the style
 * loops and leaves the edges unread, so a broken tag returns what was read so far with the
 * reader's error flag set.
 */
#include "flash/swf/MorphShapeReader.h"

#include <algorithm>

#include "flash/swf/RecordReader.h"
#include "flash/swf/ShapeReader.h"

namespace swf {

namespace {

// Morph records use RGBA colours and, for version 2, the LINESTYLE2 form:
// the forms of DefineShape3 and DefineShape4.
int ShapeVersionOf(int morphVersion) { return morphVersion >= 2 ? 4 : 3; }

// A count read from the film, cut to what the remaining bytes could hold.
size_t PlausibleCount(BitReader& in, size_t count, size_t minBytes) {
  // Example: with 20 bytes left and items of at least 4 bytes, at most 5 fit. A stored count of 9
  // fails the reader and yields 5, so callers never loop past the data.
  const size_t most = in.remaining() / minBytes;
  if (count <= most) return count;
  in.fail();
  return most;
}

size_t ReadCount(BitReader& in, size_t minBytes) {
  // A byte of 0xFF is an escape to a 16-bit count, in both morph versions.
  size_t count = in.u8();
  if (count == 0xFF) count = in.u16();
  return PlausibleCount(in, count, minBytes);
}

void ReadMorphGradient(BitReader& in, FillStyle& start, FillStyle& end, bool focal) {
  start.gradient.matrix = ReadMatrix(in);
  end.gradient.matrix = ReadMatrix(in);
  // One flags byte serves both ends: spread in the top two bits, interpolation in the next two,
  // the record count in the low four. Example: 0x52 gives spread 1, interpolation 1 and 2 records.
  const uint8_t flags = in.u8();
  const unsigned spread = flags >> 6;
  const unsigned interpolation = (flags >> 4) & 3;
  for (Gradient* gradient : {&start.gradient, &end.gradient}) {
    gradient->spread = spread <= 2 ? static_cast<SpreadMode>(spread) : SpreadMode::Pad;
    gradient->interpolation = interpolation <= 1 ? static_cast<InterpolationMode>(interpolation)
                                                 : InterpolationMode::Normal;
  }
  // Each record pair takes 10 bytes: ratio and RGBA for the start, then ratio and RGBA for the
  // end.
  const size_t count = PlausibleCount(in, flags & 0x0F, 10);
  for (size_t i = 0; i < count; ++i) {
    GradientRecord from;
    from.ratio = in.u8();
    from.color = ReadRgba(in);
    GradientRecord to;
    to.ratio = in.u8();
    to.color = ReadRgba(in);
    start.gradient.records.push_back(from);
    end.gradient.records.push_back(to);
  }
  // A focal gradient stores two 8.8 focal points, start then end, each clamped to -1..1.
  if (focal) {
    start.gradient.focalPoint = std::clamp(in.fixed8(), -1.0, 1.0);
    end.gradient.focalPoint = std::clamp(in.fixed8(), -1.0, 1.0);
  }
}

MorphFillStyle ReadMorphFillStyle(BitReader& in) {
  MorphFillStyle style;
  const uint8_t type = in.u8();
  switch (type) {
    case 0x00:
      style.start.color = ReadRgba(in);
      style.end.color = ReadRgba(in);
      break;
    case 0x10:
    case 0x12:
    case 0x13:
      ReadMorphGradient(in, style.start, style.end, type == 0x13);
      break;
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
      // The bitmap id is read once and shared; only the matrices differ between the ends.
      style.start.bitmapId = style.end.bitmapId = in.u16();
      style.start.bitmapMatrix = ReadMatrix(in);
      style.end.bitmapMatrix = ReadMatrix(in);
      break;
    default:
      in.fail();  // an unknown type: the rest cannot be read
      return style;
  }
  // The type is set only for known types, so a failed style keeps the default type.
  style.start.type = style.end.type = static_cast<FillType>(type);
  return style;
}

MorphLineStyle ReadMorphLineStyle(BitReader& in, int version) {
  MorphLineStyle style;
  style.start.width = in.u16();
  style.end.width = in.u16();
  // Version 2 packs 16 bits: start cap, join, has-fill, the two no-scale flags, pixel hinting,
  // five reserved bits, no-close and end cap. A cap or join value of 3 falls back to round.
  if (version >= 2) {
    const unsigned startCap = in.ub(2);
    const unsigned join = in.ub(2);
    const bool hasFill = in.flag();
    LineStyle& s = style.start;
    s.noHScale = in.flag();
    s.noVScale = in.flag();
    s.pixelHinting = in.flag();
    in.ub(5);  // reserved
    s.noClose = in.flag();
    const unsigned endCap = in.ub(2);
    s.startCap = startCap <= 2 ? static_cast<CapStyle>(startCap) : CapStyle::Round;
    s.endCap = endCap <= 2 ? static_cast<CapStyle>(endCap) : CapStyle::Round;
    s.join = join <= 2 ? static_cast<JoinStyle>(join) : JoinStyle::Round;
    if (s.join == JoinStyle::Miter) s.miterLimit = in.fixed8();
    // The end keeps its own width but copies every other setting from the start, because the flags
    // are stored only once.
    const uint16_t endWidth = style.end.width;
    style.end = style.start;
    style.end.width = endWidth;
    // With a fill, no separate colours are stored. A solid fill's two colours are also copied into
    // `color`.
    if (hasFill) {
      MorphFillStyle fill = ReadMorphFillStyle(in);
      style.start.fill = fill.start;
      style.end.fill = fill.end;
      if (fill.start.type == FillType::Solid) {
        style.start.color = fill.start.color;
        style.end.color = fill.end.color;
      }
      return style;
    }
  }
  // Version 1, and version 2 without a fill, store an RGBA colour for each end.
  style.start.color = ReadRgba(in);
  style.end.color = ReadRgba(in);
  return style;
}

std::vector<ShapeRecord> ReadEdges(BitReader& in, int version) {
  // Each edge list starts on a byte boundary with its own 4-bit fill and line index widths.
  in.align();
  const unsigned fillBits = in.ub(4);
  const unsigned lineBits = in.ub(4);
  return ReadShapeRecords(in, ShapeVersionOf(version), fillBits, lineBits);
}

}  // namespace

std::shared_ptr<MorphShapeDefinition> ReadMorphShapeDefinition(BitReader& in, int version) {
  auto morph = std::make_shared<MorphShapeDefinition>(in.u16());
  morph->version = version;
  morph->startBounds = ReadRect(in);
  morph->endBounds = ReadRect(in);
  if (version >= 2) {
    ReadRect(in);  // the edge bounds (strokes left out) are not needed to draw
    ReadRect(in);
    in.ub(6);  // reserved
    morph->usesNonScalingStrokes = in.flag();
    morph->usesScalingStrokes = in.flag();
  }
  // The offset of the end edges: they follow the start edges directly, so
  // reading on finds them without it.
  in.u32();

  // The minimum sizes of 4 bytes per fill and 10 per line only cap the counts; the loops also stop
  // at the first failure.
  const size_t fills = ReadCount(in, 4);
  for (size_t i = 0; i < fills && in.ok(); ++i) morph->fillStyles.push_back(ReadMorphFillStyle(in));
  const size_t lines = ReadCount(in, 10);
  for (size_t i = 0; i < lines && in.ok(); ++i) morph->lineStyles.push_back(ReadMorphLineStyle(in, version));
  // The edges are not read after a failed style, since their start can no longer be found.
  if (!in.ok()) return morph;

  morph->startRecords = ReadEdges(in, version);
  morph->endRecords = ReadEdges(in, version);
  return morph;
}

}  // namespace swf
