#include "flash/tools/TraceRun.h"

#include <cmath>

#include "flash/movie/Movie.h"

namespace flash::tools {

namespace {

// A film that declares no rate plays at this one, as in the player.
constexpr double kRateWhenNone = 12.0;

}  // namespace

void TraceRecorder::trace(const std::string& line) {
  if (overflowed || line.size() > mostBytes_ - bytes_) {
    overflowed = true;
    return;
  }
  bytes_ += line.size();
  lines.push_back(line);
}

TraceRun RunForTrace(std::shared_ptr<const swf::Film> film, int frames, const TraceGuard& guard,
                     const TraceSurroundings& surroundings) {
  std::vector<int16_t>* audio = surroundings.audio;
  TraceRecorder recorder(guard.mostOutputBytes);
  TraceRun run;
  {
    // Sound is mixed by the film's time: after n frames, n frame intervals of it.
    double rate = film ? film->header.framesPerSecond() : 0;
    if (rate <= 0) rate = kRateWhenNone;
    const auto mixTo = [&](movie::Movie& player, int framesDone) {
      if (!audio) return;
      const auto total = static_cast<size_t>(std::llround(framesDone * sound::kOutputRate / rate)) * 2;
      if (total <= audio->size()) return;
      const size_t start = audio->size();
      audio->resize(total);
      player.sound().mix(std::span(*audio).subspan(start));
    };
    movie::Movie player(std::move(film));
    player.setHost(&recorder);
    if (!surroundings.filmFolder.empty()) player.setFilmFolder(surroundings.filmFolder);
    player.setLoop(true);
    player.play();
    player.runPendingActions();
    player.finishLoads();
    run.framesRun = 1;
    mixTo(player, 1);
    if (surroundings.afterFrame) surroundings.afterFrame(player, 1);
    const auto guardFired = [&] {
      return recorder.overflowed || (guard.deadline && std::chrono::steady_clock::now() > *guard.deadline);
    };
    for (; run.framesRun < frames && !guardFired(); ++run.framesRun) {
      player.tick();
      mixTo(player, run.framesRun + 1);
      if (surroundings.afterFrame) surroundings.afterFrame(player, run.framesRun + 1);
    }
    // Files asked for by the last frames still arrive, and those their
    // handlers ask for in turn, as a player left running would show.
    constexpr int kMostLoadRounds = 100;
    for (int round = 0; round < kMostLoadRounds && player.loadsPending() && !guardFired(); ++round) {
      player.finishLoads();
    }
    run.cutShort = recorder.overflowed || run.framesRun < frames;
  }
  run.lines = std::move(recorder.lines);
  return run;
}

}  // namespace flash::tools
