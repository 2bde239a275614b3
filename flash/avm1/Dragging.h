#pragma once
// A clip dragged by the pointer (startDrag, stopDrag): one at a time, it
// follows the pointer in its parent's space, kept inside an optional box.
#include <optional>

#include "flash/avm1/Stage.h"

namespace avm1 {

class Runtime;

// A box in the dragged clip's parent's space, in pixels.
struct DragBounds {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Starts dragging `clip`, ending any other drag. With `lockCenter` the
// clip's origin jumps to the pointer; otherwise it keeps its distance.
void StartDrag(Runtime& runtime, StageClip* clip, bool lockCenter, const std::optional<DragBounds>& bounds);
void StopDrag(Runtime& runtime);
// Moves the dragged clip to where the pointer now is (on each mouse move and
// frame) and notes what it is over.
void FollowPointer(Runtime& runtime);

}  // namespace avm1
