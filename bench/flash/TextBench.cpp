// Text speed: a frame of 1000 glyphs of embedded text (block capitals with
// curves and overlapping bars) at 552 x 396, anti-aliased. The steady frame
// draws glyph outlines converted before; the first frame converts them too.
// And a frame of a film whose script gives 200 dynamic fields bound to
// variables new text every frame: the tick, the fields' layout and drawing;
// once with texts that come back (two, in turn), once with texts never seen.
#include <benchmark/benchmark.h>

#include <QImage>
#include <string>

#include "DrawFrames.h"

#include "flash/movie/Movie.h"
#include "flash/render/FrameRenderer.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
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

constexpr int kBoundFields = 200;

// 200 fields in 8 columns and 25 rows, each bound to its variable v0..v199.
swf::writer::SwfWriter BoundFieldsStage() {
  swf::writer::SwfWriter film;
  film.frameSize({0, 552 * 20, 0, 396 * 20}).frameRate(24).setBackgroundColor({255, 255, 255, 255});
  film.tag(swf::DefineFont2, swf::writer::BlockFont(2).body(1));
  for (int i = 0; i < kBoundFields; ++i) {
    swf::EditTextDefinition field(static_cast<uint16_t>(2 + i));
    field.bounds = {0, 1380, 0, 300};
    field.readOnly = true;
    field.noSelect = true;
    field.useOutlines = true;
    field.fontId = 1;
    field.fontHeight = 220;
    field.textColor = swf::Rgba{0, 0, 0, 255};
    field.variableName = "v" + std::to_string(i);
    film.tag(swf::DefineEditText, swf::writer::EditTextBody(field));
    swf::PlaceObjectTag placed;
    placed.depth = static_cast<uint16_t>(1 + i);
    placed.characterId = field.id;
    placed.matrix = swf::Matrix{1, 0, 0, 1, (i % 8) * 1380, (i / 8) * 316};
    film.placeObject2(placed);
  }
  return film;
}

// Each of the two frames sets all 200 variables to a text of its own.
std::vector<uint8_t> BoundFieldsFilm() {
  swf::writer::SwfWriter film = BoundFieldsStage();
  for (const char* text : {"HELLO THEO", "TOILET HOLE"}) {
    swf::writer::Actions script;
    for (int i = 0; i < kBoundFields; ++i) {
      script.pushString("v" + std::to_string(i)).pushString(text).plain(0x1D);  // SetVariable
    }
    film.tag(swf::DoAction, script.body()).showFrame();
  }
  return film.bytes();
}

// Every frame gives every field a text it has never shown and no other field
// shows: "HELLO THEO " and a number made of the frame's count and the field's.
// (The digits are not in the font: they take no room and draw nothing.)
std::vector<uint8_t> NewTextsFilm() {
  swf::writer::SwfWriter film = BoundFieldsStage();
  swf::writer::Actions start;
  start.pushString("n").pushInteger(0).plain(0x1D);
  film.tag(swf::DoAction, start.body()).showFrame();
  for (int frame = 1; frame <= 2; ++frame) {
    swf::writer::Actions script;
    // n = n + 1
    script.pushString("n").pushString("n").plain(0x1C).pushInteger(1).plain(0x47).plain(0x1D);
    for (int i = 0; i < kBoundFields; ++i) {
      // v<i> = "HELLO THEO " + (n * 1000 + i)
      script.pushString("v" + std::to_string(i)).pushString("HELLO THEO ");
      script.pushString("n").plain(0x1C).pushInteger(1000).plain(0x0C).pushInteger(i).plain(0x47);
      script.plain(0x47).plain(0x1D);
    }
    if (frame == 2) script.gotoFrame(1).play();  // back to the first of the two, playing on
    film.tag(swf::DoAction, script.body()).showFrame();
  }
  return film.bytes();
}

void BM_BoundFields(benchmark::State& state) {
  benchframes::PlayAndDraw(state, BoundFieldsFilm(), QSize(552, 396));
  state.counters["fields"] = kBoundFields;
}
BENCHMARK(BM_BoundFields)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same fields, but no text is ever shown twice: every frame lays out and
// fills 200 new texts, with nothing kept from before to reuse.
void BM_BoundFieldsNewTexts(benchmark::State& state) {
  benchframes::PlayAndDraw(state, NewTextsFilm(), QSize(552, 396));
  state.counters["fields"] = kBoundFields;
}
BENCHMARK(BM_BoundFieldsNewTexts)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
