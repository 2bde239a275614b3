// A 640 x 480 video on a 640 x 480 stage: each step goes to the next frame,
// decodes it and draws the whole frame. The stream is Sorenson H.263 made by
// libavcodec's encoder (Debian's FFmpeg cannot encode VP6), a key frame every
// second, with noise and movement so that it is not trivially small.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <random>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"
#include "flash/swf/writer/VideoWriter.h"
#include "tests/support/VideoEncoder.h"

namespace {

using namespace swf::writer;

// Pictures draws 48 frames on one shared noisy background, each with a rectangle and an ellipse
// that move or grow from frame to frame. VideoFilm encodes them, stores them as frames of stream
// 1, and places that stream on the first frame and moves it on every later one. The benchmark
// steps a Movie through those frames in a loop and renders each one.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 48;

std::vector<QImage> Pictures() {
  // A fixed seed gives the same noise, and so the same encoded stream, on every run.
  std::mt19937 random(3);
  std::uniform_int_distribution<int> noise(-24, 24);
  QImage background(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    auto* row = reinterpret_cast<QRgb*>(background.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      // Adds noise of up to ±24 to a channel and clamps it to 0..255, so a base of 250 with +20
      // noise gives 255.
      const auto channel = [&](int base) { return std::clamp(base + noise(random), 0, 255); };
      // Red ramps with x and green with y; at x = 320, 320 * 255 / 640 = 127.
      row[x] = qRgb(channel(x * 255 / kWidth), channel(y * 255 / kHeight), channel(128));
    }
  }
  std::vector<QImage> pictures;
  for (int i = 0; i < kFrames; ++i) {
    // Each frame paints on a copy so that the shared background stays unchanged.
    QImage picture = background.copy();
    QPainter painter(&picture);
    painter.fillRect(i * 12, 100 + i * 4, 120, 90, QColor::fromHsv(i * 7 % 360, 200, 230));
    painter.setPen(QPen(Qt::black, 6));
    painter.drawEllipse(QPoint(320, 240), 60 + i * 2, 60 + i);
    pictures.push_back(picture);
  }
  return pictures;
}

std::shared_ptr<const swf::Film> VideoFilm() {
  const testsupport::EncodedVideo video = testsupport::EncodeVideo("flv", Pictures(), 12);
  // Fewer than 48 encoded frames returns null, which the benchmark reports as a missing encoder.
  if (video.frames.size() != size_t(kFrames)) return nullptr;
  SwfWriter film;
  film.frameSize({0, kWidth * 20, 0, kHeight * 20});
  VideoStreamHeader header;
  header.frameCount = kFrames;
  header.width = kWidth;
  header.height = kHeight;
  header.smoothing = true;
  DefineVideoStream(film, 1, header);
  for (int i = 0; i < kFrames; ++i) VideoFrame(film, 1, uint16_t(i), video.frames[size_t(i)]);
  for (int i = 0; i < kFrames; ++i) {
    swf::PlaceObjectTag place;
    place.depth = 1;
    // Only the first placement names character 1; later ones move it, and ratio i selects video
    // frame i.
    place.move = i > 0;
    if (i == 0) place.characterId = 1;
    place.ratio = uint16_t(i);
    film.placeObject2(place).showFrame();
  }
  return swf::ReadFilm(film.bytes()).film;
}

void BM_VideoFrameDecodedAndDrawn(benchmark::State& state) {
  const auto film = VideoFilm();
  if (!film) {
    state.SkipWithError("libavcodec's H.263 encoder is missing");
    return;
  }
  movie::Movie movie(film);
  flash::render::FrameRenderer renderer;
  flash::render::ViewSettings view;
  view.size = QSize(kWidth, kHeight);
  int frame = 0;
  for (auto _ : state) {
    movie.gotoFrame(frame);
    const QImage picture = renderer.renderImage(movie, view);
    benchmark::DoNotOptimize(picture.constBits());
    // Wraps from 47 back to 0, so playback restarts at the stream's first frame.
    frame = (frame + 1) % kFrames;
  }
  // kIsRate divides the iteration count by the elapsed time, which gives frames drawn per second.
  state.counters["frames_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VideoFrameDecodedAndDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
