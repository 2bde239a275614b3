#pragma once
// The loop of the drawing benchmarks: a film played and drawn frame after
// frame, the timeline advanced, the draw list built and the whole frame
// painted, anti-aliased, on white.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdint>
#include <vector>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"

namespace benchframes {

inline void PlayAndDraw(benchmark::State& state, const std::vector<uint8_t>& bytes, QSize size) {
  const auto film = swf::ReadFilm(bytes).film;
  if (!film) {
    state.SkipWithError("the film did not read");
    return;
  }
  movie::Movie player(film);
  player.play();
  flash::render::FrameRenderer renderer;
  flash::render::ViewSettings view;
  view.size = size;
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
  // The memory the kept pictures of shapes take at the end.
  state.counters["pictures_MB"] = double(renderer.pictures().bytes()) / (1 << 20);
}

}  // namespace benchframes
