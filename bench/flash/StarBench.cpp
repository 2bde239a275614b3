// The star film played and drawn frame after frame: the timeline advances,
// the draw list is built and the whole 640 x 480 frame is drawn, anti-aliased.
// Frames a second are the items_per_second column. Painting runs on a pool
// thread (see SerialPainting.h), so the CPU column is the whole process's.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <numbers>

#include "bench/flash/DrawFrames.h"
#include "bench/flash/StarFilm.h"
#include "flash/render/BitmapFilters.h"

namespace {

void PlayStars(benchmark::State& state, const starfilm::Plan& plan) {
  benchframes::PlayAndDraw(state, starfilm::MakeFilm(plan), QSize(starfilm::kWidth, starfilm::kHeight));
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
