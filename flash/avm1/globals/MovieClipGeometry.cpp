// MovieClip: the methods that measure a clip and carry points between its
// coordinates and the stage's (getBounds, getRect, localToGlobal,
// globalToLocal, hitTest) and those that drag it with the pointer.
#include <cmath>
#include <optional>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Dragging.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/globals/Globals.h"
#include "flash/avm1/globals/GeomSupport.h"
#include "flash/swf/FilmTwips.h"

namespace avm1 {

namespace {

StageClip* ClipOf(Object* self) {
  auto* clip = dynamic_cast<ClipObject*>(self);
  return clip ? clip->clip() : nullptr;
}

// Points are carried in whole twips, as the player keeps them.
double SnapToTwips(double pixels) { return std::round(pixels * swf::kFilmTwipsPerPixel) / swf::kFilmTwipsPerPixel; }

std::optional<StageMatrix> Inverse(const StageMatrix& m) {
  const double det = m.a * m.d - m.b * m.c;
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  StageMatrix inv{m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
  inv.tx = -(inv.a * m.tx + inv.c * m.ty);
  inv.ty = -(inv.b * m.tx + inv.d * m.ty);
  return inv;
}

// Maps the point's own stored x and y (numbers only: no getters, no
// conversion, nothing inherited) through `m`, in place.
void MapPoint(Activation& act, const Value& pointValue, const StageMatrix& m) {
  Object* point = pointValue.object();
  if (!point) return;
  const Property* x = point->own("x");
  const Property* y = point->own("y");
  if (!x || !y || x->isVirtual() || y->isVirtual() || !x->value.isNumber() || !y->value.isNumber()) return;
  const double px = std::trunc(x->value.number() * swf::kFilmTwipsPerPixel) / swf::kFilmTwipsPerPixel;
  const double py = std::trunc(y->value.number() * swf::kFilmTwipsPerPixel) / swf::kFilmTwipsPerPixel;
  act.setMember(point, "x", Value(SnapToTwips(m.a * px + m.c * py + m.tx)));
  act.setMember(point, "y", Value(SnapToTwips(m.b * px + m.d * py + m.ty)));
}

Value LocalToGlobal(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (clip && !args.empty()) MapPoint(act, args[0], clip->concatenatedMatrix());
  return Value();
}

Value GlobalToLocal(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip || args.empty()) return Value();
  if (const std::optional<StageMatrix> inverse = Inverse(clip->concatenatedMatrix())) MapPoint(act, args[0], *inverse);
  return Value();
}

Value GetBounds(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip) return Value();
  StageClip* space = args.empty() ? clip : TargetClip(act, clip, args[0]);
  if (!space) return Value();
  bool& later = act.runtime().player().laterEmptyBounds;
  later = later || act.version() >= 8 || act.runtime().version() >= 8;
  StageRect box = clip->boundsIn(space);
  if (box.empty) {
    // Nothing drawn: every edge sits at the player's marker value, one
    // twip further out when measured from another clip, from the time
    // version 8 code first asked.
    const double marker = (later && space != clip ? 0x8000000 : 0x7FFFFFF) / 20.0;
    box = {marker, marker, marker, marker, false};
  }
  Object* out = act.runtime().makeObject();
  out->put("xMin", Value(box.xMin));
  out->put("xMax", Value(box.xMax));
  out->put("yMin", Value(box.yMin));
  out->put("yMax", Value(box.yMax));
  return Value(out);
}

Value HitTest(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip) return Value(false);
  if (args.size() >= 2) {
    const double x = act.toNumber(args[0]);
    const double y = act.toNumber(args[1]);
    const bool shapeFlag = args.size() >= 3 && act.toBoolean(args[2]);
    if (!std::isfinite(x) || !std::isfinite(y)) return Value(false);
    // The point is in the coordinates of the clip's main timeline.
    const StageMatrix root = clip->rootClip()->concatenatedMatrix();
    return Value(clip->hitTest(root.a * x + root.c * y + root.tx, root.b * x + root.d * y + root.ty, shapeFlag));
  }
  if (args.size() == 1) {
    StageClip* other = TargetClip(act, clip, args[0]);
    if (!other) return Value(false);
    const StageRect a = clip->boundsIn(nullptr);
    const StageRect b = other->boundsIn(nullptr);
    return Value(!a.empty && !b.empty && a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax);
  }
  return Value(false);
}

// startDrag(lockCenter, left, top, right, bottom): the box only when all
// four edges are given.
Value StartDragMethod(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip) return Value();
  const bool lockCenter = !args.empty() && act.toBoolean(args[0]);
  std::optional<DragBounds> bounds;
  if (args.size() >= 5) {
    bounds = DragBounds{act.toNumber(args[1]), act.toNumber(args[2]), act.toNumber(args[3]), act.toNumber(args[4])};
  }
  StartDrag(act.runtime(), clip, lockCenter, bounds);
  return Value();
}

Value StopDragMethod(Activation& act, Object*, std::span<const Value>) {
  StopDrag(act.runtime());
  return Value();
}

// clip.transform: a new Transform of the clip at each read.
Value GetTransform(Activation& act, Object* self, std::span<const Value>) {
  if (!ClipOf(self)) return Value();
  const Value args[] = {Value(self)};
  return act.construct(Value(act.runtime().prototypes().transformClass), args);
}

// Setting it takes the matrix and colour transform of another Transform's clip.
Value SetTransform(Activation&, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  StageClip* source = args.empty() ? nullptr : TransformClip(args[0].object());
  if (!clip || !source) return Value();
  clip->setMatrix(source->matrix());
  clip->setColorTransform(source->colorTransform());
  return Value();
}

}  // namespace

void InstallMovieClipGeometry(Runtime& runtime, Object* prototype) {
  const NativeMethod methods[] = {
      {"getBounds", GetBounds},         {"getRect", GetBounds, kHidden | OnlyFrom8},
      {"localToGlobal", LocalToGlobal}, {"globalToLocal", GlobalToLocal},
      {"hitTest", HitTest},
      {"startDrag", StartDragMethod},   {"stopDrag", StopDragMethod},
  };
  runtime.defineMethods(prototype, methods);
  prototype->defineAccessor("transform", runtime.makeFunction(GetTransform), runtime.makeFunction(SetTransform),
                            kHidden | OnlyFrom8);
}

}  // namespace avm1
