// The pace of playing, on simulated time: a 60-second film whose drawing is
// slowed on purpose (each picture takes longer than a frame), played with
// the control's frame clock. Reported as counters:
//   frames_run        frames the film ran in the 60 s (24 fps: 1,440 ± 1 %)
//   max_drift_frames  how far the timeline was from the stream frame being
//                     heard, at worst, once the frames due had run (target:
//                     at most one frame)
//   max_picture_drift the same when the slow picture is finally shown: the
//                     time drawing takes comes on top
// The sound device is simulated: it plays 44,100 frames a second from a
// buffer of the control's size, which the loop fills as the control does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <optional>

#include "flash/control/FrameClock.h"
#include "flash/control/SoundOutput.h"
#include "flash/movie/Movie.h"
#include "flash/swf/Film.h"
#include "flash/swf/writer/SoundWriter.h"

namespace {

using namespace std::chrono_literals;
using Time = std::chrono::nanoseconds;

constexpr int64_t kDeviceRate = 44100;
constexpr uint32_t kStreamRate = 22050;
constexpr int16_t kStep = 20;  // a stream block's samples hold (its frame + 1) * kStep

// A film of `seconds` at `fps`; with `stream`, each frame carries a block
// whose samples all say which frame it is.
std::shared_ptr<const swf::Film> PaceFilm(int fps, int seconds, bool stream) {
  swf::writer::SwfWriter film;
  film.frameRate(fps);
  const swf::SoundShape pcm{swf::SoundFormat::PcmLittle, kStreamRate, true, false};
  if (stream) swf::writer::SoundStreamHead(film, pcm, static_cast<uint16_t>(kStreamRate / fps));
  for (int frame = 0; frame < fps * seconds; ++frame) {
    if (stream) {
      const std::vector<int16_t> block(kStreamRate / static_cast<uint32_t>(fps), static_cast<int16_t>((frame + 1) * kStep));
      swf::writer::SoundStreamBlock(film, swf::writer::PcmBytes(block));
    }
    film.showFrame();
  }
  return swf::ReadFilm(film.bytes()).film;
}

struct PaceResult {
  int64_t framesRun = 0;
  int maxDrift = 0;
  int maxPictureDrift = 0;
};

// Plays the film for 60 s of simulated time: the timer wakes every
// `wake` (late by up to `jitter`), each picture drawn takes `drawing`.
PaceResult Play(const std::shared_ptr<const swf::Film>& film, bool withDevice, Time wake, Time jitter, Time drawing) {
  movie::Movie player(film);
  player.setLoop(false);
  const double fps = film->header.framesPerSecond();
  const auto capacity = static_cast<int64_t>(kDeviceRate * flash::SoundOutput::kBufferSeconds);
  player.sound().setReadAhead(1 + static_cast<int>(std::ceil(flash::SoundOutput::kBufferSeconds * fps)));
  flash::FrameClock clock(fps, 4);
  player.play();
  player.runPendingActions();

  int64_t written = 0;
  std::vector<int16_t> heardTape;  // the left channel of everything sent
  std::vector<int16_t> chunk;
  const auto consumed = [&](Time t) { return std::min<int64_t>(written, t.count() * kDeviceRate / 1'000'000'000); };
  const auto soundClock = [&](Time t) -> std::optional<Time> {
    if (!withDevice || !player.sound().streamPlaying()) return std::nullopt;
    return Time(consumed(t) * 1'000'000'000 / kDeviceRate);
  };
  PaceResult result;
  Time t = 0ns;
  clock.start(clock.follow(t, soundClock(t)));
  uint32_t noise = 1;
  while (t < 60s) {
    const int due = clock.framesDue(clock.follow(t, soundClock(t)));
    for (int i = 0; i < due; ++i) player.tick();
    result.framesRun += due;
    if (withDevice) {
      const int64_t wanted = capacity - (written - consumed(t));
      chunk.resize(static_cast<size_t>(std::max<int64_t>(wanted, 0)) * 2);
      player.sound().mix(chunk);
      for (size_t i = 0; i < chunk.size(); i += 2) heardTape.push_back(chunk[i]);
      written += wanted;
    }
    // The stream frame heard at `when`, or -1 when none is.
    const auto heardFrame = [&](Time when) {
      if (!withDevice || consumed(when) == 0 || !player.sound().streamPlaying()) return -1;
      const int16_t heard = heardTape[static_cast<size_t>(consumed(when) - 1)];
      return static_cast<int>(std::lround(static_cast<double>(heard) / kStep)) - 1;
    };
    if (due > 0) {
      if (const int frame = heardFrame(t); frame >= 0) {
        result.maxDrift = std::max(result.maxDrift, std::abs(player.currentFrame() - frame));
      }
      t += drawing;
      if (const int frame = heardFrame(t); frame >= 0) {
        result.maxPictureDrift = std::max(result.maxPictureDrift, std::abs(player.currentFrame() - frame));
      }
    }
    noise = noise * 1103515245u + 12345u;
    t += wake + (jitter.count() ? Time((noise >> 8) % jitter.count()) : 0ns);
  }
  return result;
}

void BM_PaceOf24FpsWithSlowDrawing(benchmark::State& state) {
  const auto film = PaceFilm(24, 70, false);
  PaceResult result;
  for (auto _ : state) result = Play(film, false, 42ms, 8ms, 55ms);
  state.counters["frames_run"] = static_cast<double>(result.framesRun);
}
BENCHMARK(BM_PaceOf24FpsWithSlowDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StreamSyncWithSlowDrawing(benchmark::State& state) {
  const auto film = PaceFilm(25, 70, true);
  PaceResult result;
  for (auto _ : state) result = Play(film, true, 10ms, 5ms, 60ms);
  state.counters["frames_run"] = static_cast<double>(result.framesRun);
  state.counters["max_drift_frames"] = result.maxDrift;
  state.counters["max_picture_drift"] = result.maxPictureDrift;
}
BENCHMARK(BM_StreamSyncWithSlowDrawing)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
