// Extracting a 10 MB film from the end of a 1 GB projector. With the trailer
// only the film is read (target: under 50 ms with the file in the page cache);
// without it the whole file is scanned (target: 1 GB/s or more).
//
// The projector is written to the temporary folder once (1 GB of program-like
// bytes: every value but "S", so no signature, but plenty of "W" for the scan
// to look at) and removed at the end.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "flash/swf/writer/SwfWriter.h"
#include "player/tools/EmbeddedFilm.h"

namespace {

constexpr qint64 kProgramSize = qint64{1} << 30;
constexpr size_t kFilmPayload = 10u << 20;
constexpr uint16_t kDefineBinaryData = 87;

std::string TenMegabyteFilm() {
  std::vector<uint8_t> payload(kFilmPayload, 0x11);
  swf::writer::SwfWriter film;
  film.version(9).tag(kDefineBinaryData, payload).showFrame();
  return film.text();
}

std::string LittleEndian32(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

class Projector {
 public:
  Projector() : folder_(QString::fromStdString(std::filesystem::temp_directory_path().string())) {
    QFile file(folder_.filePath(kName));
    if (!file.open(QIODevice::WriteOnly)) return;
    std::vector<char> block(1 << 20);
    uint32_t state = 2463534242u;
    for (qint64 written = 0; written < kProgramSize; written += static_cast<qint64>(block.size())) {
      for (char& byte : block) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
        if (byte == 'S') byte = 's';
      }
      file.write(block.data(), static_cast<qint64>(block.size()));
    }
    film_ = TenMegabyteFilm();
    file.write(film_.data(), static_cast<qint64>(film_.size()));
    filmEnd_ = file.pos();
    ready_ = true;
  }
  ~Projector() {
    QFile::remove(folder_.filePath(kName));
    QFile::remove(folder_.filePath(QStringLiteral("plyvanto-bench-projector.swf")));
  }

  // The projector with or without the trailer after the film.
  bool setTrailer(bool present) {
    QFile file(folder_.filePath(kName));
    if (!ready_ || !file.open(QIODevice::ReadWrite) || !file.resize(filmEnd_)) return false;
    if (!present) return true;
    const std::string trailer = LittleEndian32(0xFA123456u) + LittleEndian32(static_cast<uint32_t>(film_.size()));
    return file.seek(filmEnd_) && file.write(trailer.data(), 8) == 8;
  }

  const QDir& folder() const { return folder_; }
  static inline const QString kName = QStringLiteral("plyvanto-bench-projector.exe");

 private:
  QDir folder_;
  std::string film_;
  qint64 filmEnd_ = 0;
  bool ready_ = false;
};

Projector& SharedProjector() {
  static Projector projector;
  return projector;
}

void Extract(benchmark::State& state, bool withTrailer) {
  Projector& projector = SharedProjector();
  if (!projector.setTrailer(withTrailer)) {
    state.SkipWithError("the projector could not be written to the temporary folder");
    return;
  }
  // Once outside the timing, so that the file is in the page cache.
  player::tools::ExtractEmbeddedFilm(projector.folder().path(), Projector::kName);
  for (auto _ : state) {
    const auto report = player::tools::ExtractEmbeddedFilm(projector.folder().path(), Projector::kName);
    if (report.outcome != player::tools::ExtractionOutcome::Extracted || report.film.offset != kProgramSize) {
      state.SkipWithError("the film was not found where it lies");
      return;
    }
  }
  if (!withTrailer) state.SetBytesProcessed(state.iterations() * kProgramSize);
}

void BM_ExtractWithTrailer(benchmark::State& state) { Extract(state, true); }
void BM_ExtractByScan(benchmark::State& state) { Extract(state, false); }

BENCHMARK(BM_ExtractWithTrailer)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(BM_ExtractByScan)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;  // the shared projector is removed as the program ends
}
