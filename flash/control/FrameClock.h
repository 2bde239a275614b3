#pragma once
// When the film's frames are due. Frames follow the time elapsed since the
// film started to play, not the number of timer wake-ups, so a timer that
// fires late costs no frames: the next wake-up runs the frames due. When
// the player falls further behind than a few frames (drawing too slow), it
// runs at most `maxFramesPerWake` and lets the rest go, so that it slows
// down instead of racing to catch up.
//
// The time is given by the caller: the wall clock, or, while a stream sound
// plays, how much sound has gone to the output, so that the pictures follow
// the sound. No Qt here; tests drive it with made-up times.
#include <chrono>
#include <cstdint>
#include <optional>

namespace flash {

class FrameClock {
 public:
  using Time = std::chrono::nanoseconds;

  explicit FrameClock(double framesPerSecond = 12, int maxFramesPerWake = 4);

  void setFramesPerSecond(double framesPerSecond);
  double framesPerSecond() const { return framesPerSecond_; }

  // Starts counting at `now`: the next frame is due one interval later.
  void start(Time now);
  // Goes on from `now` on another time source (or after a pause): the frames
  // counted so far stay counted and the part of a frame already waited is kept.
  void rebase(Time now, Time previousNow);

  // The time to follow: `sound` (the sound sent to the output, counting
  // what is about to be sent) while a stream sound plays to a device, the
  // wall clock otherwise. A switch between them rebases the count.
  Time follow(Time wall, std::optional<Time> sound);

  // How many frames to run now, at most maxFramesPerWake. The caller runs
  // them all and draws once, after the last.
  int framesDue(Time now);
  // When the next frame falls due.
  Time nextDue() const;

  // Frames handed out since start, and frames let go because the player was
  // too far behind.
  int64_t framesRun() const { return framesRun_; }
  int64_t framesDropped() const { return framesDropped_; }

 private:
  Time frameTime(int64_t frames) const;

  double framesPerSecond_;
  int maxFramesPerWake_;
  Time origin_{0};  // when frame 0 of the count was due
  int64_t counted_ = 0;  // frames due since origin_, handed out or dropped
  int64_t framesRun_ = 0;
  int64_t framesDropped_ = 0;
  bool followsSound_ = false;
  Time lastWall_{0};
  Time lastSound_{0};
};

}  // namespace flash
