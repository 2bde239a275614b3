#pragma once
// Actions waiting to run: frames entered, clip events and button transitions
// queue their work, and the movie runs the queue once the display lists are
// built. Work queued first-class (a new clip's initialize and construct
// events) runs before anything queued the ordinary way, as in the player;
// clips that waited for their unload handlers go once everything else ran.
#include <deque>
#include <memory>

#include "flash/swf/Actions.h"

namespace movie {

class Clip;

// What a queued entry does with its clip.
enum class ClipJob : uint8_t {
  Code,          // runs `code` with the clip as this and target
  Handler,       // calls the clip object's `handler` method (onLoad, onEnterFrame...) if it has one
  Construct,     // runs the constructor registered for the clip's symbol (Object.registerClass)
  FinishUnload,  // takes away a clip that waited for its unload handlers
  EmptyContent,  // empties a clip whose film was unloaded, after its unload handlers
};

struct QueuedActions {
  // The clip the actions belong to may go before they run (a goto on its
  // parent removes it); then the weak token has expired and they are dropped.
  std::weak_ptr<const int> clipAlive;
  Clip* clip = nullptr;
  // The action bytes: of a frame, a button or a clip event; shared with the film.
  std::shared_ptr<const std::vector<uint8_t>> code;
  ClipJob job = ClipJob::Code;
  const char* handler = nullptr;  // for ClipJob::Handler
};

struct ActionQueue {
  std::deque<QueuedActions> first;
  std::deque<QueuedActions> normal;
  std::deque<QueuedActions> last;

  bool empty() const { return first.empty() && normal.empty() && last.empty(); }
  size_t size() const { return first.size() + normal.size() + last.size(); }
  void clear() {
    first.clear();
    normal.clear();
    last.clear();
  }
  QueuedActions pop() {
    std::deque<QueuedActions>& from = !first.empty() ? first : !normal.empty() ? normal : last;
    QueuedActions next = std::move(from.front());
    from.pop_front();
    return next;
  }
};

}  // namespace movie
