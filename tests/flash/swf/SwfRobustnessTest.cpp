// Broken films: cut short, wrong lengths, absurd counts, decompression bombs,
// empty and huge tags. The reader keeps what it could read and never trusts a
// size from the film.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/SwfWriter.h"
#include "tests/support/TempFolder.h"

namespace {

using swf::writer::BitWriter;
using swf::writer::FilmCompression;
using swf::writer::ShapeBuilder;
using swf::writer::SwfWriter;
using swf::writer::TagWriter;

// A version 3 shape filled by a 400 by 400 rectangle; the red level lets tests make shapes that
// differ.
ShapeBuilder square(uint8_t red) {
  ShapeBuilder shape(3);
  shape.fill1(shape.addFill(swf::writer::SolidFill({red, 0, 0, 255}))).rectangle(0, 0, 400, 400);
  return shape;
}

// A film of `frames` frames; frame i moves depth 1 to x = 10 * i.
SwfWriter movingFilm(int frames, FilmCompression compression) {
  SwfWriter writer;
  writer.compression(compression).defineShape(1, square(200)).place(1, 1).showFrame();
  // Each later frame moves the shape and adds a label (f1, f2 and so on), so every frame's tags
  // differ and a frame read from a cut film can be matched to the whole one.
  for (int i = 1; i < frames; ++i) writer.move(1, swf::writer::Translate(10 * i, 0)).frameLabel("f" + std::to_string(i)).showFrame();
  return writer;
}

// Compares only the tags and labels of a frame.
void expectSameFrame(const swf::Frame& actual, const swf::Frame& expected) {
  EXPECT_EQ(actual.tags, expected.tags);
  EXPECT_EQ(actual.labels, expected.labels);
}

class SwfTruncated : public ::testing::TestWithParam<FilmCompression> {};

TEST_P(SwfTruncated, EveryCutKeepsTheFramesThatWereComplete) {
  const auto writer = movingFilm(40, GetParam());
  const auto bytes = writer.bytes();
  // The uncut film is read first, as the reference every cut is compared with.
  const auto whole = swf::ReadFilm(bytes).film;
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->frames.count(), 40);
  int framesBefore = 0;
  int cutsWithFrames = 0;
  // Tries every prefix, from no bytes to all but the last byte.
  for (size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    const auto result = swf::ReadFilm(cut);
    // A cut that yields no film must still come with an error text.
    if (!result.film) {
      EXPECT_FALSE(result.error.empty());
      continue;
    }
    const auto& film = *result.film;
    // A compressed film cut only in its closing bytes (a checksum) is whole.
    EXPECT_TRUE(film.truncated || film.frames.count() == 40) << "cut at " << length;
    ASSERT_LE(film.frames.count(), 40);
    // Frames only ever grow with more data, and those read are the film's own.
    if (film.frames.count() > 1 || !film.frames.frames[0].tags.empty()) {
      EXPECT_GE(film.frames.count(), framesBefore) << "cut at " << length;
      framesBefore = film.frames.count();
      ++cutsWithFrames;
      for (int i = 0; i + 1 < film.frames.count(); ++i) expectSameFrame(film.frames.frames[i], whole->frames.frames[i]);
    }
  }
  EXPECT_GT(cutsWithFrames, 0);
  // The longest cuts must still yield at least 30 of the 40 frames.
  EXPECT_GE(framesBefore, 30);
}

INSTANTIATE_TEST_SUITE_P(Compressions, SwfTruncated,
                         ::testing::Values(FilmCompression::None, FilmCompression::Zlib, FilmCompression::Lzma),
                         [](const auto& testCase) {
                           // Suite names are the three header signatures: uncompressed, zlib and
                           // LZMA.
                           return testCase.param == FilmCompression::None   ? std::string("FWS")
                                  : testCase.param == FilmCompression::Zlib ? std::string("CWS")
                                                                        : std::string("ZWS");
                         });

TEST(SwfWrongLengths, ACompressedFilmStopsAtItsDeclaredLength) {
  auto writer = movingFilm(10, FilmCompression::Zlib);
  const size_t realLength = writer.uncompressedBytes().size();
  // Declares half the real uncompressed length. The reader is expected to stop there, report that
  // as the available length, mark the film truncated, and keep only the frames that lie before it.
  writer.fileLength(static_cast<uint32_t>(realLength / 2));
  const auto film = swf::ReadFilm(writer.bytes()).film;
  ASSERT_TRUE(film);
  EXPECT_EQ(film->availableLength, realLength / 2);
  EXPECT_TRUE(film->truncated);
  EXPECT_GT(film->frames.count(), 1);
  EXPECT_LT(film->frames.count(), 10);
}

TEST(SwfWrongLengths, AWrongFrameCountIsNotTrusted) {
  auto writer = movingFilm(2, FilmCompression::None);
  // Both header fields are wrong. The header still reports the frame count as given, but frames
  // come from the tags, and a length of 7 neither cuts the film nor marks it truncated.
  writer.frameCount(65535).fileLength(7);
  const auto film = swf::ReadFilm(writer.bytes()).film;
  ASSERT_TRUE(film);
  EXPECT_EQ(film->header.frameCount, 65535);
  EXPECT_EQ(film->frames.count(), 2);
  EXPECT_FALSE(film->truncated);
}

TEST(SwfWrongLengths, ATagLongerThanTheFilmEndsReading) {
  SwfWriter writer;
  writer.setBackgroundColor({1, 2, 3, 255}).showFrame();
  const std::vector<uint8_t> some(10, 0);
  // Forces the long tag header with a length of 0xFFFFFFFF on a 10-byte body. Reading stops at
  // this tag, so only the first frame is kept, and the one problem names the tag.
  writer.tag(swf::PlaceObject2, some, true, 0xFFFFFFFFu).showFrame();
  const auto film = swf::ReadFilm(writer.bytes()).film;
  ASSERT_TRUE(film);
  EXPECT_EQ(film->frames.count(), 1);
  EXPECT_TRUE(film->truncated);
  ASSERT_EQ(film->problems.size(), 1u);
  EXPECT_NE(film->problems[0].find("PlaceObject2"), std::string::npos);
}

TEST(SwfWrongLengths, ATagTooShortForItsFieldsIsSkipped) {
  SwfWriter writer;
  writer.defineShape(1, square(1));
  const std::vector<uint8_t> placeWithoutCharacter = {0x06, 0x01, 0x00};  // says "character, matrix" but has neither
  // The broken tag is skipped with one problem, and the place at depth 2 after it becomes the
  // frame's only tag.
  writer.tag(swf::PlaceObject2, placeWithoutCharacter).place(1, 2).showFrame();
  const auto film = swf::ReadFilm(writer.bytes()).film;
  ASSERT_TRUE(film);
  ASSERT_EQ(film->frames.frames[0].tags.size(), 1u);
  EXPECT_EQ(std::get<swf::PlaceObjectTag>(film->frames.frames[0].tags[0]).depth, 2);
  EXPECT_EQ(film->problems.size(), 1u);
}

struct CountCase {
  const char* name;
  std::vector<uint8_t> stylesAndRecords;  // after the shape's id and bounds
};

class SwfAbsurdCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(SwfAbsurdCounts, TheShapeIsSkippedAndTheFilmReadOn) {
  BitWriter body;
  // A DefineShape3 body for id 9: the id, the bounds, then the case's bytes. Shape 1 follows in
  // its own tag, so the test can see reading go on.
  body.u16(9);
  swf::writer::WriteRect(body, {0, 100, 0, 100});
  body.bytes(GetParam().stylesAndRecords);
  SwfWriter writer;
  writer.tag(swf::DefineShape3, body.data()).defineShape(1, square(5)).place(1, 1).showFrame();
  const auto film = swf::ReadFilm(writer.bytes()).film;
  ASSERT_TRUE(film);
  // Shape 9 must be absent, shape 1 present and placed, and exactly one problem recorded.
  EXPECT_EQ(film->dictionary.find(9), nullptr);
  EXPECT_NE(film->dictionary.shape(1), nullptr);
  EXPECT_EQ(film->frames.frames[0].tags.size(), 1u);
  EXPECT_EQ(film->problems.size(), 1u);
}

// Each case's name gives the fault its bytes are built to hold; the last case gives no styles or
// records at all.
const CountCase kCounts[] = {
    {"fill_count_65535", {0xFF, 0xFF, 0xFF, 0x00, 0x11, 0x22, 0x33, 0x44}},
    {"line_count_65535", {0x00, 0xFF, 0xFF, 0xFF, 0x01, 0x00}},
    {"gradient_of_15_with_one_record", {0x01, 0x10, 0x00, 0x0F, 0x00, 0xFF, 0x00, 0x00, 0xFF}},
    {"unknown_fill_type", {0x01, 0x77, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    {"no_end_of_shape", {0x00, 0x00, 0x11, 0xBF}},
    {"nothing_at_all", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfAbsurdCounts, ::testing::ValuesIn(kCounts),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A zlib stream of `zeros` zero bytes, made a block at a time.
std::vector<uint8_t> deflatedZeros(size_t zeros) {
  z_stream stream{};
  // Compression level 9. The same zeroed 1 MiB block is fed again and again, so 32 MiB of input
  // takes 32 feeds without holding 32 MiB.
  EXPECT_EQ(deflateInit(&stream, 9), Z_OK);
  const std::vector<uint8_t> block(1 << 20, 0);
  std::vector<uint8_t> out;
  std::vector<uint8_t> buffer(1 << 16);
  size_t left = zeros;
  int flush = Z_NO_FLUSH;
  do {
    // New input is given only once deflate has used up the previous block.
    if (stream.avail_in == 0 && left > 0) {
      const size_t take = std::min(left, block.size());
      stream.next_in = const_cast<Bytef*>(block.data());
      stream.avail_in = static_cast<uInt>(take);
      left -= take;
    }
    // Z_FINISH is passed once all input has been handed over, and stays on for every later call.
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    stream.next_out = buffer.data();
    stream.avail_out = static_cast<uInt>(buffer.size());
    deflate(&stream, flush);
    // Keeps only the bytes deflate wrote into the 64 KiB buffer on this call.
    out.insert(out.end(), buffer.begin(), buffer.end() - stream.avail_out);
  } while (!(flush == Z_FINISH && stream.avail_out != 0));
  deflateEnd(&stream);
  return out;
}

std::vector<uint8_t> cwsFilm(uint32_t declaredLength, const std::vector<uint8_t>& stream) {
  // A header of signature, version 10 and the declared uncompressed length (little-endian),
  // followed by the zlib stream as given.
  std::vector<uint8_t> film = {'C', 'W', 'S', 10};
  for (int i = 0; i < 4; ++i) film.push_back(static_cast<uint8_t>(declaredLength >> (8 * i)));
  film.insert(film.end(), stream.begin(), stream.end());
  return film;
}

TEST(SwfBomb, AFilmDeclaringFourGigabytesStopsAtTheLimit) {
  // 32 MiB of zeros declared as 0xFFFFFFFF bytes. With maxFilmBytes at 4 MiB, the reader keeps
  // exactly 4 MiB and still reports the declared length in the header.
  const auto film = cwsFilm(0xFFFFFFFFu, deflatedZeros(size_t{32} << 20));
  swf::ReadLimits limits;
  limits.maxFilmBytes = 4u << 20;
  const auto result = swf::ReadFilm(film, limits);
  ASSERT_TRUE(result.film) << result.error;
  EXPECT_EQ(result.film->availableLength, size_t{4} << 20);
  EXPECT_EQ(result.film->header.fileLength, 0xFFFFFFFFu);
}

TEST(SwfBomb, AFilmDeclaringFourGigabytesGetsOnlyWhatItHolds) {
  const auto small = movingFilm(3, FilmCompression::None).uncompressedBytes();
  // Drops the 8-byte header so only the body is compressed. The available length then equals the
  // original size including the header, whatever length the new header declares.
  const std::vector<uint8_t> body(small.begin() + 8, small.end());
  const auto film = cwsFilm(0xFFFFFFFFu, swf::writer::ZlibCompress(body));
  const auto result = swf::ReadFilm(film);
  ASSERT_TRUE(result.film) << result.error;
  EXPECT_EQ(result.film->availableLength, small.size());
  EXPECT_EQ(result.film->frames.count(), 3);
  EXPECT_FALSE(result.film->truncated);
}

TEST(SwfBomb, AnLzmaFilmClaimingAHugeDictionaryStillReads) {
  auto bytes = movingFilm(3, FilmCompression::Lzma).bytes();
  // Properties start at byte 12: the dictionary size follows the first one.
  for (size_t i = 13; i < 17; ++i) bytes[i] = 0xFF;
  const auto result = swf::ReadFilm(bytes);
  ASSERT_TRUE(result.film) << result.error;
  EXPECT_EQ(result.film->frames.count(), 3);
}

class SwfEmptyTag : public ::testing::TestWithParam<uint16_t> {};

TEST_P(SwfEmptyTag, IsSkippedAndTheFilmReadOn) {
  SwfWriter writer;
  // An empty tag sits between a defined shape and its placement. It is expected to be skipped with
  // one problem, while both neighbours survive.
  writer.defineShape(1, square(1)).tag(GetParam(), {}).place(1, 1).showFrame();
  const auto film = swf::ReadFilm(writer.bytes()).film;
  ASSERT_TRUE(film);
  EXPECT_EQ(film->frames.count(), 1);
  ASSERT_EQ(film->frames.frames[0].tags.size(), 1u);
  EXPECT_EQ(std::get<swf::PlaceObjectTag>(film->frames.frames[0].tags[0]).characterId, 1);
  EXPECT_NE(film->dictionary.shape(1), nullptr);
  EXPECT_EQ(film->problems.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Codes, SwfEmptyTag,
                         ::testing::Values(swf::DefineShape, swf::DefineShape4, swf::DefineSprite, swf::PlaceObject,
                                           swf::PlaceObject2, swf::PlaceObject3, swf::RemoveObject, swf::RemoveObject2,
                                           swf::SetBackgroundColor, swf::FrameLabel, swf::FileAttributes),
                         [](const auto& testCase) { return std::string(swf::TagName(testCase.param)); });

TEST(SwfHugeTag, ALargeUnknownTagIsSkipped) {
  const std::vector<uint8_t> big(3 << 20, 0x5A);
  SwfWriter writer;
  // A 3 MiB tag with code 500 is skipped whole. The background colour after it is the frame's only
  // tag, and the film is not truncated.
  writer.tag(500, big).setBackgroundColor({4, 5, 6, 255}).showFrame();
  const auto film = swf::ReadFilm(writer.bytes()).film;
  ASSERT_TRUE(film);
  EXPECT_EQ(film->frames.frames[0].tags.size(), 1u);
  EXPECT_FALSE(film->truncated);
}

TEST(SwfSprites, ASpriteCutShortKeepsItsFrames) {
  TagWriter inner;
  inner.place(1, 1).showFrame().showFrame();
  BitWriter body;
  // Sprite body: id 2, then a frame count of 2, then two frames of tags with no End; both frames
  // are expected to be kept.
  body.u16(2);
  body.u16(2);
  body.bytes(inner.data());  // no End inside
  SwfWriter writer;
  writer.defineShape(1, square(1)).tag(swf::DefineSprite, body.data()).place(2, 1).showFrame();
  const auto film = swf::ReadFilm(writer.bytes()).film;
  ASSERT_TRUE(film);
  ASSERT_NE(film->dictionary.sprite(2), nullptr);
  EXPECT_EQ(film->dictionary.sprite(2)->frames.count(), 2);
}

TEST(SwfProblems, AreKeptToAFewEvenForThousandsOfFaults) {
  SwfWriter writer;
  // 5000 empty RemoveObject2 tags each give a fault, but the film keeps only 100 problems.
  for (int i = 0; i < 5000; ++i) writer.tag(swf::RemoveObject2, {});
  writer.showFrame();
  const auto film = swf::ReadFilm(writer.bytes()).film;
  ASSERT_TRUE(film);
  EXPECT_EQ(film->problems.size(), 100u);
}

TEST(SwfFile, ReadsAFilmFromDisk) {
  testsupport::TempFolder folder;
  // Writes a zlib film to a temporary file through text() and reads it back by path.
  const auto path = folder.write("film.swf", movingFilm(4, FilmCompression::Zlib).text());
  const auto result = swf::ReadFilmFile(path);
  ASSERT_TRUE(result.film) << result.error;
  EXPECT_EQ(result.film->frames.count(), 4);
  EXPECT_FALSE(swf::ReadFilmFile(folder.path()).film);  // a folder is not a film
}

}  // namespace
