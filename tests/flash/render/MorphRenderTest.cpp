// Morph shapes between their forms: where the points go, how styles blend,
// that outlines stay closed whatever the rounding, and that the cache of
// converted ratios stays bounded without pulling geometry from under a frame.
#include <gtest/gtest.h>

#include <variant>

#include "flash/render/MorphBlend.h"
#include "flash/render/MorphCache.h"
#include "flash/swf/Film.h"
#include "flash/swf/writer/MorphWriter.h"

namespace {

using namespace swf::writer;

std::shared_ptr<const swf::Film> ReadMorph(const MorphBuilder& morph) {
  SwfWriter film;
  DefineMorphShape(film, 1, morph).showFrame();
  return swf::ReadFilm(film.bytes()).film;
}

// The absolute points the records pass through: moves, controls and anchors.
std::vector<std::pair<int64_t, int64_t>> Points(const std::vector<swf::ShapeRecord>& records) {
  std::vector<std::pair<int64_t, int64_t>> points;
  int64_t x = 0;
  int64_t y = 0;
  for (const auto& record : records) {
    if (const auto* change = std::get_if<swf::StyleChangeRecord>(&record)) {
      if (!change->moveTo) continue;
      x = change->moveTo->first;
      y = change->moveTo->second;
    } else if (const auto* line = std::get_if<swf::StraightEdgeRecord>(&record)) {
      x += line->dx;
      y += line->dy;
    } else {
      const auto& curve = std::get<swf::CurvedEdgeRecord>(record);
      points.emplace_back(x + curve.controlDx, y + curve.controlDy);
      x += curve.controlDx + curve.anchorDx;
      y += curve.controlDy + curve.anchorDy;
    }
    points.emplace_back(x, y);
  }
  return points;
}

// A triangle with a straight first edge that becomes a curve at the end.
MorphBuilder Triangle() {
  MorphBuilder morph(1);
  const auto fill = morph.addFill(SolidFill({200, 0, 0, 255}), SolidFill({0, 0, 100, 55}));
  const auto line = morph.addLine(SolidLine(20, {0, 0, 0, 255}), SolidLine(121, {255, 255, 255, 255}));
  morph.start().fill1(fill).line(line).moveTo(0, 0).lineTo(1000, 0).lineTo(500, 1000).lineTo(0, 0);
  morph.end().moveTo(100, 100).curveTo(600, -400, 1100, 100).lineTo(600, 1301).lineTo(100, 100);
  return morph;
}

TEST(MorphBlend, EndsMatchTheirFormsAndTheMiddleLiesHalfway) {
  const auto film = ReadMorph(Triangle());
  ASSERT_TRUE(film);
  const swf::MorphShapeDefinition& morph = *film->dictionary.morphShape(1);
  const auto atStart = flash::render::BlendMorphShape(morph, 0);
  const auto atEnd = flash::render::BlendMorphShape(morph, 65535);
  const auto halfway = flash::render::BlendMorphShape(morph, 32768);

  // The start's straight edge faces a curve, so every blend has a curve
  // there, its control halfway along the start's edge.
  using P = std::pair<int64_t, int64_t>;
  EXPECT_EQ(Points(atStart->records), (std::vector<P>{{0, 0}, {500, 0}, {1000, 0}, {500, 1000}, {0, 0}}));
  EXPECT_EQ(Points(atEnd->records), (std::vector<P>{{100, 100}, {600, -400}, {1100, 100}, {600, 1301}, {100, 100}}));
  EXPECT_EQ(Points(halfway->records), (std::vector<P>{{50, 50}, {550, -200}, {1050, 50}, {550, 1151}, {50, 50}}));

  EXPECT_EQ(atStart->fillStyles[0].color, (swf::Rgba{200, 0, 0, 255}));
  EXPECT_EQ(atEnd->fillStyles[0].color, (swf::Rgba{0, 0, 100, 55}));
  EXPECT_EQ(halfway->fillStyles[0].color, (swf::Rgba{100, 0, 50, 155}));
  EXPECT_EQ(halfway->lineStyles[0].width, 71);
  EXPECT_EQ(halfway->lineStyles[0].color, (swf::Rgba{128, 128, 128, 255}));
}

// Rounding each blended point on its own could leave an outline a twip short
// of where it began; points blended where they are cannot.
TEST(MorphBlend, ClosedOutlinesStayClosedAtEveryRatio) {
  MorphBuilder morph(1);
  morph.addFill(SolidFill({1, 1, 1, 255}), SolidFill({2, 2, 2, 255}));
  morph.start().fill1(1).moveTo(3, 7).lineTo(1001, 13).curveTo(777, 555, 333, 999).lineTo(3, 7);
  morph.end().moveTo(-11, 5).lineTo(2003, -17).lineTo(1501, 1337).lineTo(-11, 5);
  const auto film = ReadMorph(morph);
  ASSERT_TRUE(film);
  for (uint16_t ratio : {uint16_t(1), uint16_t(3), uint16_t(9999), uint16_t(32767), uint16_t(50001), uint16_t(65534)}) {
    const auto shape = flash::render::BlendMorphShape(*film->dictionary.morphShape(1), ratio);
    const auto points = Points(shape->records);
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front(), points.back()) << "ratio " << ratio;
  }
}

TEST(MorphBlend, EndFormShortOfEdgesKeepsTheStartsForTheRest) {
  MorphBuilder morph(1);
  morph.addFill(SolidFill({1, 1, 1, 255}), SolidFill({2, 2, 2, 255}));
  morph.start().fill1(1).moveTo(0, 0).lineTo(100, 0).lineTo(100, 100).lineTo(0, 0);
  morph.end().moveTo(0, 0).lineTo(300, 0);  // one edge of three
  const auto film = ReadMorph(morph);
  ASSERT_TRUE(film);
  const auto shape = flash::render::BlendMorphShape(*film->dictionary.morphShape(1), 65535);
  EXPECT_EQ(shape->records.size(), 4u);
  EXPECT_EQ(Points(shape->records).at(1), (std::pair<int64_t, int64_t>{300, 0}));
}

TEST(MorphCache, KeepsRatiosUntilTheBoundThenOnlyThoseOfTheLastFrame) {
  const auto film = ReadMorph(Triangle());
  ASSERT_TRUE(film);
  const swf::MorphShapeDefinition& morph = *film->dictionary.morphShape(1);
  flash::render::MorphCache cache;
  cache.startFrame();
  const flash::render::ShapeGeometry* first = &cache.geometry(morph, 0);
  EXPECT_EQ(&cache.geometry(morph, 0), first);  // the same ratio is converted once
  // Many frames, each at a new ratio, as a long tween plays.
  const flash::render::ShapeGeometry* last = nullptr;
  for (uint16_t ratio = 1; ratio <= 2000; ++ratio) {
    cache.startFrame();
    last = &cache.geometry(morph, ratio);
  }
  EXPECT_LE(cache.size(), 513u);
  EXPECT_GT(cache.drops(), 0u);
  // The last frame's geometry survives the next trim, unmoved, so the last
  // frame's draw list can still be compared with the next one.
  cache.startFrame();
  EXPECT_EQ(&cache.geometry(morph, 2000), last);
}

}  // namespace
