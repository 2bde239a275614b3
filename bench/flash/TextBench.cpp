// Text speed: a frame of 1000 glyphs of embedded text (block capitals with
// curves and overlapping bars) at 552 x 396, anti-aliased. The steady frame
// draws glyph outlines converted before; the first frame converts them too.
#include <benchmark/benchmark.h>

#include <QImage>
#include <string>

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/BlockFont.h"
#include "flash/swf/writer/FontWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

constexpr int kLines = 25;
constexpr int kGlyphsPerLine = 40;

// 25 lines of 40 letters filling the stage, in four colours.
std::shared_ptr<const swf::Film> TextFilm() {
  const std::string letters = "HELLOTILEHOLELITOTHELIOTEHOLLITHOTELLOIT";
  swf::TextDefinition text(2);
  text.bounds = {0, 552 * 20, 0, 396 * 20};
  const swf::Rgba colors[] = {{0, 0, 0, 255}, {200, 30, 30, 255}, {20, 110, 40, 255}, {30, 60, 200, 255}};
  for (int line = 0; line < kLines; ++line) {
    swf::TextRecord record;
    record.fontId = 1;
    record.height = 400;
    record.color = colors[line % 4];
    record.xOffset = 100;
    record.yOffset = int16_t(300 + line * 316);
    const std::string row = letters.substr(size_t(line % 5)) + letters.substr(0, size_t(line % 5));
    record.glyphs = swf::writer::BlockGlyphs(row.substr(0, kGlyphsPerLine), record.height);
    text.records.push_back(record);
  }
  swf::writer::SwfWriter film;
  film.frameSize({0, 552 * 20, 0, 396 * 20}).frameRate(24).setBackgroundColor({255, 255, 255, 255});
  film.tag(swf::DefineFont2, swf::writer::BlockFont(2).body(1)).tag(swf::DefineText, swf::writer::TextBody(text));
  film.place(2, 1).showFrame();
  return swf::ReadFilm(film.bytes()).film;
}

void Draw(flash::render::FrameRenderer& renderer, const movie::Movie& player, const QTransform& transform,
          QImage& image) {
  const flash::render::DrawList items = renderer.collect(player, transform);
  renderer.paintRegion(image, items, QRegion(image.rect()), Qt::white, true);
}

void BM_TextFrame(benchmark::State& state) {
  const auto film = TextFilm();
  movie::Movie player(film);
  flash::render::FrameRenderer renderer;
  flash::render::ViewSettings view;
  view.size = QSize(552, 396);
  const QTransform transform = flash::render::ViewTransform(player, view);
  QImage image(view.size, QImage::Format_ARGB32_Premultiplied);
  Draw(renderer, player, transform, image);  // converts the glyphs and the text
  for (auto _ : state) Draw(renderer, player, transform, image);
  state.counters["glyphs"] = kLines * kGlyphsPerLine;
}
BENCHMARK(BM_TextFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A renderer that has drawn nothing yet: glyph outlines and the text's paths
// are made before the frame is drawn.
void BM_TextFirstFrame(benchmark::State& state) {
  const auto film = TextFilm();
  movie::Movie player(film);
  flash::render::ViewSettings view;
  view.size = QSize(552, 396);
  const QTransform transform = flash::render::ViewTransform(player, view);
  QImage image(view.size, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    flash::render::FrameRenderer renderer;
    Draw(renderer, player, transform, image);
  }
}
BENCHMARK(BM_TextFirstFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
