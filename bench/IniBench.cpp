// Reading one key from a 1 MB settings file (target: under 2 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/IniFile.h"

namespace {

std::string MakeLargeIni() {
  const std::string path = (std::filesystem::temp_directory_path() / "plyvanto-bench.inf").string();
  std::ofstream out(path, std::ios::binary);
  size_t written = 0;
  // Sections of 40 keys are written until at least 1 MiB is reached. The size is checked only
  // between sections, so the file runs slightly over.
  for (int section = 0; written < 1024 * 1024; ++section) {
    const std::string header = "[Section" + std::to_string(section) + "]\r\n";
    out << header;
    written += header.size();
    for (int key = 0; key < 40; ++key) {
      const std::string line = "Key" + std::to_string(key) + " = value of key " + std::to_string(key) + "\r\n";
      out << line;
      written += line.size();
    }
  }
  // The wanted key comes last, so the lookup has to pass all the filler first.
  out << "[Settings]\r\nPath=film.swf\r\n";
  return path;
}

void BM_ReadKeyFrom1MBFile(benchmark::State& state) {
  const std::string path = MakeLargeIni();
  // The file is made once outside the timed loop and removed after it, so only the lookups are
  // timed.
  for (auto _ : state) benchmark::DoNotOptimize(GetIniValue("Settings", "Path", "", path));
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadKeyFrom1MBFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
