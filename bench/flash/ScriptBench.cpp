// Speed of the ActionScript interpreter on films: a tight loop of simple
// actions (on registers and on variables), property reads and writes on an
// object, a tick of many clips that each run a short frame script, a tick of
// many attached clips that each move themselves in onEnterFrame, and
// attaching many clips from the library.
//
// Each loop film has two frames carrying the same block, so that every tick
// of the looping movie enters a frame and runs the whole loop once. The block
// ends with a Trace of its result, which the benchmark checks once before
// timing: a loop that was cut short or stopped would measure nothing.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "flash/movie/Movie.h"
#include "flash/swf/Actions.h"
#include "flash/swf/Film.h"
#include "flash/swf/TagCodes.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

using namespace swf::writer;

// Codes the action writer has no name for.
constexpr uint8_t kTrace = 0x26;
constexpr uint8_t kGetVariable = 0x1C;
constexpr uint8_t kSetVariable = 0x1D;
constexpr uint8_t kGetMember = 0x4E;
constexpr uint8_t kSetMember = 0x4F;
constexpr uint8_t kAdd2 = 0x47;
constexpr uint8_t kIncrement = 0x50;
constexpr uint8_t kNewObject = 0x40;
constexpr uint8_t kStoreRegister = 0x87;
constexpr uint8_t kCallMethod = 0x52;
constexpr uint8_t kExportAssets = 56;

// A loop film runs this many actions per tick, give or take one pass.
constexpr int64_t kLoopActions = 1'000'000;

// Counts the records of a block (without End), as the interpreter counts actions.
int64_t CountActions(const Actions& actions) {
  const auto& bytes = actions.records();
  int64_t count = 0;
  for (size_t at = 0; at < bytes.size(); ++count) {
    const uint8_t code = bytes[at++];
    if (code >= 0x80) at += 2 + (bytes[at] | (bytes[at + 1] << 8));
  }
  return count;
}

// One Push of several values, as compilers write them: registers, entries
// of the constant pool and integers.
struct Pushed {
  uint8_t type;
  int32_t value;
};
Pushed R(uint8_t reg) { return {4, reg}; }
Pushed C(uint8_t index) { return {8, index}; }
Pushed I(int32_t number) { return {7, number}; }

Actions Push(std::initializer_list<Pushed> values) {
  std::vector<uint8_t> data;
  for (const Pushed& value : values) {
    data.push_back(value.type);
    const auto bits = static_cast<uint32_t>(value.value);
    data.push_back(static_cast<uint8_t>(bits));
    if (value.type == 7) {
      for (int shift : {8, 16, 24}) data.push_back(static_cast<uint8_t>(bits >> shift));
    }
  }
  return Actions().record(swf::ActionPush, data);
}

Actions StoreRegister(Actions actions, uint8_t reg) {
  return actions.record(kStoreRegister, {reg}).plain(swf::ActionPop);
}

// `start; while (condition) step`, where the condition leaves a boolean.
struct Loop {
  Actions start;
  Actions condition;
  Actions step;

  Actions block() const {
    Actions loop = condition;
    loop.plain(swf::ActionNot).ifTrue(static_cast<int16_t>(step.size() + 5)).append(step);
    loop.jump(static_cast<int16_t>(-(loop.size() + 5)));
    return Actions(start).append(loop);
  }
  // The actions one pass runs: the condition, Not, If, the step and Jump.
  int64_t actionsPerPass() const { return CountActions(condition) + 2 + CountActions(step) + 1; }
  // The actions of `passes` passes and the start.
  int64_t actions(int64_t passes) const { return CountActions(start) + passes * actionsPerPass(); }
};

// r0 counts from 0 to `passes`; `body` runs each time.
Loop RegisterLoop(int32_t passes, const Actions& body) {
  Actions step = body;
  step.append(StoreRegister(Push({R(0)}).plain(kIncrement), 0));
  return {StoreRegister(Push({I(0)}), 0), Push({R(0), I(passes)}).plain(swf::ActionLess2), step};
}

// How many passes of `loop` make about a million actions.
int32_t PassesForMillion(const Loop& loop) { return static_cast<int32_t>(kLoopActions / loop.actionsPerPass()); }

class TraceHost final : public script::Host {
 public:
  void openInBrowser(const std::string&, const std::string&) override {}
  void toggleQuality() override {}
  void stopSounds() override {}
  void trace(const std::string& line) override { last = line; }
  void scriptsStopped(const std::string& why) override { stopped = why; }
  std::string last;
  std::string stopped;
};

std::shared_ptr<const swf::Film> LoopFilm(const Actions& block) {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 100, 200, 255}))).rectangle(0, 0, 180, 180);
  SwfWriter film;
  film.defineShape(1, square).place(1, 1);
  film.tag(swf::DoAction, block.body()).showFrame();
  film.tag(swf::DoAction, block.body()).showFrame();
  return swf::ReadFilm(film.bytes()).film;
}

// Times one tick (one whole run of `block`) after checking that a run
// traces `expected`.
void TimeLoop(benchmark::State& state, const Actions& block, const std::string& expected, int64_t actions) {
  TraceHost host;
  movie::Limits limits;
  limits.maxActionsPerRun = 100'000'000;  // the loops here run past the default on purpose
  movie::Movie movie(LoopFilm(block), limits);
  movie.setHost(&host);
  movie.play();
  movie.tick();
  if (host.last != expected || !host.stopped.empty()) {
    state.SkipWithError(("the loop traced \"" + host.last + "\" (" + host.stopped + ")").c_str());
    return;
  }
  for (auto _ : state) movie.tick();
  state.SetItemsProcessed(state.iterations() * actions);
}

// `i = 0; while (i < n) i++` with i in a register.
void BM_LoopOnRegister(benchmark::State& state) {
  const int32_t passes = PassesForMillion(RegisterLoop(1, {}));
  const Loop loop = RegisterLoop(passes, {});
  TimeLoop(state, loop.block().pushRegister(0).plain(kTrace), std::to_string(passes), loop.actions(passes));
}
BENCHMARK(BM_LoopOnRegister)->Unit(benchmark::kMillisecond);

// The same loop with i a variable of the timeline, named through the
// constant pool: every pass reads it by name twice and writes it once.
void BM_LoopOnVariable(benchmark::State& state) {
  auto variableLoop = [](int32_t passes) {
    return Loop{Actions().constantPool({"i"}).append(Push({C(0), I(0)})).plain(kSetVariable),
                Push({C(0)}).plain(kGetVariable).append(Push({I(passes)})).plain(swf::ActionLess2),
                Push({C(0), C(0)}).plain(kGetVariable).plain(kIncrement).plain(kSetVariable)};
  };
  const int32_t passes = PassesForMillion(variableLoop(1));
  const Loop loop = variableLoop(passes);
  TimeLoop(state, loop.block().append(Push({C(0)})).plain(kGetVariable).plain(kTrace), std::to_string(passes),
           loop.actions(passes));
}
BENCHMARK(BM_LoopOnVariable)->Unit(benchmark::kMillisecond);

// `o.x = o.x + 1` a million times: a million reads and a million writes of
// a member. The object (in r1) holds `Arg` properties and the loop works on
// the last one made, so the larger object is searched through its index.
void BM_MemberReadWrite(benchmark::State& state) {
  constexpr int32_t kPasses = 1'000'000;
  const int properties = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  for (int i = 0; i < properties; ++i) names.push_back("p" + std::to_string(i));
  const auto last = static_cast<uint8_t>(properties - 1);
  Actions block = Actions().constantPool(names);
  block.append(StoreRegister(Actions().pushInteger(0).pushString("Object").plain(kNewObject), 1));
  for (int i = 0; i < properties; ++i) block.append(Push({R(1), C(static_cast<uint8_t>(i)), I(0)})).plain(kSetMember);
  const Actions update =
      Push({R(1), C(last), R(1), C(last)}).plain(kGetMember).append(Push({I(1)})).plain(kAdd2).plain(kSetMember);
  const Loop loop = RegisterLoop(kPasses, update);
  block.append(loop.block()).append(Push({R(1), C(last)})).plain(kGetMember).plain(kTrace);
  TimeLoop(state, block, std::to_string(kPasses), loop.actions(kPasses));
  state.counters["accesses"] = benchmark::Counter(2.0 * kPasses * double(state.iterations()),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MemberReadWrite)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// `Arg` clips of a sprite of two frames, each frame with a short script
// (`n++` on the clip's own variable): one tick enters a frame in every clip
// and runs its script.
void BM_TickClipScripts(benchmark::State& state) {
  const int clips = static_cast<int>(state.range(0));
  Actions script = Actions().constantPool({"n"});
  script.append(Push({C(0), C(0)})).plain(kGetVariable).plain(kIncrement).plain(kSetVariable);
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 100, 200, 255}))).rectangle(0, 0, 180, 180);
  TagWriter sprite;
  sprite.place(1, 1).tag(swf::DoAction, script.body()).showFrame();
  sprite.tag(swf::DoAction, script.body()).showFrame();
  SwfWriter film;
  film.defineShape(1, square).defineSprite(2, sprite);
  for (int i = 0; i < clips; ++i) film.place(2, static_cast<uint16_t>(i + 1), Translate(i % 40 * 200, i / 40 * 200));
  film.showFrame();
  TraceHost host;
  movie::Movie movie(swf::ReadFilm(film.bytes()).film);
  movie.setHost(&host);
  movie.play();
  movie.tick();
  for (auto _ : state) movie.tick();
  if (!host.stopped.empty()) state.SkipWithError(("the scripts were stopped: " + host.stopped).c_str());
  state.SetItemsProcessed(state.iterations() * clips);
}
BENCHMARK(BM_TickClipScripts)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A film whose library exports a one-frame sprite as "ball" and whose first
// frame attaches `clips` of them to the root, at depths 0 up, calling each
// "b" followed by its depth. `each` runs after an attach with the new clip
// on the stack and must consume it. The frame ends with trace(r0), the count.
std::shared_ptr<const swf::Film> AttachFilm(int32_t clips, const Actions& each) {
  ShapeBuilder square(3);
  square.fill1(square.addFill(SolidFill({0, 100, 200, 255}))).rectangle(0, 0, 180, 180);
  TagWriter sprite;
  sprite.place(1, 1).showFrame();
  Actions attach = Push({R(0)}).pushString("b").append(Push({R(0)})).plain(kAdd2);
  attach.pushString("ball").append(Push({I(3)})).pushString("this").plain(kGetVariable);
  attach.pushString("attachMovie").plain(kCallMethod).append(each);
  const Loop loop = RegisterLoop(clips, attach);
  Actions frame = Actions().defineFunction("move", {}, Actions()
                                                         .pushString("this").plain(kGetVariable)
                                                         .pushString("_x")
                                                         .pushString("this").plain(kGetVariable)
                                                         .pushString("_x").plain(kGetMember)
                                                         .append(Push({I(1)})).plain(kAdd2)
                                                         .plain(kSetMember));
  frame.append(loop.block()).pushRegister(0).plain(kTrace).stop();
  SwfWriter film;
  film.defineShape(1, square).defineSprite(2, sprite).tag(kExportAssets, swf::writer::ExportAssetsBody({{2, "ball"}}));
  film.tag(swf::DoAction, frame.body()).showFrame();
  return swf::ReadFilm(film.bytes()).film;
}

// Starts a movie of `film` and runs its first frame; false (and the
// benchmark skipped) unless the frame traced `expected`.
bool StartMovie(benchmark::State& state, movie::Movie& movie, TraceHost& host, const std::string& expected) {
  movie.setHost(&host);
  movie.play();
  movie.tick();
  if (host.last == expected && host.stopped.empty()) return true;
  state.SkipWithError(("the first frame traced \"" + host.last + "\" (" + host.stopped + ")").c_str());
  return false;
}

// `Arg` attached clips, each with `onEnterFrame = move` where move does
// `this._x = this._x + 1`: one tick runs every handler. Drawing is not part
// of a tick.
void BM_TickOnEnterFrame(benchmark::State& state) {
  const auto clips = static_cast<int32_t>(state.range(0));
  const Actions setHandler =
      Actions().pushString("onEnterFrame").pushString("move").plain(kGetVariable).plain(kSetMember);
  TraceHost host;
  movie::Movie movie(AttachFilm(clips, setHandler));
  if (!StartMovie(state, movie, host, std::to_string(clips))) return;
  movie.tick();
  for (auto _ : state) movie.tick();
  if (!host.stopped.empty()) state.SkipWithError(("the scripts were stopped: " + host.stopped).c_str());
  state.SetItemsProcessed(state.iterations() * clips);
}
BENCHMARK(BM_TickOnEnterFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The first frame of a film that attaches `Arg` clips from its library, in
// a loop of attachMovie calls; a new movie each time, made outside the timing.
void BM_AttachMovie(benchmark::State& state) {
  const auto clips = static_cast<int32_t>(state.range(0));
  const auto film = AttachFilm(clips, Actions().plain(swf::ActionPop));
  for (auto _ : state) {
    state.PauseTiming();
    TraceHost host;
    auto movie = std::make_unique<movie::Movie>(film);
    state.ResumeTiming();
    const bool ran = StartMovie(state, *movie, host, std::to_string(clips));
    state.PauseTiming();
    movie.reset();
    state.ResumeTiming();
    if (!ran) return;
  }
  state.SetItemsProcessed(state.iterations() * clips);
}
BENCHMARK(BM_AttachMovie)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
