/*
 * Frees cells: all of them when the heap is destroyed, or only the unmarked ones at each sweep.
 */
#include "flash/avm1/Heap.h"

#include "flash/avm1/Object.h"

namespace avm1 {

void Tracer::mark(const Value& value) {
  if (Object* object = value.object()) mark(object);
}

Heap::~Heap() {
  for (Cell* cell : cells_) delete cell;
}

void Heap::sweep() {
  size_t kept = 0;
  for (Cell* cell : cells_) {
    if (cell->marked_) {
      // Clearing the mark readies survivors for the next collection; they are compacted in place,
      // keeping their order.
      cell->marked_ = false;
      cells_[kept++] = cell;
    } else {
      delete cell;
    }
  }
  cells_.resize(kept);
}

}  // namespace avm1
