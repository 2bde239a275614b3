// Speed of what films with actions and buttons cost each tick and each mouse
// move: frame actions in many sprites, a goto loop that runs until its
// budget ends it, and finding the button under the pointer among many.
#include <benchmark/benchmark.h>

#include "flash/movie/Movie.h"
#include "flash/render/ButtonHitTest.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

std::shared_ptr<const swf::Film> Read(const SwfWriter& film) { return swf::ReadFilm(film.bytes()).film; }

ShapeBuilder Square() {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 100, 200, 255}))).rectangle(0, 0, 180, 180);
  return square;
}

// `sprites` sprites of 8 frames, each frame with a block: most play on and
// name their own frame by a pushed number (a goto that stays), the last
// goes back to a label.
std::shared_ptr<const swf::Film> SpritesWithActions(int sprites) {
  TagWriter sprite;
  sprite.place(1, 1).frameLabel("top");
  for (int frame = 0; frame < 8; ++frame) {
    const Actions block = frame == 7 ? Actions().pushString("top").gotoFrame2(true)
                                     : Actions().play().pushInteger(frame + 1).gotoFrame2(true);
    sprite.tag(swf::DoAction, block.body()).showFrame();
  }
  SwfWriter film;
  film.defineShape(1, Square()).defineSprite(2, sprite);
  for (int i = 0; i < sprites; ++i) film.place(2, static_cast<uint16_t>(i + 1), Translate(i % 40 * 200, i / 40 * 200));
  film.showFrame().showFrame();
  return Read(film);
}

// One tick of the whole movie: every sprite enters a frame and runs its block.
void BM_TickSpritesWithActions(benchmark::State& state) {
  movie::Movie movie(SpritesWithActions(int(state.range(0))));
  movie.play();
  movie.tick();
  for (auto _ : state) movie.tick();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickSpritesWithActions)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Two frames that send each other back and forth with no ShowFrame between:
// each tick runs until the run's block limit ends it.
void BM_TickRunawayGotoLoop(benchmark::State& state) {
  SwfWriter film;
  film.defineShape(1, Square()).place(1, 1).showFrame();
  for (int frame = 1; frame < 6; ++frame) {
    if (frame == 2) film.tag(swf::DoAction, Actions().gotoFrame(5).play().body());
    if (frame == 5) film.tag(swf::DoAction, Actions().gotoFrame(2).play().body());
    film.move(1, Translate(frame * 100, 0)).showFrame();
  }
  movie::Movie movie(Read(film));
  movie.play();
  for (auto _ : state) movie.tick();
}
BENCHMARK(BM_TickRunawayGotoLoop)->Unit(benchmark::kMillisecond);

// The control's work for one mouse move: the button under the pointer among
// a grid of buttons, then the move itself (a roll over or out).
void BM_PointerOverButtons(benchmark::State& state) {
  const int count = int(state.range(0));
  ButtonBuilder button(2);
  button.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).record(swf::ButtonOver, 1, 1, Translate(10, 10));
  button.on(swf::ConditionIdleToOverUp, Actions().play()).on(swf::ConditionOverUpToIdle, Actions().stop());
  SwfWriter film;
  film.frameSize({0, 8000, 0, 8000}).defineShape(1, Square()).tag(swf::DefineButton2, button.body(2));
  for (int i = 0; i < count; ++i) film.place(2, static_cast<uint16_t>(i + 1), Translate(i % 40 * 200, i / 40 * 200));
  film.showFrame();
  movie::Movie movie(Read(film));
  flash::render::ButtonHitTest hitTest;
  const QTransform view = QTransform::fromScale(0.05, 0.05);
  int step = 0;
  for (auto _ : state) {
    // Alternately over the first button and over the gap beside it.
    const QPointF point = (step++ % 2 == 0) ? QPointF(4, 4) : QPointF(9.5, 4);
    movie.pointerMoved(hitTest.buttonAt(movie, view, point));
  }
}
BENCHMARK(BM_PointerOverButtons)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
