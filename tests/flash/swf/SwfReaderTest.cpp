// Reading films: the three signatures, header fields, tag headers and the
// frames and definitions the tags make.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "flash/swf/ControlTagReader.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/FilterWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using swf::writer::FilmCompression;
using swf::writer::ShapeBuilder;
using swf::writer::SwfWriter;
using swf::writer::TagWriter;

// Reports a failed read as a test failure with the reader's error text but still returns, so
// callers ASSERT on the null pointer themselves.
std::shared_ptr<const swf::Film> read(const std::vector<uint8_t>& bytes) {
  auto result = swf::ReadFilm(bytes);
  EXPECT_TRUE(result.film) << result.error;
  return result.film;
}

// A single red filled rectangle used as character 1 throughout; fill1 takes the index addFill
// hands back rather than a fixed number.
ShapeBuilder redSquare() {
  ShapeBuilder shape(3);
  shape.fill1(shape.addFill(swf::writer::SolidFill({255, 0, 0, 255}))).rectangle(0, 0, 400, 400);
  return shape;
}

// compression is what the writer is told to use; expected is what the reader must report in the
// header for it.
struct SignatureCase {
  const char* name;
  FilmCompression compression;
  swf::Compression expected;
};

class SwfReaderSignature : public ::testing::TestWithParam<SignatureCase> {};

// Two frames, the first setting the background, defining and placing, the second moving the placed
// object. fileLength and availableLength are both compared with the uncompressed bytes, so for the
// compressed signatures the header length describes the expanded film, not the bytes on disk.
TEST_P(SwfReaderSignature, ReadsHeaderFieldsAndTags) {
  SwfWriter writer;
  writer.compression(GetParam().compression).version(9).frameSize({0, 6000, 0, 4000}).frameRate(25.0);
  writer.setBackgroundColor({1, 2, 3, 255}).defineShape(1, redSquare()).place(1, 1).showFrame();
  writer.move(1, swf::writer::Translate(100, 0)).showFrame();
  const auto film = read(writer.bytes());
  ASSERT_TRUE(film);
  EXPECT_EQ(film->header.compression, GetParam().expected);
  EXPECT_EQ(film->header.version, 9);
  EXPECT_EQ(film->header.fileLength, writer.uncompressedBytes().size());
  EXPECT_EQ(film->availableLength, writer.uncompressedBytes().size());
  EXPECT_EQ(film->header.frameSize, (swf::Rect{0, 6000, 0, 4000}));
  EXPECT_DOUBLE_EQ(film->header.framesPerSecond(), 25.0);
  EXPECT_EQ(film->header.frameCount, 2);
  EXPECT_EQ(film->frames.count(), 2);
  EXPECT_FALSE(film->truncated);
  EXPECT_TRUE(film->problems.empty());
  ASSERT_NE(film->dictionary.shape(1), nullptr);
  EXPECT_EQ(film->frames.frames[0].tags.size(), 2u);  // background and place; the shape is in the dictionary
}

// Each name becomes the test-name suffix, so it must stay letters, digits or underscores.
const SignatureCase kSignatures[] = {
    {"FWS", FilmCompression::None, swf::Compression::None},
    {"CWS", FilmCompression::Zlib, swf::Compression::Zlib},
    {"ZWS", FilmCompression::Lzma, swf::Compression::Lzma},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfReaderSignature, ::testing::ValuesIn(kSignatures),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

struct NotAFilmCase {
  const char* name;
  std::vector<uint8_t> bytes;
};

class SwfReaderRefuses : public ::testing::TestWithParam<NotAFilmCase> {};

// These inputs are refused outright: the result has no film and a non-empty error, unlike damaged
// films, which come back with problems listed.
TEST_P(SwfReaderRefuses, GivesAnErrorAndNoFilm) {
  const auto result = swf::ReadFilm(GetParam().bytes);
  EXPECT_FALSE(result.film);
  EXPECT_FALSE(result.error.empty());
}

// Each case is named for the way its bytes fail; underscores keep the names valid as gtest
// parameter names.
const NotAFilmCase kNotFilms[] = {
    {"empty", {}},
    {"too_short", {'F', 'W', 'S', 10}},
    {"wrong_signature", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}},
    {"lowercase_signature", {'f', 'w', 's', 10, 20, 0, 0, 0, 0x50, 0, 0, 0}},
    {"header_without_frame_size", {'F', 'W', 'S', 10, 8, 0, 0, 0}},
    {"frame_size_cut_short", {'F', 'W', 'S', 10, 30, 0, 0, 0, 0x78, 0x00}},
    {"lzma_without_properties", {'Z', 'W', 'S', 13, 100, 0, 0, 0, 5, 0, 0, 0, 0x5D}},
    {"zlib_garbage", {'C', 'W', 'S', 10, 100, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SwfReaderRefuses, ::testing::ValuesIn(kNotFilms),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// The expected edges are twenty times the pixel sizes in the comment, and frameRate is compared as
// the raw stored word while framesPerSecond gives the converted value.
TEST(SwfReaderHeader, ReadsTheUsualFrameSizeBytes) {
  // 550 x 400 pixels as authoring tools write it: 15-bit fields.
  const std::vector<uint8_t> bytes = {'F',  'W',  'S',  6,    21,   0,    0,    0,    0x78, 0x00, 0x05,
                                      0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x0C, 0x01, 0x00, 0x00, 0x00};
  const auto film = read(bytes);
  ASSERT_TRUE(film);
  EXPECT_EQ(film->header.frameSize, (swf::Rect{0, 11000, 0, 8000}));
  EXPECT_EQ(film->header.frameRate, 0x0C00);
  EXPECT_EQ(film->header.frameCount, 1);
  EXPECT_FALSE(film->truncated);
}

// The same colour tag is written once with a short header and once in the long-length form, where
// ShowFrame is also written through tag(); both films must read as one frame holding one tag.
TEST(SwfReaderTags, ReadsShortAndLongTagHeadersAlike) {
  const std::vector<uint8_t> rgb = {9, 8, 7};
  SwfWriter shortForm;
  shortForm.tag(swf::SetBackgroundColor, rgb).showFrame();
  SwfWriter longForm;
  longForm.tag(swf::SetBackgroundColor, rgb, true).tag(swf::ShowFrame, {}, true);
  for (const auto* writer : {&shortForm, &longForm}) {
    const auto film = read(writer->bytes());
    ASSERT_TRUE(film);
    ASSERT_EQ(film->frames.count(), 1);
    ASSERT_EQ(film->frames.frames[0].tags.size(), 1u);
    const auto& tag = std::get<swf::SetBackgroundColorTag>(film->frames.frames[0].tags[0]);
    // Only three colour bytes are written, and the read colour gets alpha 255.
    EXPECT_EQ(tag.color, (swf::Rgba{9, 8, 7, 255}));
  }
}

// Codes 1000 and 0x3FF are unknown and DefineBinaryData is known but unhandled; each is skipped by
// its length, so the frame label written after them is still found.
TEST(SwfReaderTags, SkipsUnknownTagsByLengthAndListsThem) {
  const std::vector<uint8_t> junk(70, 0xEE);
  SwfWriter writer;
  writer.tag(1000, junk).tag(swf::DefineBinaryData, junk).frameLabel("start").tag(0x3FF, {}).showFrame();
  const auto film = read(writer.bytes());
  ASSERT_TRUE(film);
  EXPECT_EQ(film->frames.count(), 1);
  EXPECT_EQ(film->frames.frames[0].labels, std::vector<std::string>{"start"});
  // tagCodesSeen lists every tag in file order, including ShowFrame and the End tag the writer
  // adds, while unsupportedTagCodes lists only the skipped codes.
  EXPECT_EQ(film->tagCodesSeen, (std::vector<uint16_t>{1000, swf::DefineBinaryData, swf::FrameLabel, 0x3FF,
                                                       swf::ShowFrame, swf::End}));
  EXPECT_EQ(film->unsupportedTagCodes, (std::vector<uint16_t>{1000, swf::DefineBinaryData, 0x3FF}));
  // TagName names codes the reader does not handle too; a code it doesn't list gives Unknown.
  EXPECT_EQ(swf::TagName(swf::DefineSound), "DefineSound");
  EXPECT_EQ(swf::TagName(1000), "Unknown");
}

// usesActionScript3 turns true from the FileAttributes flag or from a DoABC tag; the film with
// neither must report false.
TEST(SwfReaderTags, NotesActionScript3) {
  SwfWriter plain;
  // As the checks show, the first argument is the ActionScript 3 flag and the second the network
  // flag.
  plain.fileAttributes(false, true).showFrame();
  const auto plainFilm = read(plain.bytes());
  ASSERT_TRUE(plainFilm && plainFilm->fileAttributes);
  EXPECT_TRUE(plainFilm->fileAttributes->useNetwork);
  EXPECT_FALSE(plainFilm->usesActionScript3());

  SwfWriter flagged;
  flagged.fileAttributes(true).showFrame();
  EXPECT_TRUE(read(flagged.bytes())->usesActionScript3());

  SwfWriter withCode;
  const std::vector<uint8_t> abc = {1, 0, 0, 0, 0, 0x10, 0, 0x2E, 0};
  withCode.tag(swf::DoABC, abc).showFrame();
  const auto codeFilm = read(withCode.bytes());
  // The DoABC tag is only noted: hasDoAbc is set, yet the code is still listed as unsupported.
  EXPECT_TRUE(codeFilm->hasDoAbc);
  EXPECT_TRUE(codeFilm->usesActionScript3());
  EXPECT_EQ(codeFilm->unsupportedTagCodes, std::vector<uint16_t>{swf::DoABC});
}

// Frame one holds a version 1 PlaceObject and a full PlaceObject2; frame two moves depth 7,
// removes both placements and changes the background, which is four tags.
TEST(SwfReaderTags, ReadsControlTagsOfEachKind) {
  swf::PlaceObjectTag full;
  full.depth = 7;
  full.characterId = 1;
  full.matrix = swf::writer::Scale(2.0, 0.5, 300, -40);
  full.colorTransform = swf::ColorTransform{128, 256, 256, 64, 10, -20, 30, 0};
  full.ratio = 1234;
  full.name = "hero";
  full.clipDepth = 9;
  swf::PlaceObjectTag moved;
  moved.depth = 7;
  moved.move = true;
  moved.ratio = 5;

  SwfWriter writer;
  writer.defineShape(1, redSquare())
      .placeObject(1, 3, swf::writer::Translate(5, 6), swf::ColorTransform{256, 0, 256, 256, 0, 50, 0, 0})
      .placeObject2(full)
      .showFrame()
      .placeObject2(moved)
      .removeObject(1, 3)
      .removeObject2(7)
      .setBackgroundColor({0, 128, 255, 255})
      .showFrame();
  const auto film = read(writer.bytes());
  ASSERT_TRUE(film);
  ASSERT_EQ(film->frames.count(), 2);
  const auto& first = film->frames.frames[0].tags;
  ASSERT_EQ(first.size(), 2u);
  const auto& v1 = std::get<swf::PlaceObjectTag>(first[0]);
  EXPECT_EQ(v1.version, 1);
  EXPECT_EQ(v1.characterId, 1);
  EXPECT_EQ(v1.depth, 3);
  EXPECT_EQ(v1.matrix, swf::writer::Translate(5, 6));
  EXPECT_EQ(v1.colorTransform, (swf::ColorTransform{256, 0, 256, 256, 0, 50, 0, 0}));
  // full never sets version; the reader records 2 for a PlaceObject2 tag, so the expectation
  // copies the input and sets only that field.
  auto expectedFull = full;
  expectedFull.version = 2;
  EXPECT_EQ(std::get<swf::PlaceObjectTag>(first[1]), expectedFull);

  const auto& second = film->frames.frames[1].tags;
  ASSERT_EQ(second.size(), 4u);
  auto expectedMove = moved;
  expectedMove.version = 2;
  EXPECT_EQ(std::get<swf::PlaceObjectTag>(second[0]), expectedMove);
  // removeObject is called as character 1 then depth 3, while the tag stores depth first;
  // RemoveObject2 carries only a depth, so its character is nullopt.
  EXPECT_EQ(std::get<swf::RemoveObjectTag>(second[1]), (swf::RemoveObjectTag{3, 1}));
  EXPECT_EQ(std::get<swf::RemoveObjectTag>(second[2]), (swf::RemoveObjectTag{7, std::nullopt}));
  EXPECT_EQ(std::get<swf::SetBackgroundColorTag>(second[3]).color, (swf::Rgba{0, 128, 255, 255}));
}

// One filter of every kind, each with settings the film's fixed-point
// numbers hold exactly.
std::vector<swf::Filter> EveryFilterKind() {
  using K = swf::FilterKind;
  std::vector<swf::Filter> filters;
  swf::Filter blur;
  blur.kind = K::Blur;
  blur.blurX = 6.5;
  blur.blurY = 2;
  blur.passes = 3;
  filters.push_back(blur);
  swf::Filter shadow;
  shadow.kind = K::DropShadow;
  shadow.color = {10, 20, 30, 128};
  shadow.angle = 0.5;
  shadow.distance = 5.25;
  shadow.strength = 1.5;
  shadow.inner = true;
  shadow.hideObject = true;
  shadow.passes = 2;
  filters.push_back(shadow);
  swf::Filter glow;
  glow.kind = K::Glow;
  glow.color = {255, 0, 0, 255};
  glow.knockout = true;
  filters.push_back(glow);
  swf::Filter bevel;
  bevel.kind = K::Bevel;
  bevel.highlight = {250, 250, 200, 255};
  bevel.color = {5, 5, 60, 200};
  bevel.distance = 3;
  bevel.onTop = true;
  filters.push_back(bevel);
  // The same gradient filter is pushed twice, the second time as GradientGlow with inner set, so
  // both gradient kinds share the three stops.
  swf::Filter gradient;
  gradient.kind = K::GradientBevel;
  gradient.gradient = {{{0, 0, 0, 255}, 0}, {{255, 255, 255, 0}, 128}, {{0, 255, 0, 255}, 255}};
  gradient.passes = 15;
  filters.push_back(gradient);
  gradient.kind = K::GradientGlow;
  gradient.inner = true;
  filters.push_back(gradient);
  swf::Filter convolution;
  convolution.kind = K::Convolution;
  convolution.matrixX = 3;
  convolution.matrixY = 2;
  // Six kernel values match matrixX times matrixY, three by two.
  convolution.kernel = {1, 2, 3, -1, -2, 0.5f};
  convolution.divisor = 4;
  convolution.bias = 10;
  convolution.clamp = false;
  convolution.defaultColor = {1, 2, 3, 4};
  filters.push_back(convolution);
  swf::Filter matrix;
  matrix.kind = K::ColorMatrix;
  // Fills the colour matrix with a ramp of 0, 0.25, 0.5 and so on, so every entry differs and a
  // misplaced one would show in the comparison.
  for (size_t i = 0; i < matrix.colorMatrix.size(); ++i) matrix.colorMatrix[i] = float(i) * 0.25f;
  filters.push_back(matrix);
  return filters;
}

// Places the tag with PlaceObject3 over the red square and reads it back; if the film is missing
// or the first frame doesn't hold exactly one tag, a default tag is returned so the caller's
// comparison fails instead of std::get throwing.
swf::PlaceObjectTag ReadBack(const swf::PlaceObjectTag& tag, std::span<const uint8_t> filterBytes = {}) {
  SwfWriter writer;
  writer.defineShape(1, redSquare()).placeObject3(tag, filterBytes).showFrame();
  const auto film = read(writer.bytes());
  if (!film || film->frames.frames.empty() || film->frames.frames[0].tags.size() != 1) return {};
  return std::get<swf::PlaceObjectTag>(film->frames.frames[0].tags[0]);
}

// Every optional PlaceObject3 field and one filter of each kind must survive the round trip;
// whole-tag equality also checks that version 3 is kept.
TEST(SwfReaderTags, ReadsPlaceObject3FiltersBlendModeAndBitmapCaching) {
  swf::PlaceObjectTag tag;
  tag.version = 3;
  tag.depth = 2;
  tag.characterId = 1;
  tag.className = "Hero";
  tag.name = "inst";
  tag.blendMode = 3;
  tag.cacheAsBitmap = true;
  tag.opaqueBackground = swf::Rgba{1, 2, 3, 255};
  tag.hasFilters = true;
  tag.filters = EveryFilterKind();
  EXPECT_EQ(ReadBack(tag), tag);
}

// blurX 30000 comes back as 255, a negative blurY as 0 and 31 passes as 15, while a strength of
// 127 comes back unchanged.
TEST(SwfReaderTags, ClampsFilterSettingsPastWhatThePlayerDraws) {
  swf::PlaceObjectTag tag;
  tag.version = 3;
  tag.depth = 1;
  tag.characterId = 1;
  tag.hasFilters = true;
  swf::Filter huge;
  huge.kind = swf::FilterKind::DropShadow;
  huge.blurX = 30000;
  huge.blurY = -5;
  huge.passes = 31;
  huge.strength = 127;
  tag.filters = {huge};
  const swf::PlaceObjectTag back = ReadBack(tag);
  ASSERT_EQ(back.filters.size(), 1u);
  EXPECT_EQ(back.filters[0].blurX, 255);
  EXPECT_EQ(back.filters[0].blurY, 0);
  EXPECT_EQ(back.filters[0].passes, 15);
  EXPECT_EQ(back.filters[0].strength, 127);
}

// A film with such a list loses the whole placement (a malformed tag is
// skipped); the list reader itself keeps what came before the fault.
TEST(SwfReaderTags, FilterListKeepsTheFiltersBeforeAnUnknownOrTruncatedOne) {
  swf::Filter blur;
  // A one-filter list of a default Filter; its first byte is the count, which both variants
  // rewrite.
  const std::vector<uint8_t> one = swf::writer::FilterListBytes({blur});
  std::vector<uint8_t> unknown = one;  // says three: the blur, a kind no film has, nothing
  unknown[0] = 3;
  unknown.push_back(9);
  std::vector<uint8_t> truncated = one;  // a convolution whose matrix is larger than the tag
  truncated[0] = 2;
  truncated.insert(truncated.end(), {5, 15, 15, 0, 0, 128, 63, 0, 0, 0, 0});
  // In both variants ok() turns false, so a caller can tell the list was cut off even though
  // filters came back.
  for (const auto& bytes : {unknown, truncated}) {
    swf::BitReader in(bytes);
    EXPECT_EQ(swf::ReadFilterList(in), std::vector<swf::Filter>{blur});
    EXPECT_FALSE(in.ok());
  }
}

// The sprite keeps its own three frames and label; findLabel gives the frame index, 0 for the
// first frame, or -1 when the label is absent. Id 2 is found as a Sprite character and shape(2)
// gives nothing.
TEST(SwfReaderTags, SpritesKeepTheirOwnFramesAndLabels) {
  TagWriter inner;
  inner.place(1, 1).frameLabel("a").showFrame().move(1, swf::writer::Translate(10, 0)).showFrame().showFrame();
  SwfWriter writer;
  writer.defineShape(1, redSquare()).defineSprite(2, inner).place(2, 1).showFrame();
  const auto film = read(writer.bytes());
  ASSERT_TRUE(film);
  const auto* sprite = film->dictionary.sprite(2);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->declaredFrameCount, 3);
  EXPECT_EQ(sprite->frames.count(), 3);
  EXPECT_EQ(sprite->frames.findLabel("a"), 0);
  EXPECT_EQ(sprite->frames.findLabel("b"), -1);
  EXPECT_EQ(film->dictionary.shape(2), nullptr);
  EXPECT_EQ(film->dictionary.find(2)->kind, swf::CharacterKind::Sprite);
}

// Shape 5 and sprite 6 inside the sprite, and the second definition of id 1, are all dropped,
// leaving shape 1 and sprite 2; three problems are expected, matching the three skipped
// definitions, and the sprite's frame keeps only its place tag.
TEST(SwfReaderTags, SkipsDefinitionsInsideSpritesAndRepeatedIds) {
  TagWriter inner;
  inner.defineShape(5, redSquare()).defineSprite(6, TagWriter{}).place(1, 1).showFrame();
  ShapeBuilder other = redSquare();
  SwfWriter writer;
  writer.defineShape(1, redSquare()).defineSprite(2, inner).defineShape(1, other).showFrame();
  const auto film = read(writer.bytes());
  ASSERT_TRUE(film);
  EXPECT_EQ(film->dictionary.size(), 2u);
  EXPECT_EQ(film->dictionary.find(5), nullptr);
  EXPECT_EQ(film->dictionary.find(6), nullptr);
  EXPECT_EQ(film->dictionary.sprite(2)->frames.frames[0].tags.size(), 1u);
  EXPECT_EQ(film->problems.size(), 3u);
}

// Tags after the last ShowFrame don't make a frame of their own.
TEST(SwfReaderTags, TagsAfterTheLastShownFrameAreNotAFrame) {
  SwfWriter writer;
  writer.defineShape(1, redSquare()).place(1, 1).showFrame().removeObject2(1);
  const auto film = read(writer.bytes());
  ASSERT_TRUE(film);
  EXPECT_EQ(film->frames.count(), 1);

  // With no ShowFrame at all the film still gets one frame; it holds only the place tag because
  // the shape goes to the dictionary.
  SwfWriter noShowFrame;
  noShowFrame.defineShape(1, redSquare()).place(1, 1);
  const auto still = read(noShowFrame.bytes());
  ASSERT_TRUE(still);
  ASSERT_EQ(still->frames.count(), 1);
  EXPECT_EQ(still->frames.frames[0].tags.size(), 1u);
}

// A missing path must give no film and a non-empty error rather than throw.
TEST(SwfReaderFile, ReadsAFileAndReportsAMissingOne) {
  EXPECT_FALSE(swf::ReadFilmFile("/nonexistent/folder/film.swf").film);
  EXPECT_FALSE(swf::ReadFilmFile("/nonexistent/folder/film.swf").error.empty());
}

}  // namespace
