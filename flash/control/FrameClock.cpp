/*
 * Counts the film's frames against a time the caller gives, so a late wake-up runs every frame
 * due, up to a cap per wake, and counts the rest as dropped. origin_ marks where the count began
 * and counted_ holds the frames due since then. A rate change or a switch of time source folds
 * counted_ into origin_, so progress already made is kept. follow remembers the last wall and
 * sound times, so it can rebase when the source changes.
 */
#include "flash/control/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace flash {

namespace {

// A floor on the rate keeps the division in frameTime away from zero and negative rates.
constexpr double kSlowestRate = 0.01;
constexpr double kNanosecondsPerSecond = 1e9;

}  // namespace

FrameClock::FrameClock(double framesPerSecond, int maxFramesPerWake)
    : framesPerSecond_(std::max(framesPerSecond, kSlowestRate)), maxFramesPerWake_(std::max(1, maxFramesPerWake)) {}

void FrameClock::setFramesPerSecond(double framesPerSecond) {
  framesPerSecond = std::max(framesPerSecond, kSlowestRate);
  if (framesPerSecond == framesPerSecond_) return;
  // Keep the frames counted: the new rate applies from the last frame due.
  origin_ += frameTime(counted_);
  counted_ = 0;
  framesPerSecond_ = framesPerSecond;
}

void FrameClock::start(Time now) {
  // `now` is on the source last followed.
  (followsSound_ ? lastSound_ : lastWall_) = now;
  origin_ = now;
  counted_ = 0;
  framesRun_ = 0;
  framesDropped_ = 0;
}

void FrameClock::rebase(Time now, Time previousNow) {
  // The time waited since the last frame fell due carries over.
  const Time waited = std::max(Time{0}, previousNow - (origin_ + frameTime(counted_)));
  origin_ = now - waited;
  counted_ = 0;
}

FrameClock::Time FrameClock::follow(Time wall, std::optional<Time> sound) {
  const bool followsSound = sound.has_value();
  if (followsSound != followsSound_) {
    // The old source's last reading is the previousNow, which keeps the part of a frame already
    // waited across the switch.
    rebase(followsSound ? *sound : wall, followsSound ? lastWall_ : lastSound_);
    followsSound_ = followsSound;
  }
  lastWall_ = wall;
  if (sound) lastSound_ = *sound;
  return followsSound ? *sound : wall;
}

int FrameClock::framesDue(Time now) {
  const double elapsed = static_cast<double>((now - origin_).count()) / kNanosecondsPerSecond;
  // At 12 frames per second and 0.25 s elapsed this gives floor(3.0) = 3; the tiny epsilon keeps a
  // product like 2.9999999 from losing a frame.
  const auto total = static_cast<int64_t>(std::floor(elapsed * framesPerSecond_ + 1e-9));
  int64_t due = total - counted_;
  if (due <= 0) return 0;
  counted_ = total;
  // With 10 due and a cap of 4, 4 run and 6 are dropped; counted_ still moves on by all 10, so the
  // dropped frames are not run later.
  if (due > maxFramesPerWake_) {
    framesDropped_ += due - maxFramesPerWake_;
    due = maxFramesPerWake_;
  }
  framesRun_ += due;
  return static_cast<int>(due);
}

FrameClock::Time FrameClock::nextDue() const { return origin_ + frameTime(counted_ + 1); }

FrameClock::Time FrameClock::frameTime(int64_t frames) const {
  return Time{static_cast<int64_t>(std::llround(static_cast<double>(frames) * kNanosecondsPerSecond / framesPerSecond_))};
}

}  // namespace flash
