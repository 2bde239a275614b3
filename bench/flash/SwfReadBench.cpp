// Reading speed of the film reader on a 5 MB film of shapes and frames made
// with the tests' film writer. Target: at least 200 MB/s on a plain film.
#include <benchmark/benchmark.h>

#include <vector>

#include "flash/swf/Film.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

// Shapes of about 1 KB each (gradients, lines, straight and curved edges),
// each placed and moved over a few frames, until the film holds `bytes`.
SwfWriter bigFilm(size_t bytes, FilmCompression compression) {
  SwfWriter film;
  film.compression(compression).setBackgroundColor({255, 255, 255, 255});
  const std::vector<swf::GradientRecord> stops = {{0, {255, 0, 0, 255}}, {128, {0, 255, 0, 200}}, {255, {0, 0, 255, 255}}};
  size_t written = 0;
  for (uint16_t id = 1; written < bytes && id < 60000; ++id) {
    ShapeBuilder shape(3);
    const auto solid = shape.addFill(SolidFill({static_cast<uint8_t>(id), 100, 50, 255}));
    const auto gradient = shape.addFill(LinearGradientFill(Scale(0.125, 0.125), stops));
    shape.line(shape.addLine(SolidLine(20, {0, 0, 0, 255})));
    shape.fill1(solid).moveTo(0, 0);
    for (int i = 0; i < 60; ++i) {
      shape.lineTo(i * 37 % 2000, i * 53 % 1500).curveTo(i * 11 % 2000, 1500 - i * 7 % 1500, i * 29 % 2000, i * 5 % 1500);
    }
    shape.fill1(gradient).rectangle(100, 100, 800, 600);
    film.defineShape(id, shape);
    film.place(id, static_cast<uint16_t>(id % 200 + 1), Translate(id % 500, id % 400)).showFrame();
    written = film.data().size();
  }
  return film;
}

void readFilm(benchmark::State& state, FilmCompression compression) {
  const auto bytes = bigFilm(5u << 20, compression).bytes();
  const size_t uncompressed = bigFilm(5u << 20, FilmCompression::None).bytes().size();
  for (auto _ : state) {
    auto result = swf::ReadFilm(bytes);
    if (!result.film || result.film->truncated) state.SkipWithError("the film did not read");
    benchmark::DoNotOptimize(result);
    // Reading is measured; freeing the film afterwards is not.
    state.PauseTiming();
    result.film.reset();
    state.ResumeTiming();
  }
  // Speed is measured in uncompressed film bytes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(uncompressed));
  state.counters["film_bytes"] = static_cast<double>(bytes.size());
}

void BM_ReadPlainFilm(benchmark::State& state) { readFilm(state, FilmCompression::None); }
void BM_ReadZlibFilm(benchmark::State& state) { readFilm(state, FilmCompression::Zlib); }
void BM_ReadLzmaFilm(benchmark::State& state) { readFilm(state, FilmCompression::Lzma); }

}  // namespace

BENCHMARK(BM_ReadPlainFilm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadZlibFilm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLzmaFilm)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
