// Records: bit fields, rectangles, matrices, colour transforms, styles and
// shape records, from literal bytes and written-then-read tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flash/swf/BitReader.h"
#include "flash/swf/RecordReader.h"
#include "flash/swf/ShapeReader.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using swf::writer::BitWriter;

// ---- The bit reader ----

TEST(SwfBitReader, ReadsLittleEndianBytesAndBitFields) {
  const std::vector<uint8_t> bytes = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0b1011'0011, 0b1000'0000, 'h', 'i', 0};
  swf::BitReader in(bytes);
  EXPECT_EQ(in.u16(), 0x1234);
  EXPECT_EQ(in.u32(), 0x12345678u);
  EXPECT_EQ(in.ub(3), 0b101u);
  EXPECT_EQ(in.sb(3), -4);  // 100
  EXPECT_EQ(in.ub(3), 0b111u);
  // The string is expected to begin at the next whole byte, so the unused low bits of 0b1000'0000
  // are skipped before 'h', and the zero byte ends the text without being part of it.
  EXPECT_EQ(in.string(), "hi");
  EXPECT_TRUE(in.ok());
  EXPECT_TRUE(in.atEnd());
}

// One reader call per case. Each result is widened to uint64_t, and bytes and string report their
// length instead, so a single test body can check every kind of read against zero.
struct PastEndCase {
  const char* name;
  std::function<uint64_t(swf::BitReader&)> read;
};

class SwfBitReaderPastEnd : public ::testing::TestWithParam<PastEndCase> {};

TEST_P(SwfBitReaderPastEnd, ReturnsZeroAndRemembersTheError) {
  const std::vector<uint8_t> bytes = {0xFF};
  swf::BitReader in(bytes);
  // This leaves four bits of the single byte. Each case then asks for more than that (a whole
  // byte, 12 or 31 bits, five bytes, or a string with no terminator), so each read must fail.
  in.ub(4);
  EXPECT_EQ(GetParam().read(in), 0u);
  EXPECT_FALSE(in.ok());
  // A failed read is expected to move the reader to the end rather than leave it part way through
  // the byte.
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(in.u8(), 0u);  // and stays at the end
  EXPECT_FALSE(in.ok());
}

// A negative result from sb would become a large uint64_t after the cast and still fail the zero
// check.
const PastEndCase kPastEnd[] = {
    {"u8", [](swf::BitReader& in) { return in.u8(); }},
    {"u16", [](swf::BitReader& in) { return in.u16(); }},
    {"u32", [](swf::BitReader& in) { return in.u32(); }},
    {"ub12", [](swf::BitReader& in) { return in.ub(12); }},
    {"sb31", [](swf::BitReader& in) { return static_cast<uint64_t>(in.sb(31)); }},
    {"bytes", [](swf::BitReader& in) { return in.bytes(5).size(); }},
    {"string", [](swf::BitReader& in) { return in.string().size(); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfBitReaderPastEnd, ::testing::ValuesIn(kPastEnd),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// All eight bytes are there, so the failure comes from the width alone: 33 bits is one more than
// the 32-bit result can hold.
TEST(SwfBitReader, RefusesFieldsWiderThan32Bits) {
  const std::vector<uint8_t> bytes(8, 0xFF);
  swf::BitReader in(bytes);
  EXPECT_EQ(in.ub(33), 0u);
  EXPECT_FALSE(in.ok());
}

// One signed read: bits is the field width, and expected is the value after the field's top bit is
// extended as the sign.
struct SignedCase {
  const char* name;
  std::vector<uint8_t> bytes;
  unsigned bits;
  int32_t expected;
};

class SwfBitReaderSigned : public ::testing::TestWithParam<SignedCase> {};

TEST_P(SwfBitReaderSigned, ExtendsTheSign) {
  swf::BitReader in(GetParam().bytes);
  EXPECT_EQ(in.sb(GetParam().bits), GetParam().expected);
  EXPECT_TRUE(in.ok());
}

// A field of width n is read as two's complement: 101 in three bits is 5 - 8 = -3, and a lone set
// bit is -1. A zero-width field reads nothing and gives 0 even over 0xFF. The two 32-bit cases
// check the widest field at both ends without overflow.
const SignedCase kSigned[] = {
    {"zero_bits", {0xFF}, 0, 0},
    {"one_bit_set", {0x80}, 1, -1},
    {"positive", {0b0110'0000}, 3, 3},
    {"negative", {0b1010'0000}, 3, -3},
    {"min16", {0x80, 0x00}, 16, -32768},
    {"max32", {0x7F, 0xFF, 0xFF, 0xFF}, 32, 0x7FFFFFFF},
    {"min32", {0x80, 0x00, 0x00, 0x00}, 32, INT32_MIN},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfBitReaderSigned, ::testing::ValuesIn(kSigned),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- Records from literal bytes ----

TEST(SwfRecords, ReadsAMatrixFromLiteralBytes) {
  // Scale (1.5, -0.5) in 18 bits, no rotation, translate (20, -20) in 7 bits.
  BitWriter out;
  // BitWriter::ub takes the value first and the width second, the reverse of BitReader::ub(bits).
  // The first bit flags scale terms, and the next five bits give their width, 18.
  out.ub(1, 1);
  out.ub(18, 5);
  // Scale is 16.16 fixed point: 1.5 * 65536 = 98304 = 0x18000, which needs 17 bits plus a sign
  // bit, hence the width of 18.
  out.ub(0x18000, 18);   // 1.5 * 65536
  // -0.5 * 65536 = -32768, and 2^18 - 32768 = 0x38000 is its 18-bit two's complement form.
  out.ub(0x38000, 18);   // -0.5 * 65536 in 18 bits
  out.ub(0, 1);
  // A zero rotate flag means no skew terms follow, so b and c stay 0; the 5-bit translate width of
  // 7 comes next.
  out.ub(7, 5);
  out.ub(20, 7);
  // 128 - 20 = 108 = 0x6C, the 7-bit form of -20. Translations are whole units, so tx and ty
  // compare as integers.
  out.ub(0x6C, 7);  // -20
  swf::BitReader in(out.data());
  const swf::Matrix m = swf::ReadMatrix(in);
  EXPECT_TRUE(in.ok());
  EXPECT_DOUBLE_EQ(m.a, 1.5);
  EXPECT_DOUBLE_EQ(m.d, -0.5);
  EXPECT_EQ(m.b, 0.0);
  EXPECT_EQ(m.c, 0.0);
  EXPECT_EQ(m.tx, 20);
  EXPECT_EQ(m.ty, -20);
}

TEST(SwfRecords, ReadsAColourTransformWithAlphaFromLiteralBytes) {
  // Adds and multipliers, 9 bits each: mult (256, 128, 0, 255), add (-10, 0, 20, 255).
  BitWriter out;
  // Both term flags are set, then a 4-bit width of 10, so every term below is a 10-bit signed
  // value in the range -512 to 511.
  out.ub(1, 1);
  out.ub(1, 1);
  out.ub(10, 4);
  // Multipliers are written before adds, each in red, green, blue, alpha order, matching the field
  // order of the ColorTransform compared below.
  for (int32_t v : {256, 128, 0, 255, -10, 0, 20, 255}) out.sb(v, 10);
  swf::BitReader in(out.data());
  const auto cx = swf::ReadColorTransformWithAlpha(in);
  EXPECT_TRUE(in.ok());
  EXPECT_EQ(cx, (swf::ColorTransform{256, 128, 0, 255, -10, 0, 20, 255}));
  // Each channel works out as value * mult / 256 + add, then clamped. Red: 100*256/256 - 10 = 90.
  // Green: 100*128/256 = 50. Blue: 0 + 20 = 20. Alpha: 200*255/256 is about 199, plus 255 is 454,
  // clamped to 255.
  EXPECT_EQ(cx.apply({100, 100, 100, 200}), (swf::Rgba{90, 50, 20, 255}));
}

// ---- Records written and read back ----

template <typename T>
struct RoundTripCase {
  const char* name;
  T value;
  // The shape version passed to the style writers and readers; record types that do not depend on
  // it use 0.
  int version;
};

using MatrixCase = RoundTripCase<swf::Matrix>;
class SwfMatrixRoundTrip : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(SwfMatrixRoundTrip, ReadsWhatWasWritten) {
  BitWriter out;
  swf::writer::WriteMatrix(out, GetParam().value);
  // Matrices are bit-packed, so a byte after them checks that the writer pads and the reader skips
  // the same partial byte; otherwise 0xAB would be read shifted.
  out.u8(0xAB);  // the next field starts on a whole byte
  swf::BitReader in(out.data());
  EXPECT_EQ(swf::ReadMatrix(in), GetParam().value);
  EXPECT_EQ(in.u8(), 0xAB);
  EXPECT_TRUE(in.ok());
}

// Every entry is a multiple of 1/65536 and every translation is whole, so the 16.16 round trip can
// be compared for exact equality.
const MatrixCase kMatrices[] = {
    {"identity", swf::Matrix{}, 0},
    {"translate", swf::writer::Translate(-1234, 56789), 0},
    {"scale", swf::writer::Scale(0.25, 3.0), 0},
    {"rotate", swf::Matrix{0.0, 1.0, -1.0, 0.0, 10, 10}, 0},
    {"skew_and_scale", swf::Matrix{1.5, 0.125, -0.5, -2.0, -20, 0}, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfMatrixRoundTrip, ::testing::ValuesIn(kMatrices),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

using RectCase = RoundTripCase<swf::Rect>;
class SwfRectRoundTrip : public ::testing::TestWithParam<RectCase> {};

TEST_P(SwfRectRoundTrip, ReadsWhatWasWritten) {
  BitWriter out;
  swf::writer::WriteRect(out, GetParam().value);
  swf::BitReader in(out.data());
  EXPECT_EQ(swf::ReadRect(in), GetParam().value);
  EXPECT_TRUE(in.ok());
  // The reader must also consume the rectangle's padding bits, so that no partial byte is left
  // over.
  EXPECT_TRUE(in.atEnd());
}

// The wide case needs 31 signed bits to hold 2^29, the most a 5-bit width field can state; empty
// is the default Rect.
const RectCase kRects[] = {
    {"empty", swf::Rect{}, 0},
    {"stage", swf::Rect{0, 11000, 0, 8000}, 0},
    {"negative", swf::Rect{-500, -20, -300000, 1}, 0},
    {"wide", swf::Rect{-(1 << 29), (1 << 29), 0, 0}, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfRectRoundTrip, ::testing::ValuesIn(kRects),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct CxformCase {
  const char* name;
  swf::ColorTransform value;
  bool withAlpha;
};

class SwfColorTransformRoundTrip : public ::testing::TestWithParam<CxformCase> {};

TEST_P(SwfColorTransformRoundTrip, ReadsWhatWasWritten) {
  BitWriter out;
  swf::writer::WriteColorTransform(out, GetParam().value, GetParam().withAlpha);
  swf::BitReader in(out.data());
  // The flag picks both the form the writer uses and the reader, since the two forms differ in
  // whether alpha terms are present.
  const auto read = GetParam().withAlpha ? swf::ReadColorTransformWithAlpha(in) : swf::ReadColorTransform(in);
  EXPECT_EQ(read, GetParam().value);
  EXPECT_TRUE(in.ok());
}

// Cases without alpha keep the alpha terms at 256 and 0, the values the RGB-only reader must yield
// for equality. The 512 in the last case needs 11 signed bits.
const CxformCase kCxforms[] = {
    {"identity", swf::ColorTransform{}, true},
    {"mult_only", swf::ColorTransform{128, 64, 32, 256, 0, 0, 0, 0}, false},
    {"add_only", swf::ColorTransform{256, 256, 256, 256, -255, 255, 0, 0}, false},
    {"alpha", swf::ColorTransform{256, 256, 256, 128, 0, 0, 0, -64}, true},
    {"both", swf::ColorTransform{-256, 512, 0, 100, 10, 20, 30, 40}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfColorTransformRoundTrip, ::testing::ValuesIn(kCxforms),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Two gradient stops at ratios 0 and 255. The second has alpha 128, so these stops are used only
// with versions 3 and 4, where colours carry alpha.
std::vector<swf::GradientRecord> twoStops() { return {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 128}}}; }

using FillCase = RoundTripCase<swf::FillStyle>;
class SwfFillStyleRoundTrip : public ::testing::TestWithParam<FillCase> {};

TEST_P(SwfFillStyleRoundTrip, ReadsWhatWasWritten) {
  BitWriter out;
  // The same version must reach both writer and reader, because it decides, among other things,
  // whether colours carry alpha.
  swf::writer::WriteFillStyle(out, GetParam().value, GetParam().version);
  swf::BitReader in(out.data());
  EXPECT_EQ(swf::ReadFillStyle(in, GetParam().version), GetParam().value);
  EXPECT_TRUE(in.ok());
  EXPECT_TRUE(in.atEnd());
}

// Versions 1 and 2 get only opaque colours, so equality holds after an RGB round trip. Fifteen
// stops is the most a 4-bit count holds, -0.75 is exact in 8.8 fixed point, and 0xFFFF is the
// largest 16-bit bitmap id.
const FillCase kFills[] = {
    {"solid_rgb", swf::writer::SolidFill({1, 2, 3, 255}), 1},
    {"solid_rgba", swf::writer::SolidFill({1, 2, 3, 4}), 3},
    {"linear_rgb", swf::writer::LinearGradientFill(swf::writer::Scale(0.125, 0.0625), {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 255}}}), 2},
    {"linear_reflect_linear_rgb",
     swf::writer::LinearGradientFill(swf::writer::Translate(100, 0), twoStops(), swf::SpreadMode::Reflect,
                                     swf::InterpolationMode::Linear),
     4},
    {"radial_repeat", swf::writer::RadialGradientFill(swf::Matrix{}, twoStops(), swf::SpreadMode::Repeat), 3},
    {"focal", swf::writer::FocalGradientFill(swf::writer::Scale(0.5, 0.5), twoStops(), -0.75), 4},
    {"fifteen_stops",
     swf::writer::LinearGradientFill(swf::Matrix{}, std::vector<swf::GradientRecord>(15, {7, {9, 9, 9, 9}})), 3},
    {"clipped_bitmap", swf::writer::BitmapFill(12, swf::writer::Scale(20, 20)), 3},
    {"repeating_bitmap", swf::writer::BitmapFill(0xFFFF, swf::Matrix{}, swf::FillType::NonSmoothedRepeatingBitmap), 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfFillStyleRoundTrip, ::testing::ValuesIn(kFills),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Sets every extended line flag. A miter limit is set only with a miter join, and a filled line's
// colour is fixed at opaque black, because that is what the reader is expected to give back for
// it.
swf::LineStyle lineStyle2(swf::CapStyle start, swf::CapStyle end, swf::JoinStyle join, bool withFill) {
  swf::LineStyle style = swf::writer::SolidLine(40, {10, 20, 30, 40});
  style.startCap = start;
  style.endCap = end;
  style.join = join;
  if (join == swf::JoinStyle::Miter) style.miterLimit = 2.5;
  style.noHScale = true;
  style.pixelHinting = true;
  style.noClose = true;
  if (withFill) {
    style.fill = swf::writer::LinearGradientFill(swf::Matrix{}, twoStops());
    style.color = swf::Rgba{0, 0, 0, 255};
  }
  return style;
}

using LineCase = RoundTripCase<swf::LineStyle>;
class SwfLineStyleRoundTrip : public ::testing::TestWithParam<LineCase> {};

TEST_P(SwfLineStyleRoundTrip, ReadsWhatWasWritten) {
  BitWriter out;
  swf::writer::WriteLineStyle(out, GetParam().value, GetParam().version);
  swf::BitReader in(out.data());
  EXPECT_EQ(swf::ReadLineStyle(in, GetParam().version), GetParam().value);
  EXPECT_TRUE(in.ok());
  EXPECT_TRUE(in.atEnd());
}

// The extended styles are tested only at version 4. The v1 and v3 cases differ in colour size, and
// a width of 0 must round-trip too.
const LineCase kLines[] = {
    {"rgb", swf::writer::SolidLine(20, {1, 2, 3, 255}), 1},
    {"rgba", swf::writer::SolidLine(0, {1, 2, 3, 4}), 3},
    {"round", lineStyle2(swf::CapStyle::Round, swf::CapStyle::Round, swf::JoinStyle::Round, false), 4},
    {"square_none_bevel", lineStyle2(swf::CapStyle::Square, swf::CapStyle::None, swf::JoinStyle::Bevel, false), 4},
    {"miter", lineStyle2(swf::CapStyle::None, swf::CapStyle::Square, swf::JoinStyle::Miter, false), 4},
    {"gradient_fill", lineStyle2(swf::CapStyle::Round, swf::CapStyle::Round, swf::JoinStyle::Miter, true), 4},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfLineStyleRoundTrip, ::testing::ValuesIn(kLines),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SwfRecords, ALineStyleFilledSolidTakesTheFillsColour) {
  swf::LineStyle style = swf::writer::SolidLine(20, {0, 0, 0, 255});
  style.fill = swf::writer::SolidFill({9, 8, 7, 6});
  BitWriter out;
  swf::writer::WriteLineStyle(out, style, 4);
  swf::BitReader in(out.data());
  // A line filled with a solid colour is expected to read back with that fill's colour, replacing
  // the black it was built with.
  EXPECT_EQ(swf::ReadLineStyle(in, 4).color, (swf::Rgba{9, 8, 7, 6}));
}

TEST(SwfRecords, ReadsExtendedStyleCounts) {
  // 300 fills and 256 lines are both past 255, so the counts must use the extended form. Both
  // arrays are read back in order from one buffer.
  const std::vector<swf::FillStyle> fills(300, swf::writer::SolidFill({1, 1, 1, 1}));
  const std::vector<swf::LineStyle> lines(256, swf::writer::SolidLine(1, {2, 2, 2, 2}));
  BitWriter out;
  swf::writer::WriteFillStyleArray(out, fills, 3);
  swf::writer::WriteLineStyleArray(out, lines, 3);
  swf::BitReader in(out.data());
  EXPECT_EQ(swf::ReadFillStyleArray(in, 3), fills);
  EXPECT_EQ(swf::ReadLineStyleArray(in, 3), lines);
  EXPECT_TRUE(in.atEnd());
}

// ---- Shapes ----

struct ShapeCase {
  const char* name;
  // A factory, so each test run builds its own ShapeBuilder.
  std::function<swf::writer::ShapeBuilder()> make;
};

class SwfShapeRoundTrip : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SwfShapeRoundTrip, ReadsStylesAndRecordsAsWritten) {
  const swf::writer::ShapeBuilder builder = GetParam().make();
  // Serialises the shape with character id 42; the reader gets this body without any tag header.
  const auto body = builder.body(42);
  swf::BitReader in(body);
  const auto shape = swf::ReadShapeDefinition(in, builder.version());
  ASSERT_TRUE(in.ok());
  EXPECT_TRUE(in.atEnd());
  EXPECT_EQ(shape->id, 42);
  EXPECT_EQ(shape->version, builder.version());
  // Every part read back is checked against what the builder holds, so styles and records must
  // survive in order.
  EXPECT_EQ(shape->bounds, builder.shapeBounds());
  EXPECT_EQ(shape->fillStyles, builder.fillStyles());
  EXPECT_EQ(shape->lineStyles, builder.lineStyles());
  EXPECT_EQ(shape->records, builder.records());
}

// The cases are a filled rectangle in version 1, a stroked path with a curve, a fill0 change
// mid-path, and new style arrays whose index 17 needs wider index fields than the first array's
// index 1. They also cover edges of 60000 units needing 17 signed bits, and a shape with no
// drawing at all.
const ShapeCase kShapes[] = {
    {"square_v1",
     [] {
       swf::writer::ShapeBuilder s(1);
       s.fill1(s.addFill(swf::writer::SolidFill({255, 0, 0, 255}))).rectangle(0, 0, 100, 100);
       return s;
     }},
    {"outline_and_curve_v2",
     [] {
       swf::writer::ShapeBuilder s(2);
       s.line(s.addLine(swf::writer::SolidLine(20, {0, 0, 0, 255})));
       s.moveTo(-50, -50).curveTo(0, -120, 50, -50).lineTo(50, 50).lineTo(-50, 50).lineTo(-50, -50);
       return s;
     }},
    {"two_fills_v3",
     [] {
       swf::writer::ShapeBuilder s(3);
       const auto red = s.addFill(swf::writer::SolidFill({255, 0, 0, 128}));
       const auto blue = s.addFill(swf::writer::RadialGradientFill(swf::Matrix{}, twoStops()));
       // fill0(0) switches the left fill off before the closing edge.
       s.fill0(red).fill1(blue).moveTo(0, 0).lineTo(100, 0).lineTo(100, 100).fill0(0).lineTo(0, 0);
       return s;
     }},
    {"new_styles_widen_indices_v3",
     [] {
       swf::writer::ShapeBuilder s(3);
       s.fill1(s.addFill(swf::writer::SolidFill({1, 1, 1, 255}))).rectangle(0, 0, 10, 10);
       // After newStyles, fill1(17) and line(1) pick from the 20 fills and the single line given
       // here.
       s.newStyles(std::vector<swf::FillStyle>(20, swf::writer::SolidFill({2, 2, 2, 255})),
                   {swf::writer::SolidLine(5, {3, 3, 3, 255})});
       s.fill1(17).line(1).rectangle(20, 20, 10, 10);
       return s;
     }},
    {"long_edges_v4",
     [] {
       swf::writer::ShapeBuilder s(4);
       s.line(s.addLine(lineStyle2(swf::CapStyle::None, swf::CapStyle::None, swf::JoinStyle::Miter, false)));
       s.windingRule(true).strokeHints(true, false);
       s.moveTo(-30000, 30000).lineTo(30000, -30000).curveTo(-30000, -30000, 0, 0);
       return s;
     }},
    {"no_records_v3", [] { return swf::writer::ShapeBuilder(3); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfShapeRoundTrip, ::testing::ValuesIn(kShapes),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SwfShapes, ReadsDefineShape4Extras) {
  swf::writer::ShapeBuilder s(4);
  s.fill1(s.addFill(swf::writer::SolidFill({0, 255, 0, 255}))).rectangle(0, 0, 100, 100);
  // strokeHints(false, true) is expected back as no non-scaling strokes and scaling strokes on.
  s.edgeBounds({10, 90, 10, 90}).windingRule(true).strokeHints(false, true);
  const auto body = s.body(3);
  swf::BitReader in(body);
  const auto shape = swf::ReadShapeDefinition(in, 4);
  ASSERT_TRUE(in.ok());
  EXPECT_EQ(shape->edgeBounds, (swf::Rect{10, 90, 10, 90}));
  EXPECT_TRUE(shape->usesFillWindingRule);
  EXPECT_FALSE(shape->usesNonScalingStrokes);
  EXPECT_TRUE(shape->usesScalingStrokes);
}

TEST(SwfShapes, ARecordCutShortIsDroppedAndTheErrorKept) {
  swf::writer::ShapeBuilder s(3);
  s.fill1(s.addFill(swf::writer::SolidFill({0, 255, 0, 255}))).rectangle(0, 0, 100, 100);
  auto body = s.body(3);
  // Dropping the last two bytes cuts off the end of the record stream. The reader must then report
  // an error but still return the records it finished.
  body.resize(body.size() - 2);
  swf::BitReader in(body);
  const auto shape = swf::ReadShapeDefinition(in, 3);
  EXPECT_FALSE(in.ok());
  EXPECT_LT(shape->records.size(), s.records().size());
}

}  // namespace
