/*
 * Reads the records that shape and placement tags share from a BitReader: rectangles, matrices,
 * colour transforms, colours, gradients, and fill and line styles. Rectangles, matrices and colour
 * transforms are bit-packed. Each realigns to a byte before and after, and takes its field widths
 * from the data itself. `shapeVersion`, the DefineShape number, chooses RGB or RGBA colours,
 * whether a 0xFF fill count escapes to 16 bits, and whether line styles take the LINESTYLE2 form.
 * Style arrays cut their counts to the remaining bytes and stop at the first failure.
 */
#include "flash/swf/RecordReader.h"

#include <algorithm>

namespace swf {

Rect ReadRect(BitReader& in) {
  in.align();
  // One 5-bit width serves all four fields. Example: a width of 15 makes 5 + 4 × 15 = 65 bits,
  // which is 9 bytes after the final align.
  const unsigned bits = in.ub(5);
  Rect rect;
  rect.xMin = in.sb(bits);
  rect.xMax = in.sb(bits);
  rect.yMin = in.sb(bits);
  rect.yMax = in.sb(bits);
  in.align();
  return rect;
}

Matrix ReadMatrix(BitReader& in) {
  in.align();
  Matrix matrix;
  // The scale and rotate parts are each optional behind a flag and read as fixed-point numbers;
  // when a flag is clear, the Matrix defaults stay. The translation is always present, as signed
  // integers.
  if (in.flag()) {
    const unsigned bits = in.ub(5);
    matrix.a = in.fb(bits);
    matrix.d = in.fb(bits);
  }
  if (in.flag()) {
    const unsigned bits = in.ub(5);
    matrix.b = in.fb(bits);
    matrix.c = in.fb(bits);
  }
  const unsigned bits = in.ub(5);
  matrix.tx = in.sb(bits);
  matrix.ty = in.sb(bits);
  in.align();
  return matrix;
}

namespace {

ColorTransform readTransform(BitReader& in, bool withAlpha) {
  in.align();
  ColorTransform cx;
  // The add flag comes first in the bits, yet the multiply terms are read before the add terms.
  // Both share one 4-bit width.
  const bool hasAdd = in.flag();
  const bool hasMult = in.flag();
  const unsigned bits = in.ub(4);
  // Fields are at most 16 bits wide, so they fit the int16 members.
  if (hasMult) {
    cx.redMult = static_cast<int16_t>(in.sb(bits));
    cx.greenMult = static_cast<int16_t>(in.sb(bits));
    cx.blueMult = static_cast<int16_t>(in.sb(bits));
    // Only the with-alpha form stores alpha terms; otherwise alphaMult and alphaAdd keep their
    // defaults.
    if (withAlpha) cx.alphaMult = static_cast<int16_t>(in.sb(bits));
  }
  if (hasAdd) {
    cx.redAdd = static_cast<int16_t>(in.sb(bits));
    cx.greenAdd = static_cast<int16_t>(in.sb(bits));
    cx.blueAdd = static_cast<int16_t>(in.sb(bits));
    if (withAlpha) cx.alphaAdd = static_cast<int16_t>(in.sb(bits));
  }
  in.align();
  return cx;
}

// A count that the remaining bytes can hold, each item needing at least
// `minBytes`; a larger count marks the reader as failed.
size_t plausibleCount(BitReader& in, size_t count, size_t minBytes) {
  const size_t most = in.remaining() / minBytes;
  if (count > most) {
    in.fail();
    return most;
  }
  return count;
}

}  // namespace

ColorTransform ReadColorTransform(BitReader& in) { return readTransform(in, false); }
ColorTransform ReadColorTransformWithAlpha(BitReader& in) { return readTransform(in, true); }

// Reads three bytes: red, green, blue. Alpha keeps Rgba's default.
Rgba ReadRgb(BitReader& in) {
  Rgba color;
  color.r = in.u8();
  color.g = in.u8();
  color.b = in.u8();
  return color;
}

Rgba ReadRgba(BitReader& in) {
  Rgba color = ReadRgb(in);
  color.a = in.u8();
  return color;
}

Gradient ReadGradient(BitReader& in, int shapeVersion, bool focal) {
  Gradient gradient;
  gradient.matrix = ReadMatrix(in);
  in.align();
  // One byte holds spread in the top two bits, interpolation in the next two, and the record count
  // (0 to 15) in the low four.
  const unsigned spread = in.ub(2);
  const unsigned interpolation = in.ub(2);
  const unsigned count = in.ub(4);
  // Values 3 are reserved; treat them as the default.
  gradient.spread = spread <= 2 ? static_cast<SpreadMode>(spread) : SpreadMode::Pad;
  gradient.interpolation = interpolation <= 1 ? static_cast<InterpolationMode>(interpolation)
                                              : InterpolationMode::Normal;
  // A record is a ratio byte plus RGBA from DefineShape3 on, or plus RGB before that: 5 or 4
  // bytes.
  const size_t recordSize = shapeVersion >= 3 ? 5 : 4;
  const size_t records = plausibleCount(in, count, recordSize);
  gradient.records.reserve(records);
  for (size_t i = 0; i < records; ++i) {
    GradientRecord record;
    record.ratio = in.u8();
    record.color = shapeVersion >= 3 ? ReadRgba(in) : ReadRgb(in);
    gradient.records.push_back(record);
  }
  // Only focal gradients (type 0x13) carry an 8.8 focal point, clamped to -1..1.
  if (focal) gradient.focalPoint = std::clamp(in.fixed8(), -1.0, 1.0);
  return gradient;
}

FillStyle ReadFillStyle(BitReader& in, int shapeVersion) {
  FillStyle style;
  const uint8_t type = in.u8();
  switch (type) {
    case 0x00:
      style.type = FillType::Solid;
      style.color = shapeVersion >= 3 ? ReadRgba(in) : ReadRgb(in);
      break;
    case 0x10:
    case 0x12:
    case 0x13:
      // The type byte is stored directly as the FillType value.
      style.type = static_cast<FillType>(type);
      style.gradient = ReadGradient(in, shapeVersion, type == 0x13);
      break;
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
      style.type = static_cast<FillType>(type);
      // Bitmap fills 0x40 to 0x43 store only a bitmap id and a matrix.
      style.bitmapId = in.u16();
      style.bitmapMatrix = ReadMatrix(in);
      break;
    default:
      // An unknown fill type: its size is unknown, so the rest cannot be read.
      in.fail();
      break;
  }
  return style;
}

std::vector<FillStyle> ReadFillStyleArray(BitReader& in, int shapeVersion) {
  size_t count = in.u8();
  // Only DefineShape2 and later use 0xFF as an escape to a 16-bit count. In DefineShape, a count
  // of 255 is taken as it stands.
  if (count == 0xFF && shapeVersion >= 2) count = in.u16();
  // One byte per style is only a lower bound; the loop also stops as soon as a style fails.
  count = plausibleCount(in, count, 1);
  std::vector<FillStyle> styles;
  styles.reserve(count);
  for (size_t i = 0; i < count && in.ok(); ++i) styles.push_back(ReadFillStyle(in, shapeVersion));
  return styles;
}

LineStyle ReadLineStyle(BitReader& in, int shapeVersion) {
  LineStyle style;
  style.width = in.u16();
  // Before DefineShape4, a line style is just a width and a colour.
  if (shapeVersion < 4) {
    style.color = shapeVersion >= 3 ? ReadRgba(in) : ReadRgb(in);
    return style;
  }
  // LINESTYLE2
  const unsigned startCap = in.ub(2);
  const unsigned join = in.ub(2);
  const bool hasFill = in.flag();
  style.noHScale = in.flag();
  style.noVScale = in.flag();
  style.pixelHinting = in.flag();
  in.ub(5);  // reserved
  style.noClose = in.flag();
  const unsigned endCap = in.ub(2);
  style.startCap = startCap <= 2 ? static_cast<CapStyle>(startCap) : CapStyle::Round;
  style.endCap = endCap <= 2 ? static_cast<CapStyle>(endCap) : CapStyle::Round;
  style.join = join <= 2 ? static_cast<JoinStyle>(join) : JoinStyle::Round;
  // A miter limit is stored only for miter joins.
  if (style.join == JoinStyle::Miter) style.miterLimit = in.fixed8();
  // With a fill, no colour is stored. A solid fill's colour is copied into `color`, so that field
  // holds the line's colour either way.
  if (hasFill) {
    style.fill = ReadFillStyle(in, shapeVersion);
    if (style.fill->type == FillType::Solid) style.color = style.fill->color;
  } else {
    style.color = ReadRgba(in);
  }
  return style;
}

std::vector<LineStyle> ReadLineStyleArray(BitReader& in, int shapeVersion) {
  size_t count = in.u8();
  // Unlike fill arrays, here 0xFF escapes to 16 bits in every version.
  if (count == 0xFF) count = in.u16();
  // A line style takes at least its 2-byte width plus an RGB (5 bytes in all) or RGBA (6) colour.
  count = plausibleCount(in, count, shapeVersion >= 3 ? 6 : 5);
  std::vector<LineStyle> styles;
  styles.reserve(count);
  for (size_t i = 0; i < count && in.ok(); ++i) styles.push_back(ReadLineStyle(in, shapeVersion));
  return styles;
}

}  // namespace swf
