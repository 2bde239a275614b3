/*
 * Supplies the bit-level writer and the record encoders that the test-film builders share, plus
 * ShapeBuilder, TagWriter and SwfWriter. BitWriter appends fields most significant bit first into
 * a byte vector, and every byte-sized write realigns first, so bit fields and byte fields mix
 * freely. ShapeBuilder collects style arrays and edge records from absolute coordinates, storing
 * deltas. TagWriter frames bodies with short or long headers, counts ShowFrame tags and notes End.
 * SwfWriter adds the file header and can compress everything after its first eight bytes with zlib
 * or raw LZMA.
 */
#include "flash/swf/writer/SwfWriter.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "flash/swf/writer/FilterWriter.h"

namespace swf::writer {

// ---- BitWriter ----

void BitWriter::ub(uint32_t value, unsigned bits) {
  // Widths 0..32 are accepted; a zero width writes nothing and fits only a zero value.
  if (bits > 32) throw std::invalid_argument("a bit field holds at most 32 bits");
  if (bits < 32 && (value >> bits) != 0) throw std::invalid_argument("value does not fit its bit field");
  // Writes from the highest bit down, appending a fresh byte when the previous one is full, so
  // bits fill each byte from 0x80 downward; e.g. ub(5, 3) from an aligned start leaves 0xA0.
  for (unsigned i = bits; i-- > 0;) {
    if (bitCount_ == 0) data_.push_back(0);
    if ((value >> i) & 1u) data_.back() = static_cast<uint8_t>(data_.back() | (0x80u >> bitCount_));
    bitCount_ = (bitCount_ + 1) % 8;
  }
}

void BitWriter::sb(int32_t value, unsigned bits) {
  // A negative value is masked to its low `bits` bits after the range check; e.g. sb(-3, 4) writes
  // 1101.
  if (bits < 32 && bits < signedBits(value)) throw std::invalid_argument("value does not fit its bit field");
  ub(static_cast<uint32_t>(value) & (bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1u)), bits);
}

void BitWriter::fb(double value, unsigned bits) { sb(toFixed16(value), bits); }

// Aligning only resets the bit position: the partly filled last byte keeps its zero low bits, and
// the next bit write starts a new byte.
void BitWriter::align() { bitCount_ = 0; }

// Byte writes realign first, closing off any partly filled byte.
void BitWriter::u8(uint8_t value) {
  align();
  data_.push_back(value);
}

// Low byte first, so 0x1234 writes 34 12.
void BitWriter::u16(uint16_t value) {
  u8(static_cast<uint8_t>(value & 0xFF));
  u8(static_cast<uint8_t>(value >> 8));
}

void BitWriter::u32(uint32_t value) {
  u16(static_cast<uint16_t>(value & 0xFFFF));
  u16(static_cast<uint16_t>(value >> 16));
}

// Converts to 8.8 fixed point, so 1.5 becomes 384 (0x0180); the scaled value must fit an int16,
// roughly -128 to +128.
void BitWriter::fixed8(double value) { s16(static_cast<int16_t>(std::lround(value * 256.0))); }

// Aligns, copies the bytes, then appends a terminating zero.
void BitWriter::string(const std::string& text) {
  align();
  data_.insert(data_.end(), text.begin(), text.end());
  data_.push_back(0);
}

void BitWriter::bytes(std::span<const uint8_t> data) {
  align();
  data_.insert(data_.end(), data.begin(), data.end());
}

// The bit count up to the highest set bit: 0 needs 0 bits and 5 needs 3.
unsigned BitWriter::unsignedBits(uint32_t value) {
  unsigned bits = 0;
  while (value != 0) {
    ++bits;
    value >>= 1;
  }
  return bits;
}

unsigned BitWriter::signedBits(int32_t value) {
  // Zero needs no bits, so an all-zero rectangle or translation gets a 0-bit field.
  if (value == 0) return 0;
  // A sign bit on top of the magnitude's bits (for negatives, of ~value).
  const uint32_t magnitude = value < 0 ? ~static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  // E.g. 5 takes 4 bits (0101), and -4, through ~value = 3, takes 3 bits (100).
  return unsignedBits(magnitude) + 1;
}

// Converts to 16.16 fixed point, rounded to nearest, so 0.5 becomes 32768.
int32_t BitWriter::toFixed16(double value) { return static_cast<int32_t>(std::lround(value * 65536.0)); }

// Aligning here makes any later bit write start a new byte, so the returned bytes stay a prefix of
// what follows.
const std::vector<uint8_t>& BitWriter::data() {
  align();
  return data_;
}

// The buffer is moved out, so the writer should not be read afterwards.
std::vector<uint8_t> BitWriter::take() {
  align();
  return std::move(data_);
}

// ---- Records ----

void WriteRect(BitWriter& out, const swf::Rect& rect) {
  // All four fields share one width, the largest any of them needs; e.g. xMax 11000 needs 15 bits,
  // so the record takes 5 + 60 bits, padded to 9 bytes.
  out.align();
  const unsigned bits = std::max({BitWriter::signedBits(rect.xMin), BitWriter::signedBits(rect.xMax),
                                  BitWriter::signedBits(rect.yMin), BitWriter::signedBits(rect.yMax)});
  // The width has only 5 bits, so a value needing all 32 bits throws here.
  out.ub(bits, 5);
  out.sb(rect.xMin, bits);
  out.sb(rect.xMax, bits);
  out.sb(rect.yMin, bits);
  out.sb(rect.yMax, bits);
  out.align();
}

void WriteMatrix(BitWriter& out, const swf::Matrix& m) {
  out.align();
  // The scale part is left out when a and d are both 1, and rotation when b and c are both 0; each
  // part's width is chosen after conversion to 16.16.
  const bool hasScale = m.a != 1.0 || m.d != 1.0;
  out.flag(hasScale);
  if (hasScale) {
    const int32_t a = BitWriter::toFixed16(m.a);
    const int32_t d = BitWriter::toFixed16(m.d);
    const unsigned bits = std::max(BitWriter::signedBits(a), BitWriter::signedBits(d));
    out.ub(bits, 5);
    out.sb(a, bits);
    out.sb(d, bits);
  }
  const bool hasRotate = m.b != 0.0 || m.c != 0.0;
  out.flag(hasRotate);
  if (hasRotate) {
    const int32_t b = BitWriter::toFixed16(m.b);
    const int32_t c = BitWriter::toFixed16(m.c);
    const unsigned bits = std::max(BitWriter::signedBits(b), BitWriter::signedBits(c));
    out.ub(bits, 5);
    out.sb(b, bits);
    out.sb(c, bits);
  }
  // Translation is always present with its own width; a zero translation is just a 5-bit zero
  // width.
  const unsigned bits = std::max(BitWriter::signedBits(m.tx), BitWriter::signedBits(m.ty));
  out.ub(bits, 5);
  out.sb(m.tx, bits);
  out.sb(m.ty, bits);
  out.align();
}

void WriteColorTransform(BitWriter& out, const swf::ColorTransform& cx, bool withAlpha) {
  out.align();
  // Alpha terms count only when the alpha form is written, so PlaceObject's colour transform
  // ignores them.
  const bool hasMult = cx.redMult != 256 || cx.greenMult != 256 || cx.blueMult != 256 ||
                       (withAlpha && cx.alphaMult != 256);
  const bool hasAdd = cx.redAdd != 0 || cx.greenAdd != 0 || cx.blueAdd != 0 || (withAlpha && cx.alphaAdd != 0);
  // All written terms share one 4-bit width; e.g. a mult of 128 (9 bits) and an add of -10 (5
  // bits) make every field 9 bits.
  std::vector<int32_t> values;
  if (hasMult) {
    values.insert(values.end(), {cx.redMult, cx.greenMult, cx.blueMult});
    if (withAlpha) values.push_back(cx.alphaMult);
  }
  if (hasAdd) {
    values.insert(values.end(), {cx.redAdd, cx.greenAdd, cx.blueAdd});
    if (withAlpha) values.push_back(cx.alphaAdd);
  }
  unsigned bits = 0;
  for (int32_t v : values) bits = std::max(bits, BitWriter::signedBits(v));
  // The add flag comes before the mult flag, though the mult values are written first.
  out.flag(hasAdd);
  out.flag(hasMult);
  out.ub(bits, 4);
  for (int32_t v : values) out.sb(v, bits);
  out.align();
}

void WriteRgb(BitWriter& out, swf::Rgba color) {
  out.u8(color.r);
  out.u8(color.g);
  out.u8(color.b);
}

void WriteRgba(BitWriter& out, swf::Rgba color) {
  WriteRgb(out, color);
  out.u8(color.a);
}

namespace {

// Shapes before version 3 store RGB colours; version 3 and later store RGBA.
void writeColor(BitWriter& out, swf::Rgba color, int shapeVersion) {
  if (shapeVersion >= 3) {
    WriteRgba(out, color);
  } else {
    WriteRgb(out, color);
  }
}

// A count of 255 or more takes 0xFF and a 16-bit count only where allowed; otherwise it is capped
// at 255 in one byte.
void writeCount(BitWriter& out, size_t count, bool extendedAllowed) {
  if (count < 0xFF || !extendedAllowed) {
    out.u8(static_cast<uint8_t>(std::min<size_t>(count, 0xFF)));
  } else {
    out.u8(0xFF);
    out.u16(static_cast<uint16_t>(count));
  }
}

}  // namespace

void WriteFillStyle(BitWriter& out, const swf::FillStyle& style, int shapeVersion) {
  out.u8(static_cast<uint8_t>(style.type));
  if (style.type == swf::FillType::Solid) {
    writeColor(out, style.color, shapeVersion);
  } else if (style.isGradient()) {
    const swf::Gradient& g = style.gradient;
    WriteMatrix(out, g.matrix);
    out.ub(static_cast<uint32_t>(g.spread), 2);
    out.ub(static_cast<uint32_t>(g.interpolation), 2);
    // The stop count has 4 bits, so more than 15 stops throws.
    out.ub(static_cast<uint32_t>(g.records.size()), 4);
    for (const auto& record : g.records) {
      out.u8(record.ratio);
      writeColor(out, record.color, shapeVersion);
    }
    if (style.type == swf::FillType::FocalRadialGradient) out.fixed8(g.focalPoint);
  } else {
    out.u16(style.bitmapId);
    WriteMatrix(out, style.bitmapMatrix);
  }
}

void WriteLineStyle(BitWriter& out, const swf::LineStyle& style, int shapeVersion) {
  out.u16(style.width);
  // Versions 1 to 3 store only width and colour. Version 4 adds caps, join and flags, then either
  // a fill or an RGBA colour.
  if (shapeVersion < 4) {
    writeColor(out, style.color, shapeVersion);
    return;
  }
  out.ub(static_cast<uint32_t>(style.startCap), 2);
  out.ub(static_cast<uint32_t>(style.join), 2);
  out.flag(style.fill.has_value());
  out.flag(style.noHScale);
  out.flag(style.noVScale);
  out.flag(style.pixelHinting);
  out.ub(0, 5);
  out.flag(style.noClose);
  out.ub(static_cast<uint32_t>(style.endCap), 2);
  // A miter limit follows only for miter joins.
  if (style.join == swf::JoinStyle::Miter) out.fixed8(style.miterLimit);
  if (style.fill) {
    WriteFillStyle(out, *style.fill, shapeVersion);
  } else {
    WriteRgba(out, style.color);
  }
}

void WriteFillStyleArray(BitWriter& out, const std::vector<swf::FillStyle>& styles, int shapeVersion) {
  // Fill arrays may use the extended count from version 2 on; line arrays always may.
  writeCount(out, styles.size(), shapeVersion >= 2);
  for (const auto& style : styles) WriteFillStyle(out, style, shapeVersion);
}

void WriteLineStyleArray(BitWriter& out, const std::vector<swf::LineStyle>& styles, int shapeVersion) {
  writeCount(out, styles.size(), true);
  for (const auto& style : styles) WriteLineStyle(out, style, shapeVersion);
}

// ---- Style helpers ----

swf::FillStyle SolidFill(swf::Rgba color) {
  swf::FillStyle style;
  style.type = swf::FillType::Solid;
  style.color = color;
  return style;
}

namespace {
swf::FillStyle gradientFill(swf::FillType type, const swf::Matrix& matrix, std::vector<swf::GradientRecord> records,
                            swf::SpreadMode spread, swf::InterpolationMode interpolation) {
  swf::FillStyle style;
  style.type = type;
  style.gradient.matrix = matrix;
  style.gradient.records = std::move(records);
  style.gradient.spread = spread;
  style.gradient.interpolation = interpolation;
  return style;
}
}  // namespace

swf::FillStyle LinearGradientFill(const swf::Matrix& matrix, std::vector<swf::GradientRecord> records,
                                  swf::SpreadMode spread, swf::InterpolationMode interpolation) {
  return gradientFill(swf::FillType::LinearGradient, matrix, std::move(records), spread, interpolation);
}

swf::FillStyle RadialGradientFill(const swf::Matrix& matrix, std::vector<swf::GradientRecord> records,
                                  swf::SpreadMode spread, swf::InterpolationMode interpolation) {
  return gradientFill(swf::FillType::RadialGradient, matrix, std::move(records), spread, interpolation);
}

swf::FillStyle FocalGradientFill(const swf::Matrix& matrix, std::vector<swf::GradientRecord> records,
                                 double focalPoint, swf::SpreadMode spread, swf::InterpolationMode interpolation) {
  auto style = gradientFill(swf::FillType::FocalRadialGradient, matrix, std::move(records), spread, interpolation);
  style.gradient.focalPoint = focalPoint;
  return style;
}

swf::FillStyle BitmapFill(uint16_t bitmapId, const swf::Matrix& matrix, swf::FillType type) {
  swf::FillStyle style;
  style.type = type;
  style.bitmapId = bitmapId;
  style.bitmapMatrix = matrix;
  return style;
}

swf::LineStyle SolidLine(uint16_t width, swf::Rgba color) {
  swf::LineStyle style;
  style.width = width;
  style.color = color;
  return style;
}

swf::Matrix Translate(int32_t x, int32_t y) {
  swf::Matrix m;
  m.tx = x;
  m.ty = y;
  return m;
}

swf::Matrix Scale(double sx, double sy, int32_t x, int32_t y) {
  swf::Matrix m = Translate(x, y);
  m.a = sx;
  m.d = sy;
  return m;
}

// ---- ShapeBuilder ----

uint32_t ShapeBuilder::addFill(const swf::FillStyle& style) {
  fills_.push_back(style);
  return static_cast<uint32_t>(fills_.size());
}

uint32_t ShapeBuilder::addLine(const swf::LineStyle& style) {
  lines_.push_back(style);
  return static_cast<uint32_t>(lines_.size());
}

swf::StyleChangeRecord& ShapeBuilder::styleChange() {
  // Index fields are written before a record's new style arrays, in the old
  // widths, so changes that follow new styles go into a record of their own.
  const auto* last = records_.empty() ? nullptr : std::get_if<swf::StyleChangeRecord>(&records_.back());
  // The last record is reused when it is a style change without new arrays; otherwise a new one is
  // started.
  if (!last || last->newStyles) {
    records_.emplace_back(swf::StyleChangeRecord{});
  }
  return std::get<swf::StyleChangeRecord>(records_.back());
}

ShapeBuilder& ShapeBuilder::fill0(uint32_t index) {
  // Setting a field the open record already holds starts a new record, so two fill0 calls in a row
  // give two records instead of overwriting.
  if (styleChange().fillStyle0) records_.emplace_back(swf::StyleChangeRecord{});
  styleChange().fillStyle0 = index;
  return *this;
}

ShapeBuilder& ShapeBuilder::fill1(uint32_t index) {
  if (styleChange().fillStyle1) records_.emplace_back(swf::StyleChangeRecord{});
  styleChange().fillStyle1 = index;
  return *this;
}

ShapeBuilder& ShapeBuilder::line(uint32_t index) {
  if (styleChange().lineStyle) records_.emplace_back(swf::StyleChangeRecord{});
  styleChange().lineStyle = index;
  return *this;
}

ShapeBuilder& ShapeBuilder::newStyles(std::vector<swf::FillStyle> fills, std::vector<swf::LineStyle> lines) {
  // New arrays come with their own record, before any index that uses them.
  auto& change = std::get<swf::StyleChangeRecord>(records_.emplace_back(swf::StyleChangeRecord{}));
  // The arrays are held by shared_ptr, so copies of this record share them.
  change.newStyles = std::make_shared<swf::NewStyles>(swf::NewStyles{std::move(fills), std::move(lines)});
  return *this;
}

ShapeBuilder& ShapeBuilder::moveTo(int32_t x, int32_t y) {
  if (styleChange().moveTo) records_.emplace_back(swf::StyleChangeRecord{});
  // The pen position is tracked so that later edges can be stored as deltas.
  styleChange().moveTo = std::make_pair(x, y);
  x_ = x;
  y_ = y;
  include(x, y);
  return *this;
}

ShapeBuilder& ShapeBuilder::lineTo(int32_t x, int32_t y) {
  // Stored as a delta from the pen; e.g. moveTo(100, 0) then lineTo(300, 50) records (200, 50).
  records_.emplace_back(swf::StraightEdgeRecord{x - x_, y - y_});
  x_ = x;
  y_ = y;
  include(x, y);
  return *this;
}

ShapeBuilder& ShapeBuilder::curveTo(int32_t controlX, int32_t controlY, int32_t anchorX, int32_t anchorY) {
  // The anchor delta counts from the control point, not from the pen; e.g. pen (0,0), control
  // (100,0), anchor (100,100) records (100, 0, 0, 100).
  records_.emplace_back(swf::CurvedEdgeRecord{controlX - x_, controlY - y_, anchorX - controlX, anchorY - controlY});
  x_ = anchorX;
  y_ = anchorY;
  // Control points count toward the drawn bounds, so a curve's box can be larger than the path
  // itself.
  include(controlX, controlY);
  include(anchorX, anchorY);
  return *this;
}

ShapeBuilder& ShapeBuilder::rectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
  // Four horizontal or vertical edges from (x, y) around the corners and back to the start.
  return moveTo(x, y).lineTo(x + width, y).lineTo(x + width, y + height).lineTo(x, y + height).lineTo(x, y);
}

ShapeBuilder& ShapeBuilder::record(const swf::ShapeRecord& record) {
  // The record is appended as given and moves neither the tracked pen nor the drawn bounds, so
  // later lineTo deltas ignore it.
  records_.push_back(record);
  return *this;
}

ShapeBuilder& ShapeBuilder::bounds(const swf::Rect& rect) {
  bounds_ = rect;
  return *this;
}

ShapeBuilder& ShapeBuilder::edgeBounds(const swf::Rect& rect) {
  edgeBounds_ = rect;
  return *this;
}

ShapeBuilder& ShapeBuilder::windingRule(bool nonZero) {
  windingRule_ = nonZero;
  return *this;
}

ShapeBuilder& ShapeBuilder::strokeHints(bool nonScaling, bool scaling) {
  nonScalingStrokes_ = nonScaling;
  scalingStrokes_ = scaling;
  return *this;
}

void ShapeBuilder::include(int32_t x, int32_t y) {
  // The first point starts the drawn box at zero size; later points widen it.
  if (!drawn_) {
    drawn_ = swf::Rect{x, x, y, y};
    return;
  }
  drawn_->xMin = std::min(drawn_->xMin, x);
  drawn_->xMax = std::max(drawn_->xMax, x);
  drawn_->yMin = std::min(drawn_->yMin, y);
  drawn_->yMax = std::max(drawn_->yMax, y);
}

// An explicit bounds() wins over the drawn box; a shape with neither gets a default Rect.
swf::Rect ShapeBuilder::shapeBounds() const { return bounds_ ? *bounds_ : drawn_.value_or(swf::Rect{}); }

namespace {

// Index fields are as wide as the count needs: 1 style needs 1 bit and 3 styles need 2.
unsigned indexBits(size_t count) { return BitWriter::unsignedBits(static_cast<uint32_t>(count)); }

unsigned edgeBits(std::initializer_list<int32_t> values) {
  // Edge widths are at least 2 bits, because they are stored minus 2 in 4 bits, which also caps
  // them at 17; e.g. a delta of 1000 needs 11 bits.
  unsigned bits = 2;
  for (int32_t v : values) bits = std::max(bits, BitWriter::signedBits(v));
  if (bits > 17) throw std::invalid_argument("an edge longer than a shape record can hold");
  return bits;
}

}  // namespace

void WriteShapeRecords(BitWriter& out, const std::vector<swf::ShapeRecord>& records, size_t fillCount,
                       size_t lineCount, int version) {
  // The starting widths come from the shape's own arrays; a record with new styles switches them
  // for every later record.
  unsigned fillBits = indexBits(fillCount);
  unsigned lineBits = indexBits(lineCount);
  out.ub(fillBits, 4);
  out.ub(lineBits, 4);
  for (const auto& record : records) {
    std::visit(
        [&](const auto& r) {
          using T = std::decay_t<decltype(r)>;
          if constexpr (std::is_same_v<T, swf::StyleChangeRecord>) {
            // Type bit 0 marks a style change. A style change with all five flags clear would be
            // the same six zero bits as the end marker.
            out.flag(false);
            out.flag(r.newStyles != nullptr);
            out.flag(r.lineStyle.has_value());
            out.flag(r.fillStyle1.has_value());
            out.flag(r.fillStyle0.has_value());
            out.flag(r.moveTo.has_value());
            if (r.moveTo) {
              // The move's two coordinates share a 5-bit width field.
              const unsigned bits = std::max(BitWriter::signedBits(r.moveTo->first),
                                             BitWriter::signedBits(r.moveTo->second));
              out.ub(bits, 5);
              out.sb(r.moveTo->first, bits);
              out.sb(r.moveTo->second, bits);
            }
            // Index fields are as wide as the arrays in force need.
            if (r.fillStyle0) out.ub(*r.fillStyle0, fillBits);
            if (r.fillStyle1) out.ub(*r.fillStyle1, fillBits);
            if (r.lineStyle) out.ub(*r.lineStyle, lineBits);
            if (r.newStyles) {
              const auto& fills = r.newStyles->fills;
              const auto& lines = r.newStyles->lines;
              WriteFillStyleArray(out, fills, version);
              WriteLineStyleArray(out, lines, version);
              // Widths switch only after the new arrays are written, so this record's own indices
              // used the old widths; this is why ShapeBuilder gives new styles a record of their
              // own.
              fillBits = indexBits(fills.size());
              lineBits = indexBits(lines.size());
              out.ub(fillBits, 4);
              out.ub(lineBits, 4);
            }
          } else if constexpr (std::is_same_v<T, swf::StraightEdgeRecord>) {
            const unsigned bits = edgeBits({r.dx, r.dy});
            out.flag(true);
            out.flag(true);
            // The width is stored minus 2, so 11-bit deltas store 9.
            out.ub(bits - 2, 4);
            // An edge with both deltas non-zero writes both. An axis-aligned edge writes one delta
            // after a vertical flag; e.g. (0, -500) sets the flag and writes -500.
            const bool general = r.dx != 0 && r.dy != 0;
            out.flag(general);
            if (general) {
              out.sb(r.dx, bits);
              out.sb(r.dy, bits);
            } else {
              const bool vertical = r.dx == 0;
              out.flag(vertical);
              out.sb(vertical ? r.dy : r.dx, bits);
            }
          } else {
            const unsigned bits = edgeBits({r.controlDx, r.controlDy, r.anchorDx, r.anchorDy});
            out.flag(true);
            out.flag(false);
            out.ub(bits - 2, 4);
            out.sb(r.controlDx, bits);
            out.sb(r.controlDy, bits);
            out.sb(r.anchorDx, bits);
            out.sb(r.anchorDy, bits);
          }
        },
        record);
  }
  // Six zero bits: a style-change type bit with every flag clear, which ends the records.
  out.ub(0, 6);  // end of shape
}

std::vector<uint8_t> ShapeBuilder::body(uint16_t characterId) const {
  BitWriter out;
  out.u16(characterId);
  WriteRect(out, shapeBounds());
  if (version_ >= 4) {
    // Without explicit edge bounds, version 4 repeats the shape bounds.
    WriteRect(out, edgeBounds_.value_or(shapeBounds()));
    // Five zero bits, then the winding rule, non-scaling and scaling stroke flags.
    out.ub(0, 5);
    out.flag(windingRule_);
    out.flag(nonScalingStrokes_);
    out.flag(scalingStrokes_);
  }
  WriteFillStyleArray(out, fills_, version_);
  WriteLineStyleArray(out, lines_, version_);
  // The edge records start with index widths taken from this shape's own style arrays.
  WriteShapeRecords(out, records_, fills_.size(), lines_.size(), version_);
  return out.take();
}

// ---- TagWriter ----

TagWriter& TagWriter::tag(uint16_t code, std::span<const uint8_t> body, bool longHeader,
                          std::optional<uint32_t> declaredLength) {
  BitWriter out;
  const uint32_t length = declaredLength.value_or(static_cast<uint32_t>(body.size()));
  // A declared length replaces the real one in the header only, and the whole body is still
  // appended. Lengths of 63 and above need the long form, since 0x3F in the short header means a
  // 32-bit length follows.
  if (longHeader || length >= 0x3F) {
    out.u16(static_cast<uint16_t>((code << 6) | 0x3F));
    out.u32(length);
  } else {
    // The code goes in the top 10 bits and the length in the low 6; e.g. ShowFrame (code 1) with
    // no body writes 40 00.
    out.u16(static_cast<uint16_t>((code << 6) | length));
  }
  out.bytes(body);
  const auto& bytes = out.data();
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  // Code 1 counts a frame and code 0 marks the list as ended; defineSprite and SwfWriter use both
  // to fill in the frame count and the End tag.
  if (code == 1) ++showFrames_;
  if (code == 0) ended_ = true;
  return *this;
}

TagWriter& TagWriter::rawBytes(std::span<const uint8_t> bytes) {
  // Raw bytes skip tag framing, so they change neither the frame count nor the ended state.
  data_.insert(data_.end(), bytes.begin(), bytes.end());
  return *this;
}

TagWriter& TagWriter::showFrame() { return tag(1, {}); }
TagWriter& TagWriter::end() { return tag(0, {}); }

TagWriter& TagWriter::setBackgroundColor(swf::Rgba color) {
  BitWriter out;
  WriteRgb(out, color);
  return tag(9, out.data());
}

TagWriter& TagWriter::frameLabel(const std::string& label, bool anchor) {
  BitWriter out;
  out.string(label);
  if (anchor) out.u8(1);
  return tag(43, out.data());
}

TagWriter& TagWriter::fileAttributes(bool actionScript3, bool useNetwork) {
  BitWriter out;
  out.u8(static_cast<uint8_t>((actionScript3 ? 0x08 : 0) | (useNetwork ? 0x01 : 0)));
  out.u8(0);
  out.u8(0);
  out.u8(0);
  return tag(69, out.data());
}

TagWriter& TagWriter::defineShape(uint16_t characterId, const ShapeBuilder& shape) {
  static constexpr uint16_t kCodes[] = {2, 22, 32, 83};
  // Versions outside 1..4 are clamped only to pick the tag code; the body still uses the shape's
  // own version.
  const int version = std::clamp(shape.version(), 1, 4);
  return tag(kCodes[version - 1], shape.body(characterId));
}

TagWriter& TagWriter::defineSprite(uint16_t characterId, const TagWriter& sprite, std::optional<uint16_t> frameCount) {
  BitWriter out;
  out.u16(characterId);
  // Without an explicit count, the sprite's ShowFrame tags give its frame count.
  out.u16(frameCount.value_or(static_cast<uint16_t>(sprite.frames())));
  out.bytes(sprite.data());
  // An End tag is added only when the sprite did not write one.
  if (!sprite.ended()) out.u16(0);  // End
  return tag(39, out.data());
}

TagWriter& TagWriter::placeObject(uint16_t characterId, uint16_t depth, const swf::Matrix& matrix,
                                  std::optional<swf::ColorTransform> cx) {
  BitWriter out;
  out.u16(characterId);
  out.u16(depth);
  WriteMatrix(out, matrix);
  // PlaceObject's colour transform is the RGB-only form.
  if (cx) WriteColorTransform(out, *cx, false);
  return tag(4, out.data());
}

namespace {

void writePlaceFields(BitWriter& out, const swf::PlaceObjectTag& t, int version, std::span<const uint8_t> filters) {
  // Each present optional field sets its flag, and after the depth the fields are written in the
  // order of these bits, from low to high.
  uint8_t flags = 0;
  if (t.hasClipActions) flags |= 0x80;
  if (t.clipDepth) flags |= 0x40;
  if (t.name) flags |= 0x20;
  if (t.ratio) flags |= 0x10;
  if (t.colorTransform) flags |= 0x08;
  if (t.matrix) flags |= 0x04;
  if (t.characterId) flags |= 0x02;
  if (t.move) flags |= 0x01;
  out.u8(flags);
  if (version >= 3) {
    uint8_t flags3 = 0;
    if (!filters.empty()) flags3 |= 0x01;
    if (t.blendMode) flags3 |= 0x02;
    if (t.cacheAsBitmap) flags3 |= 0x04;
    if (t.className) flags3 |= 0x08;
    // 0x40 marks an opaque background; bits 0x10, 0x20 and 0x80 stay clear.
    if (t.opaqueBackground) flags3 |= 0x40;
    out.u8(flags3);
  }
  out.u16(t.depth);
  // The class name comes right after the depth, before the character id.
  if (version >= 3 && t.className) out.string(*t.className);
  if (t.characterId) out.u16(*t.characterId);
  if (t.matrix) WriteMatrix(out, *t.matrix);
  if (t.colorTransform) WriteColorTransform(out, *t.colorTransform, true);
  if (t.ratio) out.u16(*t.ratio);
  if (t.name) out.string(*t.name);
  if (t.clipDepth) out.u16(*t.clipDepth);
  if (version >= 3) {
    if (!filters.empty()) out.bytes(filters);
    if (t.blendMode) out.u8(*t.blendMode);
    // The presence of cacheAsBitmap sets the flag, and its value is written as a byte, 0 or 1.
    if (t.cacheAsBitmap) out.u8(*t.cacheAsBitmap ? 1 : 0);
    if (t.opaqueBackground) WriteRgba(out, *t.opaqueBackground);
  }
}

}  // namespace

TagWriter& TagWriter::placeObject2(const swf::PlaceObjectTag& t) {
  BitWriter out;
  writePlaceFields(out, t, 2, {});
  return tag(26, out.data());
}

TagWriter& TagWriter::placeObject3(const swf::PlaceObjectTag& t, std::span<const uint8_t> filterBytes) {
  BitWriter out;
  // Filter bytes from the caller win; otherwise the tag's own filters are encoded when hasFilters
  // is set. An empty span means no filter flag and no list.
  const std::vector<uint8_t> ownFilters = t.hasFilters && filterBytes.empty() ? FilterListBytes(t.filters)
                                                                             : std::vector<uint8_t>{};
  writePlaceFields(out, t, 3, filterBytes.empty() ? std::span<const uint8_t>(ownFilters) : filterBytes);
  return tag(70, out.data());
}

TagWriter& TagWriter::place(uint16_t characterId, uint16_t depth, const swf::Matrix& matrix) {
  swf::PlaceObjectTag t;
  t.depth = depth;
  t.characterId = characterId;
  t.matrix = matrix;
  return placeObject2(t);
}

TagWriter& TagWriter::move(uint16_t depth, const swf::Matrix& matrix) {
  swf::PlaceObjectTag t;
  t.depth = depth;
  t.move = true;
  // A move carries flag 0x01 and no character id.
  t.matrix = matrix;
  return placeObject2(t);
}

TagWriter& TagWriter::removeObject(uint16_t characterId, uint16_t depth) {
  BitWriter out;
  out.u16(characterId);
  out.u16(depth);
  return tag(5, out.data());
}

TagWriter& TagWriter::defineScalingGrid(uint16_t characterId, const swf::Rect& grid) {
  BitWriter out;
  out.u16(characterId);
  WriteRect(out, grid);
  return tag(78, out.data());
}

TagWriter& TagWriter::removeObject2(uint16_t depth) {
  BitWriter out;
  out.u16(depth);
  return tag(28, out.data());
}

// ---- SwfWriter ----

SwfWriter& SwfWriter::frameRate(double framesPerSecond) {
  // The rate is 8.8 fixed point: 24 fps becomes 6144 and 29.97 becomes 7672.
  frameRate_ = static_cast<uint16_t>(std::lround(framesPerSecond * 256.0));
  return *this;
}

std::vector<uint8_t> SwfWriter::uncompressedBytes() const {
  BitWriter body;
  WriteRect(body, frameSize_);
  body.u16(frameRate_);
  // The frame count defaults to the number of ShowFrame tags written.
  body.u16(frameCount_.value_or(static_cast<uint16_t>(frames())));
  body.bytes(data());
  // An End tag is appended unless one was written or omitEnd_ is set.
  if (!ended() && !omitEnd_) body.u16(0);
  const auto& tags = body.data();

  BitWriter film;
  const std::string sig = signature_.value_or("FWS");
  // The signature is padded with spaces or cut to three bytes.
  for (size_t i = 0; i < 3; ++i) film.u8(static_cast<uint8_t>(i < sig.size() ? sig[i] : ' '));
  film.u8(version_);
  // The length counts the 8-byte header plus the uncompressed tags, and bytes() keeps it even when
  // compressing.
  film.u32(fileLength_.value_or(static_cast<uint32_t>(8 + tags.size())));
  film.bytes(tags);
  return film.take();
}

std::vector<uint8_t> SwfWriter::bytes() const {
  std::vector<uint8_t> plain = uncompressedBytes();
  if (compression_ == FilmCompression::None) return plain;
  // Only the bytes after the 8-byte header are compressed.
  const std::span<const uint8_t> body(plain.data() + 8, plain.size() - 8);
  BitWriter film;
  const char defaultLetter = compression_ == FilmCompression::Zlib ? 'C' : 'Z';
  const std::string sig = signature_.value_or(std::string(1, defaultLetter) + "WS");
  for (size_t i = 0; i < 3; ++i) film.u8(static_cast<uint8_t>(i < sig.size() ? sig[i] : ' '));
  // The version and the uncompressed length are copied unchanged from the plain header.
  film.bytes(std::span<const uint8_t>(plain.data() + 3, 5));  // version and file length
  if (compression_ == FilmCompression::Zlib) {
    film.bytes(ZlibCompress(body));
  } else {
    uint8_t properties[5];
    const auto packed = LzmaCompress(body, properties);
    // The LZMA form writes the packed length and the 5 property bytes before the raw stream.
    film.u32(static_cast<uint32_t>(packed.size()));
    film.bytes(properties);
    film.bytes(packed);
  }
  return film.take();
}

std::string SwfWriter::text() const {
  const auto data = bytes();
  return std::string(data.begin(), data.end());
}

std::vector<uint8_t> ExportAssetsBody(const std::vector<std::pair<uint16_t, std::string>>& names) {
  BitWriter body;
  // The count is 16 bits; each entry is an id and a zero-terminated name.
  body.u16(static_cast<uint16_t>(names.size()));
  for (const auto& [id, name] : names) {
    body.u16(id);
    body.string(name);
  }
  return body.take();
}

std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data) {
  // compressBound sizes a buffer that compress2 at level 6 cannot overflow, and the result is
  // trimmed to the real size.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 6) != Z_OK) {
    throw std::runtime_error("zlib compression failed");
  }
  out.resize(size);
  return out;
}

std::vector<uint8_t> LzmaCompress(std::span<const uint8_t> data, uint8_t (&properties)[5]) {
  lzma_options_lzma options;
  if (lzma_lzma_preset(&options, 6)) throw std::runtime_error("no LZMA preset");
  // Preset 6 with a 1 MiB dictionary, encoded as a raw LZMA1 stream whose properties are written
  // separately.
  options.dict_size = 1u << 20;
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
  uint32_t propertiesSize = 0;
  // The properties must encode to exactly 5 bytes, the size of the caller's array.
  if (lzma_properties_size(&propertiesSize, &filters[0]) != LZMA_OK || propertiesSize != 5 ||
      lzma_properties_encode(&filters[0], properties) != LZMA_OK) {
    throw std::runtime_error("LZMA properties could not be encoded");
  }
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_raw_encoder(&stream, filters) != LZMA_OK) throw std::runtime_error("no LZMA encoder");
  // The first guess is 1.5 times the input plus 1024 bytes; the loop below doubles the buffer
  // whenever it fills before the stream ends.
  std::vector<uint8_t> out(data.size() + data.size() / 2 + 1024);
  stream.next_in = data.data();
  stream.avail_in = data.size();
  stream.next_out = out.data();
  stream.avail_out = out.size();
  lzma_ret status = LZMA_OK;
  while (status == LZMA_OK) {
    status = lzma_code(&stream, LZMA_FINISH);
    // When the buffer is full, encoding resumes in the new upper half at the bytes already
    // produced.
    if (status == LZMA_OK && stream.avail_out == 0) {
      const size_t used = out.size();
      out.resize(used * 2);
      stream.next_out = out.data() + used;
      stream.avail_out = out.size() - used;
    }
  }
  const size_t produced = out.size() - stream.avail_out;
  lzma_end(&stream);
  // Any status other than stream end stops the loop, and the encoder is freed before the throw.
  if (status != LZMA_STREAM_END) throw std::runtime_error("LZMA compression failed");
  out.resize(produced);
  return out;
}

}  // namespace swf::writer
