#pragma once
// Bounds a program sets on itself before it works on a file it did not choose
// (a file manager asking for a thumbnail runs us on every film it meets): a
// film that would take for ever or eat the memory ends the program instead of
// the machine's patience.
#include <cstddef>

namespace common {

struct ProcessBounds {
  unsigned seconds = 0;        // processor time and time on the clock; 0: none
  std::size_t memoryBytes = 0;  // data memory; 0: none
};

// Applies the bounds to the running process; past them the system ends it.
// The memory bound is left out in builds with AddressSanitizer, which reserves
// far more than it uses. False when the system refused a bound.
bool BoundThisProcess(const ProcessBounds& bounds);

// Whether this build can bound its memory (no AddressSanitizer).
bool CanBoundMemory();

}  // namespace common
