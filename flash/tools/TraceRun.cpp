#include "flash/tools/TraceRun.h"

#include "flash/movie/Movie.h"

namespace flash::tools {

void TraceRecorder::trace(const std::string& line) {
  if (overflowed || line.size() > mostBytes_ - bytes_) {
    overflowed = true;
    return;
  }
  bytes_ += line.size();
  lines.push_back(line);
}

TraceRun RunForTrace(std::shared_ptr<const swf::Film> film, int frames, const TraceGuard& guard,
                     const std::filesystem::path& filmFolder) {
  TraceRecorder recorder(guard.mostOutputBytes);
  TraceRun run;
  {
    movie::Movie player(std::move(film));
    player.setHost(&recorder);
    if (!filmFolder.empty()) player.setFilmFolder(filmFolder);
    player.setLoop(true);
    player.play();
    player.runPendingActions();
    player.finishLoads();
    run.framesRun = 1;
    const auto guardFired = [&] {
      return recorder.overflowed || (guard.deadline && std::chrono::steady_clock::now() > *guard.deadline);
    };
    for (; run.framesRun < frames && !guardFired(); ++run.framesRun) player.tick();
    run.cutShort = recorder.overflowed || run.framesRun < frames;
  }
  run.lines = std::move(recorder.lines);
  return run;
}

}  // namespace flash::tools
