#pragma once
// The timers of setInterval and setTimeout. They run by the film's clock:
// the movie calls Runtime::runTimers with the time each tick reaches, and
// every timer due by then fires, the earliest first.
#include <string>
#include <vector>

#include "flash/avm1/Heap.h"
#include "flash/avm1/Value.h"

namespace avm1 {

class Object;
class Runtime;

struct Timer {
  int id = 0;
  // What fires: a function called without `this`, or the method `method` of
  // `object`, looked up again at each firing.
  Value function;
  Object* object = nullptr;
  std::string method;
  std::vector<Value> args;
  double interval = 0;  // milliseconds
  double due = 0;       // by the film's clock
  bool once = false;    // setTimeout
};

class Timers {
 public:
  // Takes a timer and gives its id (counted from 1).
  int add(Timer timer);
  // False when no timer has that id.
  bool remove(int id);
  void clear() { timers_.clear(); }
  bool empty() const { return timers_.empty(); }
  size_t size() const { return timers_.size(); }

  // Fires what is due by `now`. An interval shorter than the time passed
  // fires several times, up to a bound per call.
  void run(Runtime& runtime, double now);

  void trace(Tracer& tracer) const;

 private:
  Timer* next(double now);

  std::vector<Timer> timers_;
  int nextId_ = 1;
};

}  // namespace avm1
