// The star film played and drawn frame after frame: the timeline advances,
// the draw list is built and the whole 640 x 480 frame is drawn, anti-aliased.
// Frames a second are the items_per_second column. Painting runs on a pool
// thread (see SerialPainting.h), so the CPU column is the whole process's.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <numbers>

#include "bench/flash/StarFilm.h"
#include "flash/movie/Movie.h"
#include "flash/render/BitmapFilters.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"

namespace {

void PlayStars(benchmark::State& state, const starfilm::Plan& plan) {
  const auto film = swf::ReadFilm(starfilm::MakeFilm(plan)).film;
  if (!film) {
    state.SkipWithError("the star film did not read");
    return;
  }
  movie::Movie player(film);
  player.play();
  flash::render::FrameRenderer renderer;
  flash::render::ViewSettings view;
  view.size = QSize(starfilm::kWidth, starfilm::kHeight);
  const QTransform transform = flash::render::ViewTransform(player, view);
  QImage image(view.size, QImage::Format_ARGB32_Premultiplied);
  const QRegion whole(image.rect());
  renderer.paintRegion(image, renderer.collect(player, transform), whole, Qt::white, true);
  for (auto _ : state) {
    player.tick();
    const flash::render::DrawList items = renderer.collect(player, transform);
    renderer.paintRegion(image, items, whole, Qt::white, true);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Stars(benchmark::State& state) { PlayStars(state, {}); }
BENCHMARK(BM_Stars)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// Every star with a drop shadow: each is drawn into a layer of its own,
// blurred and laid on the frame.
void BM_StarsWithDropShadows(benchmark::State& state) { PlayStars(state, {true}); }
BENCHMARK(BM_StarsWithDropShadows)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

// The filter alone on one star's picture (56 x 56 pixels, as in the film).
void BM_DropShadowOnOneStar(benchmark::State& state) {
  QImage star(56, 56, QImage::Format_ARGB32_Premultiplied);
  star.fill(Qt::transparent);
  {
    QPainter painter(&star);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 60, 30));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(5, 5, 44, 44));
  }
  swf::Filter shadow;
  shadow.kind = swf::FilterKind::DropShadow;
  shadow.distance = 4;
  shadow.angle = std::numbers::pi / 4;
  for (auto _ : state) {
    QImage picture = star.copy();
    flash::render::ApplyFilter(picture, shadow, 1, 1);
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_DropShadowOnOneStar)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
