#pragma once
// Plays a film without a window and collects what its actions trace: the
// trace mode of plyvanto-render and the conformance runner share it.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flash/script/ScriptTargets.h"
#include "flash/swf/Film.h"

namespace movie {
class Movie;
}

namespace flash::tools {

// Keeps the traced lines; nothing else the film asks for leaves it. Lines
// past `mostBytes` of text in all are dropped, and `overflowed` says so.
class TraceRecorder final : public script::Host {
 public:
  explicit TraceRecorder(size_t mostBytes) : mostBytes_(mostBytes) {}

  void openInBrowser(const std::string&, const std::string&) override {}
  void toggleQuality() override {}
  void stopSounds() override {}
  void trace(const std::string& line) override;

  std::vector<std::string> lines;
  bool overflowed = false;

 private:
  size_t mostBytes_;
  size_t bytes_ = 0;
};

// Bounds on one run, checked between frames: a film that runs away (a frame
// that traces without end, or slow frames) is cut short instead of holding up
// the caller.
struct TraceGuard {
  size_t mostOutputBytes = 16u << 20;
  std::optional<std::chrono::steady_clock::time_point> deadline;
};

struct TraceRun {
  std::vector<std::string> lines;
  int framesRun = 0;
  // The guard ended the run before all frames ran, or lines were dropped.
  bool cutShort = false;
};

// What the run gives the film besides time.
struct TraceSurroundings {
  // Its scripts may load the files of this folder (none when empty).
  std::filesystem::path filmFolder;
  // The film's sound is mixed here (stereo at 44.1 kHz), a frame's time
  // after each frame run.
  std::vector<int16_t>* audio = nullptr;
  // Called after each frame run (the first is 1), e.g. to feed input.
  std::function<void(movie::Movie&, int frame)> afterFrame;
};

// Plays `frames` frames from the film's start, counting the first: the first
// frame's actions run, then frames - 1 ticks (at least the first frame runs).
// The film loops, as in the player.
TraceRun RunForTrace(std::shared_ptr<const swf::Film> film, int frames, const TraceGuard& guard = {},
                     const TraceSurroundings& surroundings = {});

}  // namespace flash::tools
