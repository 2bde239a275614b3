// The test-film writer checked by a decoder written here, apart from both the
// writer and the engine's reader: signature, version, length, frame size,
// rate and count; compressed films are opened with zlib and liblzma directly.
#include <gtest/gtest.h>
#include <lzma.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "flash/swf/writer/SwfWriter.h"

namespace {

using swf::writer::FilmCompression;
using swf::writer::SwfWriter;

struct DecodedHeader {
  std::string signature;
  int version = 0;
  uint32_t fileLength = 0;
  int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  uint16_t frameRate = 0;
  uint16_t frameCount = 0;
  std::vector<uint8_t> plain;  // the whole uncompressed film
};

// Assembles a little-endian 32-bit value from the four bytes at `at`; the top byte is widened to
// uint32_t before the 24-bit shift so a byte of 0x80 or more does not overflow int. Nothing checks
// that at + 3 is inside `b`.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// One-shot zlib inflate into a buffer of the size the header promises. A failing call records a
// test failure but still returns, and the resize to the real output size lets a short body show up
// later as a length mismatch.
std::vector<uint8_t> inflateAll(const uint8_t* data, size_t size, size_t expected) {
  std::vector<uint8_t> out(expected);
  uLongf outSize = static_cast<uLongf>(expected);
  EXPECT_EQ(uncompress(out.data(), &outSize, data, static_cast<uLong>(size)), Z_OK);
  out.resize(outSize);
  return out;
}

std::vector<uint8_t> unlzmaAll(const uint8_t* props, const uint8_t* data, size_t size, size_t expected) {
  // Build the classic .lzma header (properties + 64-bit size) and use liblzma's decoder for it.
  std::vector<uint8_t> alone(props, props + 5);
  // Appends `expected` as eight little-endian bytes after the five property bytes, for example 300
  // becomes 2C 01 and six zeros.
  for (int i = 0; i < 8; ++i) alone.push_back(static_cast<uint8_t>((uint64_t{expected} >> (8 * i)) & 0xFF));
  alone.insert(alone.end(), data, data + size);
  lzma_stream stream = LZMA_STREAM_INIT;
  // UINT64_MAX lifts the decoder's memory limit.
  EXPECT_EQ(lzma_alone_decoder(&stream, UINT64_MAX), LZMA_OK);
  std::vector<uint8_t> out(expected);
  stream.next_in = alone.data();
  stream.avail_in = alone.size();
  stream.next_out = out.data();
  stream.avail_out = out.size();
  // One lzma_code call with LZMA_FINISH is enough because the whole input and the whole output
  // buffer are handed over at once; LZMA_STREAM_END means the declared size was decoded.
  const lzma_ret status = lzma_code(&stream, LZMA_FINISH);
  EXPECT_EQ(status, LZMA_STREAM_END);
  // avail_out is the part of the buffer left unfilled, so this trims to the bytes actually
  // produced.
  out.resize(expected - stream.avail_out);
  // Frees the decoder's memory on success and on failure alike.
  lzma_end(&stream);
  return out;
}

// Reads `bits` bits MSB first from `bytes` starting at bit `pos`.
uint32_t bitsAt(const std::vector<uint8_t>& bytes, size_t& pos, unsigned bits) {
  uint32_t v = 0;
  // `pos` counts bits from the start of `bytes` and advances with each bit; bit pos % 8 is taken
  // from the top of its byte. For {0x39, 0x80} at pos 0, three bits give 001 = 1 and leave pos at
  // 3.
  for (unsigned i = 0; i < bits; ++i, ++pos) v = (v << 1) | ((bytes[pos / 8] >> (7 - pos % 8)) & 1u);
  return v;
}

int32_t signedAt(const std::vector<uint8_t>& bytes, size_t& pos, unsigned bits) {
  const uint32_t raw = bitsAt(bytes, pos, bits);
  if (bits == 0) return 0;
  // Sign-extends by OR-ing ones above the field when its top bit is set, so raw 110 in three bits
  // becomes 6 | ~7 = -2. The zero-width check comes first because bits - 1 would wrap for an
  // unsigned zero.
  return (raw >> (bits - 1)) ? static_cast<int32_t>(raw | ~((1u << bits) - 1u)) : static_cast<int32_t>(raw);
}

// Reads the 3-byte signature, the version byte and the little-endian length at offset 4, then
// rebuilds the uncompressed film in `plain`. fileLength counts the uncompressed film including its
// 8 header bytes, so each compressed body is expected to unpack to fileLength - 8 bytes. Any
// signature other than FWS or CWS is decoded as LZMA.
DecodedHeader decode(const std::vector<uint8_t>& film) {
  DecodedHeader h;
  h.signature.assign(film.begin(), film.begin() + 3);
  h.version = film[3];
  h.fileLength = le32(film, 4);
  if (h.signature == "FWS") {
    h.plain = film;
  } else if (h.signature == "CWS") {
    h.plain.assign(film.begin(), film.begin() + 8);
    const auto body = inflateAll(film.data() + 8, film.size() - 8, h.fileLength - 8);
    h.plain.insert(h.plain.end(), body.begin(), body.end());
  } else {
    // In the LZMA layout, offset 8 holds the compressed length, offsets 12 to 16 the five LZMA
    // properties, and the data starts at 17.
    EXPECT_EQ(le32(film, 8), film.size() - 17) << "compressed length";
    h.plain.assign(film.begin(), film.begin() + 8);
    const auto body = unlzmaAll(film.data() + 12, film.data() + 17, film.size() - 17, h.fileLength - 8);
    h.plain.insert(h.plain.end(), body.begin(), body.end());
  }
  // The frame rectangle starts at byte 8: five bits give the width n of four signed fields. For
  // {0, 11000, 0, 8000}, n is 15, because 11000 needs 14 magnitude bits plus a sign. That makes 65
  // bits, so `at` below is (64 + 65 + 7) / 8 = 17.
  size_t pos = 8 * 8;
  const unsigned n = bitsAt(h.plain, pos, 5);
  h.xMin = signedAt(h.plain, pos, n);
  h.xMax = signedAt(h.plain, pos, n);
  h.yMin = signedAt(h.plain, pos, n);
  h.yMax = signedAt(h.plain, pos, n);
  // Rounds up to the next byte because the rectangle is padded to a byte boundary.
  size_t at = (pos + 7) / 8;
  // The rate is read as the raw little-endian 16-bit value and is not converted to a number of
  // frames per second.
  h.frameRate = static_cast<uint16_t>(h.plain[at] | (h.plain[at + 1] << 8));
  h.frameCount = static_cast<uint16_t>(h.plain[at + 2] | (h.plain[at + 3] << 8));
  return h;
}

struct HeaderCase {
  const char* name;
  FilmCompression compression;
  const char* signature;
  uint8_t version;
  swf::Rect frameSize;
  double fps;
  // Expected raw rate: whole frames per second in the high byte and the fraction times 256 in the
  // low byte, so 12.5 gives 0x0C80 and 0.5 gives 0x0080.
  uint16_t rateRaw;
  int showFrames;
};

class SwfWriterHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(SwfWriterHeader, WritesTheHeaderAnIndependentDecoderReads) {
  const HeaderCase& c = GetParam();
  SwfWriter writer;
  writer.compression(c.compression).version(c.version).frameSize(c.frameSize).frameRate(c.fps);
  writer.setBackgroundColor({10, 20, 30, 255});
  for (int i = 0; i < c.showFrames; ++i) writer.showFrame();
  const auto film = writer.bytes();

  const DecodedHeader h = decode(film);
  EXPECT_EQ(h.signature, c.signature);
  EXPECT_EQ(h.version, c.version);
  // The stored length must equal the uncompressed size even for CWS and ZWS films, whose files are
  // shorter.
  EXPECT_EQ(h.fileLength, h.plain.size());
  EXPECT_EQ(h.xMin, c.frameSize.xMin);
  EXPECT_EQ(h.xMax, c.frameSize.xMax);
  EXPECT_EQ(h.yMin, c.frameSize.yMin);
  EXPECT_EQ(h.yMax, c.frameSize.yMax);
  EXPECT_EQ(h.frameRate, c.rateRaw);
  EXPECT_EQ(h.frameCount, c.showFrames);
  // The film ends with End (two zero bytes) after the last ShowFrame (0x40 0x00).
  ASSERT_GE(h.plain.size(), 4u);
  EXPECT_EQ(h.plain[h.plain.size() - 2], 0);
  EXPECT_EQ(h.plain[h.plain.size() - 1], 0);
  EXPECT_EQ(h.plain[h.plain.size() - 4], 0x40);
}

// Frame sizes are in twips, 20 per pixel as in the lzma case. negative_origin exercises sign
// extension of negative fields.
const HeaderCase kHeaderCases[] = {
    {"plain", FilmCompression::None, "FWS", 6, {0, 11000, 0, 8000}, 12.0, 0x0C00, 1},
    {"zlib", FilmCompression::Zlib, "CWS", 8, {0, 4000, 0, 3000}, 24.0, 0x1800, 3},
    {"lzma", FilmCompression::Lzma, "ZWS", 13, {0, 640 * 20, 0, 480 * 20}, 30.0, 0x1E00, 2},
    {"negative_origin", FilmCompression::None, "FWS", 10, {-200, 300, -100, 50}, 12.5, 0x0C80, 5},
    {"fractional_rate", FilmCompression::Zlib, "CWS", 9, {0, 20, 0, 20}, 0.5, 0x0080, 1},
};

// Test names come from each case's name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, SwfWriterHeader, ::testing::ValuesIn(kHeaderCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SwfWriterHeader, WritesWrongValuesWhenAskedTo) {
  SwfWriter writer;
  // Explicit frameCount and fileLength values are written as given, in place of the computed ones;
  // one ShowFrame still yields a stored count of 500.
  writer.frameCount(500).fileLength(123456).showFrame();
  const DecodedHeader h = decode(writer.bytes());
  EXPECT_EQ(h.frameCount, 500);
  EXPECT_EQ(h.fileLength, 123456u);
}

struct BitCase {
  const char* name;
  // Each pair is a value and its bit width, written in order; `expected` has its last byte
  // zero-padded.
  std::vector<std::pair<int32_t, unsigned>> signedFields;
  std::vector<uint8_t> expected;
};

class SwfWriterBits : public ::testing::TestWithParam<BitCase> {};

TEST_P(SwfWriterBits, PacksSignedFieldsMostSignificantBitFirst) {
  swf::writer::BitWriter out;
  for (const auto& [value, bits] : GetParam().signedFields) out.sb(value, bits);
  EXPECT_EQ(out.data(), GetParam().expected);
}

// Worked cases: -1 in two bits is 11, giving 0xC0; -32768 in sixteen bits is a one followed by
// fifteen zeros.
const BitCase kBitCases[] = {
    {"one_bit_zero", {{0, 1}}, {0x00}},
    {"minus_one_in_two", {{-1, 2}}, {0xC0}},
    {"three_fields", {{1, 3}, {-2, 3}, {3, 3}}, {0x39, 0x80}},  // 001 110 011, padded
    {"sixteen_bits", {{-32768, 16}}, {0x80, 0x00}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfWriterBits, ::testing::ValuesIn(kBitCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SwfWriterBits, RefusesAValueThatDoesNotFit) {
  swf::writer::BitWriter out;
  // Three signed bits hold -4 through 3, so 4 is refused. signedBits gives the smallest width: 4
  // needs 0100, -4 needs 100, and 0 needs none.
  EXPECT_THROW(out.sb(4, 3), std::invalid_argument);
  EXPECT_EQ(swf::writer::BitWriter::signedBits(4), 4u);
  EXPECT_EQ(swf::writer::BitWriter::signedBits(-4), 3u);
  EXPECT_EQ(swf::writer::BitWriter::signedBits(0), 0u);
}

// A short header packs code << 6 | length into 16 bits. A long one puts 0x3F in the length field
// followed by a 32-bit length, and is used when the third argument is true or the body is as long
// as 100 bytes. That gives offsets of 0, then 5 with its length at 7, then 14 with its length at
// 16.
TEST(SwfWriterTags, ChoosesShortOrLongHeaders) {
  swf::writer::TagWriter tags;
  const std::vector<uint8_t> small(3, 0xAA);
  const std::vector<uint8_t> large(100, 0xBB);
  tags.tag(9, small).tag(9, small, true).tag(777, large);
  const auto& d = tags.data();
  ASSERT_EQ(d.size(), 2u + 3u + 6u + 3u + 6u + 100u);
  EXPECT_EQ(d[0] | (d[1] << 8), (9 << 6) | 3);
  EXPECT_EQ(d[5] | (d[6] << 8), (9 << 6) | 0x3F);
  EXPECT_EQ(le32(d, 7), 3u);
  EXPECT_EQ(d[14] | (d[15] << 8), (777 << 6) | 0x3F);
  EXPECT_EQ(le32(d, 16), 100u);
}

}  // namespace
