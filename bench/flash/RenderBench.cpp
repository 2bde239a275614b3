// Renderer speed: a whole frame of 500 curved shapes, and the redraw of a
// frame in which few or no shapes changed. Painting runs on a pool thread
// (see SerialPainting.h), so the CPU column is the whole process's time; on a
// busy machine the wall-clock column includes waiting for a core.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench/flash/RenderFilms.h"
#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"

namespace {

using renderbench::FillMix;

std::shared_ptr<const swf::Film> Film(const renderbench::FilmPlan& plan) {
  const std::vector<uint8_t> bytes = renderbench::MakeFilm(plan);
  return swf::ReadFilm(bytes).film;
}

// One whole frame as the control draws it after a view change: the draw list
// is built and every shape drawn, anti-aliased, over the background.
void BM_RenderFrame(benchmark::State& state) {
  const auto mix = static_cast<FillMix>(state.range(0));
  const QSize size(int(state.range(1)), int(state.range(2)));
  const auto film = Film({500, mix});
  movie::Movie player(film);
  flash::render::FrameRenderer renderer;
  flash::render::ViewSettings view;
  view.size = size;
  const QTransform transform = flash::render::ViewTransform(player, view);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  const QRegion whole(image.rect());
  // The first frame converts the shapes and builds the gradient textures.
  renderer.paintRegion(image, renderer.collect(player, transform), whole, Qt::white, true);
  for (auto _ : state) {
    const flash::render::DrawList items = renderer.collect(player, transform);
    renderer.paintRegion(image, items, whole, Qt::white, true);
  }
  state.SetLabel(mix == FillMix::AllSolid ? "all solid" : "solid/linear/radial");
}
BENCHMARK(BM_RenderFrame)
    ->ArgNames({"gradients", "width", "height"})
    ->Args({0, 552, 396})
    ->Args({1, 552, 396})
    ->Args({0, 1920, 1080})
    ->Args({1, 1920, 1080})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The next frame after a tick: the changed region is found and only it is
// redrawn. range(0) shapes move (0: an unchanged frame).
void BM_RenderChangedFrame(benchmark::State& state) {
  const int moving = int(state.range(0));
  const auto film = Film({500, FillMix::ThirdsSolidLinearRadial, std::max(moving, 1)});
  movie::Movie player(film);
  flash::render::FrameRenderer renderer;
  flash::render::ViewSettings view;
  view.size = QSize(552, 396);
  const QTransform transform = flash::render::ViewTransform(player, view);
  QImage image(view.size, QImage::Format_ARGB32_Premultiplied);
  const flash::render::DrawList first = renderer.collect(player, transform);
  renderer.paintRegion(image, first, QRegion(image.rect()), Qt::white, true);
  if (moving > 0) player.gotoFrame(1);
  const flash::render::DrawList second = renderer.collect(player, transform);
  const QRegion changed = flash::render::ChangedRegion(first, second);
  for (auto _ : state) {
    // What a tick costs: the draw list of the new frame, the comparison with
    // the last one, and drawing only what changed.
    const flash::render::DrawList next = renderer.collect(player, transform);
    const QRegion region = flash::render::ChangedRegion(first, next);
    if (!region.isEmpty()) renderer.paintRegion(image, next, region, Qt::white, true);
    benchmark::DoNotOptimize(region);
  }
  long area = 0;
  for (const QRect& rect : changed) area += long(rect.width()) * rect.height();
  state.counters["changed_pixels"] = double(area);
  state.counters["share_of_frame"] = double(area) / (552.0 * 396.0);
}
BENCHMARK(BM_RenderChangedFrame)
    ->ArgName("moving")
    ->Arg(5)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
