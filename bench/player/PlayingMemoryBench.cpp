// The player's resident memory while it plays a 1 MB film: the built
// `plyvanto` is started headless on a film of 500 shapes (a third each solid,
// linear and radial gradients) moving over five seconds, with more shape
// definitions in its dictionary to make up the size. Target: under 80 MB.
//
//   build/bench/bench_playing_memory
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <random>

#include <unistd.h>

#include "bench/flash/RenderFilms.h"

namespace {

constexpr int kShapes = 500;
constexpr int kFrames = 120;  // five seconds at 24 frames a second
constexpr size_t kFilmBytes = 1u << 20;

std::vector<uint8_t> MovingFilm() {
  using namespace renderbench;
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> x(0, 552 * 20);
  std::uniform_int_distribution<int> y(0, 396 * 20);
  std::uniform_real_distribution<double> radius(150, 400);
  swf::writer::SwfWriter film;
  film.frameSize({0, 552 * 20, 0, 396 * 20}).frameRate(24).setBackgroundColor({255, 255, 255, 255});
  std::vector<swf::Matrix> places;
  for (uint16_t id = 1; id <= kShapes || film.data().size() < kFilmBytes * 9 / 10; ++id) {
    const double r = radius(random);
    swf::writer::ShapeBuilder shape(3);
    shape.fill1(shape.addFill(FillFor(id, FillMix::ThirdsSolidLinearRadial, random, r)));
    Blob(shape, r);
    film.defineShape(id, shape);
    if (id <= kShapes) places.push_back(swf::writer::Translate(x(random), y(random)));
  }
  for (uint16_t i = 0; i < kShapes; ++i) film.place(uint16_t(i + 1), uint16_t(i + 1), places[i]);
  film.showFrame();
  // Every frame moves a different tenth of the shapes a few pixels.
  for (int frame = 1; frame < kFrames; ++frame) {
    for (int i = frame % 10; i < kShapes; i += 10) {
      places[i].tx += (frame % 20 < 10) ? 60 : -60;
      film.move(uint16_t(i + 1), places[i]);
    }
    film.showFrame();
  }
  return film.bytes();
}

// A "Vm...:  1234 kB" line of /proc/PID/status, in megabytes (-1 when absent).
double StatusMegabytes(qint64 pid, const QByteArray& key) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(key + ':')) return line.mid(key.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
  }
  return -1;
}

// Processor seconds the process has used so far: shows that the film plays.
double ProcessorSeconds(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  // The fields after the program's name, which is in parentheses.
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return -1;
  return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

void PlayingMemory(benchmark::State& state) {
  QTemporaryDir folder;
  const QString filmPath = folder.filePath(QStringLiteral("moving.swf"));
  const std::vector<uint8_t> bytes = MovingFilm();
  QFile film(filmPath);
  if (!film.open(QIODevice::WriteOnly) || film.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
    state.SkipWithError("the film could not be written");
    return;
  }
  film.close();

  for (auto _ : state) {
    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    player.setProcessEnvironment(environment);
    player.start(QStringLiteral(PLYVANTO_DIST_DIR "/plyvanto"), {filmPath});
    if (!player.waitForStarted(5000)) {
      state.SkipWithError("plyvanto did not start");
      return;
    }
    // Sampled while the film plays; the peak covers loading and every frame so far.
    double resident = 0;
    for (int sample = 0; sample < 40; ++sample) {
      QThread::msleep(100);
      resident = std::max(resident, StatusMegabytes(player.processId(), "VmRSS"));
    }
    state.counters["resident_MB"] = resident;
    state.counters["peak_resident_MB"] = StatusMegabytes(player.processId(), "VmHWM");
    state.counters["player_cpu_s"] = ProcessorSeconds(player.processId());
    state.counters["film_MB"] = double(bytes.size()) / (1 << 20);
    player.kill();
    player.waitForFinished(5000);
  }
}
BENCHMARK(PlayingMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
