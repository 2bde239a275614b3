#pragma once
// The collected heap of one runtime. Everything a script can hold (objects,
// functions, scopes) is a cell here. Cells are freed only by collect(), which
// the runtime calls between ticks when no code runs: C++ locals then hold no
// cells, so only the runtime's roots need marking.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace avm1 {

class Value;
class Tracer;

class Cell {
 public:
  Cell() = default;
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;
  virtual ~Cell() = default;
  // Marks every cell this one refers to.
  virtual void trace(Tracer& tracer) const = 0;

 private:
  friend class Heap;
  friend class Tracer;
  bool marked_ = false;
};

// Marks cells reachable from what it is given, without recursion (a long
// chain of objects must not overflow the C++ stack).
class Tracer {
 public:
  void mark(const Cell* cell) {
    if (cell && !cell->marked_) {
      const_cast<Cell*>(cell)->marked_ = true;
      pending_.push_back(cell);
    }
  }
  void mark(const Value& value);
  void drain() {
    while (!pending_.empty()) {
      const Cell* cell = pending_.back();
      pending_.pop_back();
      cell->trace(*this);
    }
  }

 private:
  std::vector<const Cell*> pending_;
};

class Heap {
 public:
  Heap() = default;
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;
  ~Heap();

  template <class T, class... Args>
  T* make(Args&&... args) {
    auto* cell = new T(std::forward<Args>(args)...);
    cells_.push_back(cell);
    return cell;
  }

  // Frees every cell that `markRoots` does not reach.
  template <class MarkRoots>
  void collect(MarkRoots&& markRoots) {
    Tracer tracer;
    markRoots(tracer);
    tracer.drain();
    sweep();
  }

  size_t size() const { return cells_.size(); }

 private:
  void sweep();
  std::vector<Cell*> cells_;
};

}  // namespace avm1
