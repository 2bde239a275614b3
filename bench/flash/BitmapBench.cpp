// Bitmap films: decoding a 1 MB JPEG once, and drawing a frame that shows it
// over the whole 1920 x 1080 view once it is decoded and cached.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <random>

#include "flash/movie/Movie.h"
#include "flash/render/BitmapDecoder.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"
#include "tests/support/PictureFixtures.h"

namespace {

using namespace testsupport;
using namespace swf::writer;

// A busy picture (noise over colour bands) that JPEG cannot squeeze: at this
// size and quality it comes to about 1 MB.
std::vector<uint8_t> OneMegabyteJpeg() {
  QImage picture(1440, 1080, QImage::Format_RGB32);
  std::mt19937 random(7);
  std::uniform_int_distribution<int> noise(-60, 60);
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const auto channel = [&](int base) { return std::clamp(base + noise(random), 0, 255); };
      row[x] = qRgb(channel(x * 255 / picture.width()), channel(y * 255 / picture.height()), channel(128));
    }
  }
  return EncodeJpeg(picture, 92);
}

// A 1920 x 1080 stage filled by the picture, stretched to it.
std::shared_ptr<const swf::Film> JpegFilm(size_t& jpegBytes) {
  const std::vector<uint8_t> jpeg = OneMegabyteJpeg();
  jpegBytes = jpeg.size();
  ShapeBuilder screen(3);
  screen.fill1(screen.addFill(BitmapFill(1, Scale(20 * 1920.0 / 1440, 20)))).rectangle(0, 0, 38400, 21600);
  SwfWriter film;
  film.frameSize({0, 38400, 0, 21600});
  DefineBitsJpeg2(film, 1, jpeg);
  film.defineShape(2, screen).place(2, 1).showFrame();
  return swf::ReadFilm(film.bytes()).film;
}

void BM_DecodeJpegOnce(benchmark::State& state) {
  size_t jpegBytes = 0;
  const auto film = JpegFilm(jpegBytes);
  const swf::BitmapDefinition& bitmap = *film->dictionary.bitmap(1);
  for (auto _ : state) {
    const QImage picture = flash::render::DecodeBitmap(bitmap);
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.counters["jpeg_bytes"] = double(jpegBytes);
}
BENCHMARK(BM_DecodeJpegOnce)->Unit(benchmark::kMillisecond);

// Every frame after the first: the bitmap comes from the cache, the brush
// too; what is left is drawing it over 1920 x 1080 pixels.
void BM_DrawCachedJpegFrame(benchmark::State& state) {
  size_t jpegBytes = 0;
  const auto film = JpegFilm(jpegBytes);
  movie::Movie player(film);
  flash::render::FrameRenderer renderer;
  flash::render::ViewSettings view;
  view.size = QSize(1920, 1080);
  view.antialias = state.range(0) != 0;
  const QTransform transform = flash::render::ViewTransform(player, view);
  QImage image(view.size, QImage::Format_ARGB32_Premultiplied);
  const QRegion whole(image.rect());
  renderer.paintRegion(image, renderer.collect(player, transform), whole, Qt::white, view.antialias);
  for (auto _ : state) {
    const flash::render::DrawList items = renderer.collect(player, transform);
    renderer.paintRegion(image, items, whole, Qt::white, view.antialias);
  }
  state.SetLabel(view.antialias ? "smoothed" : "low quality");
}
BENCHMARK(BM_DrawCachedJpegFrame)->ArgName("antialias")->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
