// Dragging a clip with the pointer: the clip keeps the distance it had from
// the pointer when the drag began (none when locked to its centre) and stays
// inside its box.
#include "flash/avm1/Dragging.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"

namespace avm1 {

namespace {

constexpr double kTwipsPerPixel = 20;

struct Point {
  double x = 0, y = 0;
};

// The pointer in the space of `clip`'s parent (the stage's for a main
// timeline), in pixels.
Point PointerBeside(Runtime& runtime, StageClip& clip) {
  if (StageClip* parent = clip.parentClip()) return {parent->number(PropXMouse), parent->number(PropYMouse)};
  const PlayerState& player = runtime.player();
  return {player.mouseX / kTwipsPerPixel, player.mouseY / kTwipsPerPixel};
}

StageClip* DraggedClip(PlayerState& player) {
  auto* object = dynamic_cast<ClipObject*>(player.drag.clip);
  return object ? object->clip() : nullptr;
}

// The deepest visible clip under the stage point whose drawing is hit,
// searched from the top of `clip`'s display list down, leaving `dragged` out.
StageClip* ClipUnder(StageClip& clip, StageClip* dragged, double x, double y, int depth = 0) {
  if (depth > 64) return nullptr;  // films nest deeper only by fault
  std::vector<StageClip*> children;
  clip.children(children);
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (*child == dragged || (*child)->number(PropVisible) == 0 || !(*child)->hitTest(x, y, true)) continue;
    StageClip* deeper = ClipUnder(**child, dragged, x, y, depth + 1);
    return deeper ? deeper : *child;
  }
  return nullptr;
}

// Tells the dragged clip what it is now over (_droptarget).
void NoteDropTarget(Runtime& runtime, StageClip& dragged) {
  auto* object = dynamic_cast<ClipObject*>(dragged.object());
  if (!object) return;
  const PlayerState& player = runtime.player();
  StageClip* under = ClipUnder(*dragged.rootClip(), &dragged, player.mouseX / kTwipsPerPixel,
                               player.mouseY / kTwipsPerPixel);
  object->setDropTarget(under ? under->slashPath() : std::string());
}

// Non-finite numbers make no box edge.
double Edge(double value) { return std::isfinite(value) ? value : 0; }

}  // namespace

void StartDrag(Runtime& runtime, StageClip* clip, bool lockCenter, const std::optional<DragBounds>& bounds) {
  PlayerState::Drag& drag = runtime.player().drag;
  drag = {};
  if (!clip) return;
  drag.clip = clip->object();
  if (!lockCenter) {
    const Point pointer = PointerBeside(runtime, *clip);
    drag.offsetX = clip->number(PropX) - pointer.x;
    drag.offsetY = clip->number(PropY) - pointer.y;
  }
  if (bounds) {
    drag.bounded = true;
    drag.left = std::min(Edge(bounds->left), Edge(bounds->right));
    drag.right = std::max(Edge(bounds->left), Edge(bounds->right));
    drag.top = std::min(Edge(bounds->top), Edge(bounds->bottom));
    drag.bottom = std::max(Edge(bounds->top), Edge(bounds->bottom));
  }
  FollowPointer(runtime);
}

void StopDrag(Runtime& runtime) {
  if (StageClip* clip = DraggedClip(runtime.player())) NoteDropTarget(runtime, *clip);
  runtime.player().drag = {};
}

void FollowPointer(Runtime& runtime) {
  PlayerState& player = runtime.player();
  StageClip* clip = DraggedClip(player);
  if (!clip) {
    player.drag = {};  // the clip left the stage
    return;
  }
  const PlayerState::Drag& drag = player.drag;
  const Point pointer = PointerBeside(runtime, *clip);
  double x = pointer.x + drag.offsetX;
  double y = pointer.y + drag.offsetY;
  if (drag.bounded) {
    x = std::clamp(x, drag.left, drag.right);
    y = std::clamp(y, drag.top, drag.bottom);
  }
  if (std::isfinite(x) && x != clip->number(PropX)) clip->setNumber(PropX, x);
  if (std::isfinite(y) && y != clip->number(PropY)) clip->setNumber(PropY, y);
  NoteDropTarget(runtime, *clip);
}

}  // namespace avm1
