// setInterval and setTimeout by the film's clock: what is due fires in
// order, a timeout once, short intervals catch up within a bound, a timer
// may clear itself, and the collector keeps what timers hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/avm1/Runtime.h"

namespace {

using avm1::Value;

class ClockHost final : public avm1::Host {
 public:
  void trace(const std::string& line) override { lines.push_back(line); }
  double timer() override { return now; }
  std::vector<std::string> lines;
  double now = 0;
};

class Film {
 public:
  Film() : runtime(7, host) {}
  Value global(const char* name) { return runtime.global()->own(name)->value; }
  Value start(const char* kind, std::vector<Value> args) { return runtime.callFunction(global(kind), nullptr, args); }
  // Moves the clock to `now` and fires what is due.
  std::vector<std::string> runUntil(double now) {
    host.lines.clear();
    host.now = now;
    runtime.runTimers(now);
    return host.lines;
  }

  ClockHost host;
  avm1::Runtime runtime;
};

using Lines = std::vector<std::string>;

TEST(Timers, FireInOrderOfTimeDueAndATimeoutOnlyOnce) {
  Film film;
  film.start("setInterval", {film.global("trace"), Value(300), Value("every 300")});
  film.start("setTimeout", {film.global("trace"), Value(100), Value("once at 100")});
  EXPECT_EQ(film.runUntil(99), Lines{});
  EXPECT_EQ(film.runUntil(300), (Lines{"once at 100", "every 300"}));
  EXPECT_EQ(film.runUntil(600), Lines{"every 300"});
  EXPECT_EQ(film.runtime.timers().size(), 1u);
}

TEST(Timers, AShortIntervalCatchesUpWithinABound) {
  Film film;
  film.start("setInterval", {film.global("trace"), Value(100), Value("tick")});
  EXPECT_EQ(film.runUntil(350).size(), 3u);
  EXPECT_EQ(film.runUntil(10000).size(), 10u);  // not 96
  // Missed firings are dropped: the next is one interval after the tick.
  EXPECT_EQ(film.runUntil(10099).size(), 0u);
  EXPECT_EQ(film.runUntil(10100).size(), 1u);
}

TEST(Timers, ATimerMayClearItselfAndIdsCountFromOne) {
  Film film;
  const Value first = film.start("setInterval", {film.global("trace"), Value(50), Value("kept")});
  EXPECT_EQ(first.number(), 1);
  const Value second = film.start("setInterval", {film.global("clearInterval"), Value(10), Value(2)});
  EXPECT_EQ(second.number(), 2);
  film.runUntil(100);
  ASSERT_EQ(film.runtime.timers().size(), 1u);
  EXPECT_FALSE(film.runtime.timers().remove(2));
  EXPECT_TRUE(film.runtime.timers().remove(1));
}

TEST(Timers, WithoutAnIntervalOrACallbackNothingStarts) {
  Film film;
  EXPECT_TRUE(film.start("setInterval", {film.global("trace")}).isUndefined());
  EXPECT_TRUE(film.start("setInterval", {Value("trace"), Value(10)}).isUndefined());
  EXPECT_TRUE(film.runtime.timers().empty());
}

TEST(Timers, AMethodTimerLooksTheMethodUpAtEachFiringAndSurvivesCollection) {
  Film film;
  avm1::Object* target = film.runtime.makeObject();
  target->define("say", film.global("trace"));
  film.start("setInterval", {Value(target), Value("say"), Value(100), Value("first")});
  film.runtime.collect(true);  // only the timer holds `target`
  EXPECT_EQ(film.runUntil(100), Lines{"first"});
  target->define("say", film.global("isNaN"));
  EXPECT_EQ(film.runUntil(200), Lines{});
}

}  // namespace
