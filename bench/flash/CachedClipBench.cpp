// A clip of 150 stars that only moves, a whole pixel a frame, drawn with
// cacheAsBitmap (its picture is kept and laid down again) and without (every
// star drawn anew). The whole 640 x 480 frame is drawn each time.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/flash/DrawFrames.h"
#include "bench/flash/StarFilm.h"

namespace {

constexpr int kStarsInClip = 150;
constexpr int kFrames = 60;

std::vector<uint8_t> MovingClipFilm(bool cacheAsBitmap) {
  // Both variants call this with the same seed, so they get identical stars and positions, and
  // only the caching differs.
  std::mt19937 random(20261213);
  // Positions fall within 300 × 20 film units on each axis. Star sizes run 200..500 units.
  std::uniform_int_distribution<int> channel(0, 255), place(0, 300 * 20);
  std::uniform_real_distribution<double> size(200, 500);
  swf::writer::SwfWriter film;
  film.frameSize({0, starfilm::kWidth * 20, 0, starfilm::kHeight * 20}).setBackgroundColor({255, 255, 255, 255});
  swf::writer::TagWriter clip;
  for (int i = 0; i < kStarsInClip; ++i) {
    swf::writer::ShapeBuilder shape(3);
    const swf::Rgba color{uint8_t(channel(random)), uint8_t(channel(random)), uint8_t(channel(random)), 255};
    shape.fill1(shape.addFill(swf::writer::SolidFill(color)));
    starfilm::Star(shape, 12, size(random));
    // Each star is its own shape, with ids 1..150, placed at the depth equal to its id inside the
    // clip.
    film.defineShape(uint16_t(i + 1), shape);
    clip.place(uint16_t(i + 1), uint16_t(i + 1), swf::writer::Translate(place(random), place(random)));
  }
  clip.showFrame();
  const auto clipId = uint16_t(kStarsInClip + 1);
  film.defineSprite(clipId, clip);
  swf::PlaceObjectTag tag;
  // The tag is version 3, written by placeObject3, which is the tag form that carries the
  // cacheAsBitmap flag.
  tag.version = 3;
  tag.depth = 1;
  tag.characterId = clipId;
  tag.matrix = swf::writer::Translate(1000, 1000);
  if (cacheAsBitmap) tag.cacheAsBitmap = true;
  film.placeObject3(tag).showFrame();
  for (int frame = 1; frame < kFrames; ++frame) {
    // Every later frame only moves the clip, by 20 units on each axis, so its contents never
    // change.
    film.move(1, swf::writer::Translate(1000 + frame * 20, 1000 + frame * 20)).showFrame();
  }
  return film.bytes();
}

void BM_MovingClip(benchmark::State& state) {
  const bool cached = state.range(0) != 0;
  benchframes::PlayAndDraw(state, MovingClipFilm(cached), QSize(starfilm::kWidth, starfilm::kHeight));
  state.SetLabel(cached ? "cacheAsBitmap" : "drawn anew");
}
BENCHMARK(BM_MovingClip)->ArgName("cached")->Arg(1)->Arg(0)->MeasureProcessCPUTime()->UseRealTime()->Unit(
    benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
