// Frames painted one after another, each only where it changed (as the Flash
// control paints), must look exactly like frames painted whole. Moving and
// swapped masks, morphs whose ratio changes and layers (whose filters spread a
// change over their whole picture, and whose kept pictures may be shown again)
// are the cases where a changed region is easy to get wrong.
#include <gtest/gtest.h>

#include <functional>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"
#include "flash/swf/writer/MorphWriter.h"

namespace {

using namespace swf::writer;

struct FilmCase {
  std::string name;
  std::function<std::vector<uint8_t>()> make;
};

std::vector<uint8_t> MovingMask() {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 0, 0, 255}))).rectangle(0, 0, 1000, 1000);
  ShapeBuilder bar(3);
  bar.fill1(bar.addFill(SolidFill({0, 0, 0, 255}))).rectangle(0, 0, 400, 2600);
  ShapeBuilder stripes(3);
  stripes.fill1(stripes.addFill(SolidFill({200, 60, 40, 255})));
  for (int32_t y = 100; y < 2900; y += 400) stripes.rectangle(100, y, 3800, 200);
  swf::PlaceObjectTag mask;
  mask.depth = 1;
  mask.characterId = 1;
  mask.clipDepth = 2;
  swf::PlaceObjectTag swap;
  swap.depth = 1;
  swap.move = true;
  swap.characterId = 2;
  swap.matrix = Translate(2600, 200);
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).defineShape(1, square).defineShape(2, bar).defineShape(3, stripes);
  film.placeObject2(mask).place(3, 2).showFrame();
  film.move(1, Translate(1500, 1200)).showFrame();
  film.placeObject2(swap).showFrame();
  film.removeObject2(1).showFrame();  // the mask goes: the stripes show whole
  return film.bytes();
}

std::vector<uint8_t> TweeningMorph() {
  MorphBuilder morph(1);
  morph.addFill(SolidFill({220, 40, 40, 255}), SolidFill({40, 60, 220, 255}));
  morph.start().fill1(1).rectangle(200, 200, 600, 600);
  morph.end().rectangle(1500, 1000, 2000, 1800);
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000});
  DefineMorphShape(film, 1, morph);
  for (int frame = 0; frame < 5; ++frame) {
    swf::PlaceObjectTag place;
    place.depth = 1;
    place.move = frame > 0;
    place.characterId = frame == 0 ? std::optional<uint16_t>(1) : std::nullopt;
    place.ratio = uint16_t(frame * 16000);
    film.placeObject2(place).showFrame();
  }
  return film.bytes();
}

swf::Filter Shadow(double blur, double distance) {
  swf::Filter filter;
  filter.kind = swf::FilterKind::DropShadow;
  filter.blurX = filter.blurY = blur;
  filter.distance = distance;
  filter.angle = 0.5;
  filter.color = {20, 20, 120, 200};
  return filter;
}

// A clip with a shadow and bitmap caching whose inside moves: the shadow
// spreads each change over the clip's whole picture. A shape over it takes
// the difference with what is below.
std::vector<uint8_t> LayerWithMovingInside() {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 160, 60, 255}))).rectangle(0, 0, 600, 600);
  ShapeBuilder bar(3);
  bar.fill1(bar.addFill(SolidFill({250, 200, 0, 255}))).rectangle(0, 0, 2400, 300);
  // The inside moves, then only changes colour: the clip's box stays, its shadow does not.
  swf::PlaceObjectTag recolour;
  recolour.depth = 1;
  recolour.move = true;
  recolour.colorTransform = swf::ColorTransform{256, 256, 256, 80, 0, 0, 0, 0};
  TagWriter inside;
  inside.place(1, 1).showFrame().move(1, Translate(300, 0)).showFrame().move(1, Translate(300, 300)).showFrame();
  inside.placeObject2(recolour).showFrame();
  swf::PlaceObjectTag layered;
  layered.version = 3;
  layered.depth = 1;
  layered.characterId = 3;
  layered.matrix = Translate(1000, 1000);
  layered.cacheAsBitmap = true;
  layered.hasFilters = true;
  layered.filters = {Shadow(8, 6)};
  swf::PlaceObjectTag difference;
  difference.version = 3;
  difference.depth = 2;
  difference.characterId = 2;
  difference.matrix = Translate(800, 1300);
  difference.blendMode = uint8_t(swf::BlendMode::Difference);
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).defineShape(1, square).defineShape(2, bar).defineSprite(3, inside);
  film.placeObject3(layered).placeObject3(difference);
  for (int frame = 0; frame < 5; ++frame) film.showFrame();
  return film.bytes();
}

// A cached clip that moves by whole pixels (its kept picture is shown
// again), by half a pixel (drawn anew), and goes.
std::vector<uint8_t> MovingCachedClip() {
  ShapeBuilder star(3);
  star.fill1(star.addFill(SolidFill({200, 30, 30, 255}))).moveTo(0, -400).lineTo(120, -120).lineTo(400, 0);
  star.lineTo(120, 120).lineTo(0, 400).lineTo(-120, 120).lineTo(-400, 0).lineTo(-120, -120).lineTo(0, -400);
  TagWriter inside;
  inside.place(1, 1).place(1, 2, Translate(300, 200)).showFrame();
  swf::PlaceObjectTag cached;
  cached.version = 3;
  cached.depth = 1;
  cached.characterId = 2;
  cached.matrix = Translate(1000, 1000);
  cached.cacheAsBitmap = true;
  cached.hasFilters = true;
  cached.filters = {Shadow(4, 4)};
  SwfWriter film;
  film.frameSize({0, 4000, 0, 3000}).defineShape(1, star).defineSprite(2, inside);
  film.placeObject3(cached).showFrame();
  film.move(1, Translate(1200, 1000)).showFrame();
  film.move(1, Translate(1200, 1400)).showFrame();
  film.move(1, Translate(1410, 1400)).showFrame();
  film.move(1, Translate(1610, 1380)).showFrame();
  film.removeObject2(1).showFrame();
  return film.bytes();
}

class IncrementalPaint : public ::testing::TestWithParam<FilmCase> {};

TEST_P(IncrementalPaint, MatchesWholeFramesAtEveryStep) {
  const auto film = swf::ReadFilm(GetParam().make()).film;
  ASSERT_TRUE(film);
  movie::Movie player(film);
  player.play();
  flash::render::ViewSettings view;
  view.size = QSize(200, 150);
  const QColor background(255, 255, 255);
  view.background = background;
  const QTransform toDevice = flash::render::ViewTransform(player, view);

  flash::render::FrameRenderer renderer;
  QImage picture = renderer.renderImage(player, view);
  flash::render::DrawList before = renderer.collect(player, toDevice);
  for (int step = 1; step < player.totalFrames(); ++step) {
    player.tick();
    flash::render::DrawList after = renderer.collect(player, toDevice);
    renderer.paintRegion(picture, after, flash::render::ChangedRegion(before, after), background, true);
    before = std::move(after);
    const QImage whole = flash::render::FrameRenderer().renderImage(player, view);
    EXPECT_EQ(picture, whole) << "frame " << player.currentFrame();
  }
}

INSTANTIATE_TEST_SUITE_P(Films, IncrementalPaint,
                         ::testing::Values(FilmCase{"MovingMask", MovingMask}, FilmCase{"TweeningMorph", TweeningMorph},
                                           FilmCase{"LayerWithMovingInside", LayerWithMovingInside},
                                           FilmCase{"MovingCachedClip", MovingCachedClip}),
                         [](const auto& param) { return param.param.name; });

}  // namespace
