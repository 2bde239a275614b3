#include "flash/avm1/Timers.h"

#include <algorithm>

#include "flash/avm1/Object.h"
#include "flash/avm1/Runtime.h"

namespace avm1 {

namespace {

// A short interval fires again and again to catch up with a long tick, but
// not more often than this in one tick; the rest of the missed firings are
// dropped.
constexpr int kMostFiringsPerTimer = 10;

}  // namespace

int Timers::add(Timer timer) {
  timer.id = nextId_++;
  timers_.push_back(std::move(timer));
  return timers_.back().id;
}

bool Timers::remove(int id) {
  const auto found = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& timer) { return timer.id == id; });
  if (found == timers_.end()) return false;
  timers_.erase(found);
  return true;
}

Timer* Timers::next(double now) {
  Timer* earliest = nullptr;
  for (Timer& timer : timers_) {
    if (timer.due <= now && (!earliest || timer.due < earliest->due)) earliest = &timer;
  }
  return earliest;
}

void Timers::run(Runtime& runtime, double now) {
  // Counts firings by id; a timer made during this run starts at zero.
  std::vector<std::pair<int, int>> fired;
  while (!runtime.stopped()) {
    Timer* timer = next(now);
    if (!timer) return;
    auto count = std::find_if(fired.begin(), fired.end(), [&](const auto& entry) { return entry.first == timer->id; });
    if (count == fired.end()) count = fired.insert(fired.end(), {timer->id, 0});
    if (++count->second > kMostFiringsPerTimer) {
      timer->due = now + std::max(timer->interval, 1.0);
      continue;
    }
    // Copied out first: the callback may clear this timer or add others,
    // which moves the table.
    const Timer firing = *timer;
    if (firing.once) {
      remove(firing.id);
    } else {
      timer->due += std::max(firing.interval, 1.0);
    }
    if (firing.object) {
      runtime.callMethod(firing.object, firing.method, firing.args);
    } else {
      runtime.callFunction(firing.function, nullptr, firing.args);
    }
  }
}

void Timers::trace(Tracer& tracer) const {
  for (const Timer& timer : timers_) {
    tracer.mark(timer.function);
    tracer.mark(timer.object);
    for (const Value& arg : timer.args) tracer.mark(arg);
  }
}

}  // namespace avm1
