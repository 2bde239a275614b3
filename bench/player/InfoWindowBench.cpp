// What an open film information window costs the player while it sits idle on
// the screen: process CPU time over a few seconds of the event loop, with the
// film stopped and playing, with and without the window. The window's added
// share of one core must stay under 2 %.
//
// "Naive1ms" drives the same refresh from a QTimer at 1 ms, for comparison with
// the window's own refresh (each frame change plus a coarse timer).
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_info_window
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QTimer>
#include <ctime>

#include "flash/control/FlashControl.h"
#include "platform/RecordingDesktop.h"
#include "player/info/frmInfo.h"
#include "flash/swf/writer/SwfWriter.h"

namespace {

constexpr int kSecondsPerRun = 3;

enum class Window { None, Open, Naive1ms };

// A 24 frames a second film of 120 frames: a red square crossing the stage.
std::string FilmBytes() {
  swf::writer::ShapeBuilder square(3);
  square.fill1(square.addFill(swf::writer::SolidFill({255, 0, 0, 255}))).rectangle(0, 0, 1000, 1000);
  swf::writer::SwfWriter film;
  film.frameSize({0, 8000, 0, 6000}).frameRate(24).setBackgroundColor({255, 255, 255, 255}).defineShape(1, square);
  film.place(1, 1).showFrame();
  for (int frame = 1; frame < 120; ++frame) film.move(1, swf::writer::Translate(frame * 50, 0)).showFrame();
  return film.text();
}

QString FilmFile() {
  static const QString path = [] {
    const QString file = QDir::temp().filePath(QStringLiteral("plyvanto-info-bench.swf"));
    QFile out(file);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const std::string bytes = FilmBytes();
    out.write(bytes.data(), qint64(bytes.size()));
    return file;
  }();
  return path;
}

// Runs the event loop for `seconds` and returns the process CPU time it took,
// as a percentage of the wall time.
double CpuPercentOverEventLoop(int seconds) {
  const std::clock_t cpuStart = std::clock();
  QElapsedTimer wall;
  wall.start();
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  return 100.0 * cpuSeconds / (double(wall.elapsed()) / 1000.0);
}

void InfoWindowCpu(benchmark::State& state, Window window, bool playing) {
  platform::ScopedRecordingDesktop desktop;
  flash::FlashControl player;
  player.resize(552, 396);
  player.show();
  player.setLoop(true);
  player.setMovie(FilmFile());
  if (player.TotalFrames() == 0) {
    state.SkipWithError("the film was not read");
    return;
  }
  if (!playing) player.Stop();

  player::frmInfo info(player, {});
  info.Form_Load();
  QTimer naive;
  if (window == Window::Open) info.ToggleInfoWindow(player::frmInfo::ToggleSource::Menu);
  if (window == Window::Naive1ms) {
    info.show();
    naive.setInterval(1);
    QObject::connect(&naive, &QTimer::timeout, &info, &player::frmInfo::Timer_Timer);
    naive.start();
  }
  CpuPercentOverEventLoop(1);  // settle: first paints, caches

  double percent = 0;
  for (auto _ : state) percent = CpuPercentOverEventLoop(kSecondsPerRun);
  state.counters["cpu_percent_of_one_core"] = percent;
}

}  // namespace

BENCHMARK_CAPTURE(InfoWindowCpu, Stopped_NoWindow, Window::None, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(InfoWindowCpu, Stopped_WindowOpen, Window::Open, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(InfoWindowCpu, Stopped_Naive1ms, Window::Naive1ms, false)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(InfoWindowCpu, Playing_NoWindow, Window::None, true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(InfoWindowCpu, Playing_WindowOpen, Window::Open, true)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(InfoWindowCpu, Playing_Naive1ms, Window::Naive1ms, true)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
