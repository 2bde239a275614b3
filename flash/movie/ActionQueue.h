#pragma once
// Actions waiting to run: frames entered and button transitions queue their
// blocks, and the movie runs the queue once the display lists are built.
#include <deque>
#include <memory>

#include "flash/swf/Actions.h"

namespace movie {

class Clip;

struct QueuedActions {
  // The clip the actions belong to may go before they run (a goto on its
  // parent removes it); then the weak token has expired and they are dropped.
  std::weak_ptr<const int> clipAlive;
  Clip* clip = nullptr;
  // The action bytes: of a frame, a button or a clip event; shared with the film.
  std::shared_ptr<const std::vector<uint8_t>> code;
};

using ActionQueue = std::deque<QueuedActions>;

}  // namespace movie
