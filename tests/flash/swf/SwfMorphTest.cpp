// Morph shapes as the reader gives them back: style pairs of every kind and
// the two forms' records, for both tag versions.
#include <gtest/gtest.h>

#include <variant>

#include "flash/swf/Film.h"
#include "flash/swf/MorphDefinitions.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/MorphWriter.h"

namespace {

using namespace swf::writer;

// Only two cases are instantiated, and focal is true only with version 2, so the focal gradient
// pair is never put into a version 1 tag.
struct MorphCase {
  int version;
  bool focal;  // focal gradients and filled lines need version 2
};

class MorphReading : public ::testing::TestWithParam<MorphCase> {};

// Builds a morph with solid, linear and bitmap fill pairs, plus a focal pair for version 2, and
// one or two line pairs. It writes the morph as character 4, reads the film back and expects the
// styles, both record lists and both bounds to equal what the builder holds.
TEST_P(MorphReading, GivesBackEveryStylePairAndBothForms) {
  const MorphCase c = GetParam();
  const std::vector<swf::GradientRecord> stopsA = {{0, {255, 0, 0, 255}}, {255, {0, 0, 255, 128}}};
  const std::vector<swf::GradientRecord> stopsB = {{40, {0, 255, 0, 255}}, {200, {9, 9, 9, 9}}};
  // The builder's version chooses the tag form the writer emits; read->version is checked against
  // it below.
  MorphBuilder morph(c.version);
  std::vector<swf::MorphFillStyle> fills = {
      {SolidFill({1, 2, 3, 4}), SolidFill({5, 6, 7, 8})},
      {LinearGradientFill(Scale(0.5, 0.5), stopsA, swf::SpreadMode::Reflect),
       LinearGradientFill(Scale(0.25, 1, 100, -100), stopsB, swf::SpreadMode::Reflect)},
      {BitmapFill(9, Scale(20, 20), swf::FillType::RepeatingBitmap),
       BitmapFill(9, Scale(40, 10, 300, 0), swf::FillType::RepeatingBitmap)},
  };
  if (c.focal) fills.push_back({FocalGradientFill(swf::Matrix{}, stopsA, 0.5), FocalGradientFill(Scale(2, 2), stopsB, -0.25)});
  for (const auto& fill : fills) morph.addFill(fill.start, fill.end);

  std::vector<swf::MorphLineStyle> lines = {{SolidLine(20, {1, 1, 1, 255}), SolidLine(200, {2, 2, 2, 0})}};
  // The filled line pair is gated on version rather than on focal; in both shown cases the two
  // agree.
  if (c.version >= 2) {
    swf::LineStyle filledStart = SolidLine(40, {0, 0, 0, 255});
    filledStart.join = swf::JoinStyle::Miter;
    filledStart.miterLimit = 4;
    filledStart.fill = RadialGradientFill(swf::Matrix{}, stopsA);
    // The end line starts as a copy of the start line, so join and miter limit match across the
    // pair and only width and gradient differ.
    swf::LineStyle filledEnd = filledStart;
    filledEnd.width = 80;
    filledEnd.fill = RadialGradientFill(Scale(3, 3), stopsB);
    lines.push_back({filledStart, filledEnd});
  }
  for (const auto& line : lines) morph.addLine(line.start, line.end);

  morph.start().fill1(1).line(1).rectangle(0, 0, 1000, 1000).fill1(2).moveTo(0, 0).curveTo(500, -300, 1000, 0);
  morph.end().rectangle(100, 100, 2000, 500).moveTo(50, 50).lineTo(900, 50);

  SwfWriter film;
  DefineMorphShape(film, 4, morph).showFrame();
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  // The streamed problems.front() is only evaluated when the expectation fails, that is, when the
  // list is non-empty.
  EXPECT_TRUE(result.film->problems.empty()) << result.film->problems.front();
  EXPECT_TRUE(result.film->unsupportedTagCodes.empty());
  const swf::MorphShapeDefinition* read = result.film->dictionary.morphShape(4);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->version, c.version);
  EXPECT_EQ(read->fillStyles, fills);
  EXPECT_EQ(read->lineStyles, lines);
  EXPECT_EQ(read->startRecords, morph.start().records());
  EXPECT_EQ(read->endRecords, morph.end().records());
  EXPECT_EQ(read->startBounds, morph.start().shapeBounds());
  EXPECT_EQ(read->endBounds, morph.end().shapeBounds());
}

INSTANTIATE_TEST_SUITE_P(Morphs, MorphReading, ::testing::Values(MorphCase{1, false}, MorphCase{2, true}),
                         [](const auto& param) { return "Version" + std::to_string(param.param.version); });

// The tag's own length now ends inside a record, so the reader must drop character 1 and note
// exactly one problem while still returning a film.
TEST(MorphReading, CutShortMorphIsSkippedWithANote) {
  MorphBuilder morph(1);
  morph.addFill(SolidFill({1, 2, 3, 255}), SolidFill({3, 2, 1, 255}));
  morph.start().fill1(1).rectangle(0, 0, 100, 100);
  morph.end().rectangle(0, 0, 200, 200);
  // body(1) is the tag payload for id 1; film.tag adds the DefineMorphShape header with the
  // shortened length.
  std::vector<uint8_t> body = morph.body(1);
  body.resize(body.size() - 6);  // part of the end form's edges
  SwfWriter film;
  film.tag(swf::DefineMorphShape, body).showFrame();
  const auto result = swf::ReadFilm(film.bytes());
  ASSERT_TRUE(result.film);
  EXPECT_EQ(result.film->dictionary.morphShape(1), nullptr);
  EXPECT_EQ(result.film->problems.size(), 1u);
}

}  // namespace
