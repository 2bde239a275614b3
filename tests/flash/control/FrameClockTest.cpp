// The frame clock with made-up times: frames follow elapsed time however
// the wake-ups fall, a player far behind runs a few frames and lets the
// rest go, and a change of time source keeps the count.
#include <gtest/gtest.h>

#include "flash/control/FrameClock.h"

namespace {

using flash::FrameClock;
using namespace std::chrono_literals;

TEST(FrameClock, PlaysTheFilmsRateOverAMinuteHoweverTheTimerWakes) {
  struct Case {
    const char* name;
    double fps;
    std::chrono::nanoseconds interval;  // between wake-ups
    std::chrono::nanoseconds lateness;  // the most a wake-up comes late (varies)
    int64_t expected;
  };
  const std::vector<Case> cases = {
      {"24 fps woken every 42 ms", 24, 42ms, 0ms, 1440},
      {"24 fps woken every 41 ms, late by up to 15 ms", 24, 41ms, 15ms, 1440},
      {"12 fps woken every 5 ms", 12, 5ms, 3ms, 720},
      {"30 fps woken every 33 ms", 30, 33ms, 0ms, 1800},
      {"60 fps woken every 16 ms, late by up to 30 ms", 60, 16ms, 30ms, 3600},
  };
  for (const Case& c : cases) {
    FrameClock clock(c.fps, 4);
    clock.start(0ns);
    std::chrono::nanoseconds now = 0ns;
    uint32_t noise = 12345;
    int most = 0;
    while (now < 60s) {
      noise = noise * 1103515245u + 12345u;
      const auto late = c.lateness.count() ? std::chrono::nanoseconds((noise >> 8) % c.lateness.count()) : 0ns;
      now = std::min<std::chrono::nanoseconds>(now + c.interval + late, 60s);
      most = std::max(most, clock.framesDue(now));
    }
    EXPECT_EQ(clock.framesRun() + clock.framesDropped(), c.expected) << c.name;
    EXPECT_EQ(clock.framesDropped(), 0) << c.name;
    EXPECT_LE(most, 4) << c.name;
  }
}

TEST(FrameClock, FarBehindItRunsAFewFramesAndLetsTheRestGo) {
  FrameClock clock(24, 4);
  clock.start(0ns);
  EXPECT_EQ(clock.framesDue(41ms), 0);
  EXPECT_EQ(clock.framesDue(42ms), 1);
  // Drawing took half a second: 12 frames are due, 4 run.
  EXPECT_EQ(clock.framesDue(542ms), 4);
  EXPECT_EQ(clock.framesDropped(), 8);
  // From there it keeps pace again.
  EXPECT_EQ(clock.framesDue(542ms + 41ms), 0);
  EXPECT_EQ(clock.framesDue(584ms), 1);
  EXPECT_EQ(clock.framesRun(), 6);
}

TEST(FrameClock, NextDueIsOneIntervalAfterTheLastFrame) {
  FrameClock clock(10, 4);
  clock.start(1s);
  EXPECT_EQ(clock.nextDue(), 1100ms);
  EXPECT_EQ(clock.framesDue(1250ms), 2);
  EXPECT_EQ(clock.nextDue(), 1300ms);
}

TEST(FrameClock, ANewTimeSourceKeepsTheWaitSoFar) {
  // Playing by the wall clock, then by the sound's clock, which reads otherwise.
  FrameClock clock(10, 4);
  clock.start(0ns);
  EXPECT_EQ(clock.framesDue(330ms), 3);  // 30 ms into the fourth frame's wait
  clock.rebase(5000ms, 330ms);
  EXPECT_EQ(clock.framesDue(5069ms), 0);
  EXPECT_EQ(clock.framesDue(5070ms), 1);
  EXPECT_EQ(clock.framesRun(), 4);
}

TEST(FrameClock, FollowsTheSoundWhileAStreamPlays) {
  FrameClock clock(10, 4);
  clock.start(clock.follow(0ms, std::nullopt));
  EXPECT_EQ(clock.framesDue(clock.follow(250ms, std::nullopt)), 2);
  // A stream starts: the sound heard reads 0 and runs slower than the wall
  // clock (the sound card's clock); frames follow it, the 50 ms waited kept.
  EXPECT_EQ(clock.framesDue(clock.follow(260ms, 0ms)), 0);
  EXPECT_EQ(clock.framesDue(clock.follow(400ms, 49ms)), 0);
  EXPECT_EQ(clock.framesDue(clock.follow(400ms, 50ms)), 1);
  EXPECT_EQ(clock.framesDue(clock.follow(600ms, 140ms)), 0);
  EXPECT_EQ(clock.framesDue(clock.follow(610ms, 150ms)), 1);
  // The stream ends: back on the wall clock, from where the sound last stood
  // (a frame had just fallen due), so the next frame is a whole frame later.
  EXPECT_EQ(clock.framesDue(clock.follow(700ms, std::nullopt)), 0);
  EXPECT_EQ(clock.framesDue(clock.follow(799ms, std::nullopt)), 0);
  EXPECT_EQ(clock.framesDue(clock.follow(800ms, std::nullopt)), 1);
  EXPECT_EQ(clock.framesRun(), 5);
}

TEST(FrameClock, ARateChangeAppliesFromTheLastFrame) {
  FrameClock clock(10, 4);
  clock.start(0ns);
  EXPECT_EQ(clock.framesDue(200ms), 2);
  clock.setFramesPerSecond(20);
  EXPECT_EQ(clock.framesDue(249ms), 0);
  EXPECT_EQ(clock.framesDue(250ms), 1);
  EXPECT_EQ(clock.framesDue(300ms), 1);
  // A rate of nothing is held to a slow one, never a division by zero.
  clock.setFramesPerSecond(0);
  EXPECT_EQ(clock.framesDue(10s), 0);
}

}  // namespace
