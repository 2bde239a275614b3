// From the start-up procedure to the first painted frame of the demo film, in
// the built program folder, headless. Target: a median under 250 ms.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_player_startup --benchmark_repetitions=20
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include "flash/control/FlashControl.h"
#include "platform/RecordingDesktop.h"
#include "player/core/StartUp.h"
#include "player/core/WindowRegistry.h"
#include "player/core/frmPlayer.h"

namespace {

// Notes when the control has painted a frame of a loaded film.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(flash::FlashControl& control) : control_(control) { control.installEventFilter(this); }
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &control_ && event->type() == QEvent::Paint && control_.TotalFrames() > 0) painted = true;
    return false;
  }

 private:
  flash::FlashControl& control_;
};

void StartUpToFirstPaintedFrame(benchmark::State& state) {
  const std::string folder = PLYVANTO_DIST_DIR;
  platform::ScopedRecordingDesktop desktop;
  for (auto _ : state) {
    player::PlayerEnvironment environment;
    environment.programFolder = folder;
    environment.commandLine = QString::fromStdString(folder + "/demo.swf");
    player::frmPlayer* window = player::RunStartUp(environment);
    if (!window) {
      state.SkipWithError("the start-up ended the program (is the program folder complete?)");
      break;
    }
    // The paint that counts comes after the load step, when the window is shown.
    PaintWatch watch(*window->Player());
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (!watch.painted) {
      state.SkipWithError("no frame was painted");
      break;
    }
    state.PauseTiming();
    player::Windows().discardAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(StartUpToFirstPaintedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
