// The thumbnailer's cost on real films: the built `plyvanto-render --size N`
// is run on each film of a folder the way a file manager runs it, and the
// wall time, processor time and peak resident memory of that process are
// reported. Target: a few seconds at most and a bounded memory on every film
// (the tool itself stops at 10 s and 1 GiB).
//
//   build/bench/bench_thumbnailer FOLDER_OF_FILMS [--benchmark_repetitions=5]
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kThumbnailSize = 256;  // the "large" thumbnail of file managers

struct RunResult {
  bool madeThumbnail = false;
  double processorSeconds = 0;
  double peakResidentMegabytes = 0;
};

// Runs the render tool once as a child process; its resource use comes from wait4.
RunResult RenderThumbnail(const std::string& film, const std::string& picture) {
  const std::string program = PLYVANTO_DIST_DIR "/plyvanto-render";
  const std::string size = std::to_string(kThumbnailSize);
  std::vector<std::string> words = {program, "--size", size, film, picture};
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  RunResult result;
  std::filesystem::remove(picture);
  // The tool names each picture it writes; that line is no part of the report.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return result;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return result;
  result.processorSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                            double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  result.peakResidentMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  result.madeThumbnail = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(picture);
  return result;
}

void Thumbnail(benchmark::State& state, const std::string& film, const std::string& picture) {
  double peak = 0;
  double processor = 0;
  for (auto _ : state) {
    const RunResult run = RenderThumbnail(film, picture);
    if (!run.madeThumbnail) {
      state.SkipWithError("no thumbnail was made (the film broke the tool's bounds or could not be read)");
      break;
    }
    peak = std::max(peak, run.peakResidentMegabytes);
    processor += run.processorSeconds;
  }
  state.counters["peak_resident_MB"] = peak;
  state.counters["processor_s"] = benchmark::Counter(processor, benchmark::Counter::kAvgIterations);
  state.counters["film_kB"] = double(std::filesystem::file_size(film)) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
    std::fprintf(stderr, "usage: %s FOLDER_OF_FILMS [benchmark options]\n", argv[0]);
    return 2;
  }
  std::vector<std::filesystem::path> films;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (entry.is_regular_file() && extension == ".swf") films.push_back(entry.path());
  }
  std::sort(films.begin(), films.end());
  const std::filesystem::path pictures = std::filesystem::temp_directory_path() / ("plyvanto-thumbnails-" + std::to_string(getpid()));
  std::filesystem::create_directories(pictures);
  for (const auto& film : films) {
    const std::string picture = (pictures / (film.stem().string() + ".png")).string();
    benchmark::RegisterBenchmark(("Thumbnail/" + film.stem().string()).c_str(), Thumbnail, film.string(), picture)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(pictures);
  return 0;
}
