// flash.geom.Transform: a clip's matrix and colour transform as objects of
// flash.geom, read and written through the clip it was made for.
#include <cmath>

#include "flash/avm1/globals/ColorTransformObject.h"
#include "flash/avm1/globals/GeomSupport.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Holds the clip's script object, which forgets the clip when it leaves the stage.
class TransformObject final : public Object {
 public:
  // The transform keeps the clip's script object rather than the StageClip, and clip() resolves it
  // on every call. So once the script object lets go of its clip, getters give undefined and
  // setters do nothing.
  TransformObject(Object* proto, bool caseSensitive, ClipObject* clip) : Object(proto, caseSensitive), clip_(clip) {}
  StageClip* clip() const { return clip_ ? clip_->clip() : nullptr; }
  // Marking clip_ keeps the clip's script object alive for as long as this transform is reachable.
  void trace(Tracer& tracer) const override {
    Object::trace(tracer);
    tracer.mark(clip_);
  }

 private:
  ClipObject* clip_;
};

StageClip* ClipOf(Object* self) {
  auto* transform = dynamic_cast<TransformObject*>(self);
  return transform ? transform->clip() : nullptr;
}

// new Transform(clip) takes exactly one argument, a clip.
Value ConstructTransform(Activation& act, Object* made, std::span<const Value> args) {
  // Anything but exactly one ClipObject argument makes the constructor give undefined instead of
  // an object. For example, new Transform() and new Transform(clip, 1) both do.
  auto* clip = args.size() == 1 ? dynamic_cast<ClipObject*>(args[0].object()) : nullptr;
  if (!clip) return Value();
  Runtime& runtime = act.runtime();
  // The runtime's `made` object is replaced by a TransformObject that takes its prototype, so a
  // subclass keeps its chain. Its own __constructor__ is copied over with the same flags.
  auto* object = runtime.heap().make<TransformObject>(made ? made->proto() : nullptr, runtime.caseSensitive(), clip);
  if (const Property* constructor = made ? made->own("__constructor__") : nullptr) {
    object->define("__constructor__", constructor->value, constructor->flags);
  }
  return Value(static_cast<Object*>(object));
}

// The arguments go to flash.geom.Matrix in the order a, b, c, d, tx, ty. Each read makes a new
// Matrix, so editing it moves nothing until it is written back through `matrix`.
Value NewMatrix(Activation& act, const StageMatrix& m) {
  const Value args[] = {Value(m.a), Value(m.b), Value(m.c), Value(m.d), Value(m.tx), Value(m.ty)};
  return Construct(act, act.runtime().prototypes().matrixClass, args);
}

Value GetMatrix(Activation& act, Object* self, std::span<const Value>) {
  StageClip* clip = ClipOf(self);
  return clip ? NewMatrix(act, clip->matrix()) : Value();
}

// Takes any object that has all six members of its own.
Value SetMatrix(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip || args.size() != 1) return Value();
  Object* source = act.toObject(args[0]);
  if (!source) return Value();
  // A missing own member rejects the whole write silently. This includes a member that is only
  // inherited through a prototype.
  for (const char* name : {"a", "b", "c", "d", "tx", "ty"}) {
    if (!source->own(name)) return Value();
  }
  clip->setMatrix({NumberMember(act, source, "a"), NumberMember(act, source, "b"), NumberMember(act, source, "c"),
                   NumberMember(act, source, "d"), NumberMember(act, source, "tx"), NumberMember(act, source, "ty")});
  return Value();
}

Value GetConcatenatedMatrix(Activation& act, Object* self, std::span<const Value>) {
  StageClip* clip = ClipOf(self);
  return clip ? NewMatrix(act, clip->concatenatedMatrix()) : Value();
}

Value GetColorTransform(Activation& act, Object* self, std::span<const Value>) {
  StageClip* clip = ClipOf(self);
  return clip ? NewColorTransform(act, clip->colorTransform()) : Value();
}

Value SetColorTransform(Activation&, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  // Only a ColorTransformObject is taken. A plain object with the same members is ignored.
  auto* source = args.size() == 1 ? dynamic_cast<ColorTransformObject*>(args[0].object()) : nullptr;
  if (clip && source) clip->setColorTransform(source->value);
  return Value();
}

// The clip's colour transform after those of every clip it sits in.
Value GetConcatenatedColorTransform(Activation& act, Object* self, std::span<const Value>) {
  StageClip* clip = ClipOf(self);
  if (!clip) return Value();
  StageColorTransform t = clip->colorTransform();
  // Walking up the parents, each parent's transform is applied after the one built so far:
  // multipliers multiply, and offsets become parent multiplier times offset plus parent offset.
  // For example, a child with redMult 0.5 and redAdd 10 inside a parent with redMult 2 and redAdd
  // 5 gives redMult 1 and redAdd 25.
  for (StageClip* parent = clip->parentClip(); parent; parent = parent->parentClip()) {
    const StageColorTransform p = parent->colorTransform();
    t = {p.redMult * t.redMult,
         p.greenMult * t.greenMult,
         p.blueMult * t.blueMult,
         p.alphaMult * t.alphaMult,
         p.redMult * t.redAdd + p.redAdd,
         p.greenMult * t.greenAdd + p.greenAdd,
         p.blueMult * t.blueAdd + p.blueAdd,
         p.alphaMult * t.alphaAdd + p.alphaAdd};
  }
  return NewColorTransform(act, t);
}

// The clip's box on the stage; all zeros when it draws nothing.
Value GetPixelBounds(Activation& act, Object* self, std::span<const Value>) {
  StageClip* clip = ClipOf(self);
  if (!clip) return Value();
  const StageRect box = clip->boundsIn(nullptr);
  // The min/max box becomes the Rectangle's x, y, width and height. For example, xMin 10 and xMax
  // 50 give x 10 and width 40.
  const Value args[] = {Value(box.xMin), Value(box.yMin), Value(box.xMax - box.xMin), Value(box.yMax - box.yMin)};
  return Construct(act, act.runtime().prototypes().rectangleClass, args);
}

}  // namespace

// Gives other code the clip behind a Transform. It is null for any other object, or when the clip
// is gone.
StageClip* TransformClip(Object* object) { return ClipOf(object); }

void InstallTransformClass(Runtime& runtime, Object* package) {
  Object* prototype = runtime.makeObject();
  const struct {
    const char* name;
    NativeFn get;
    NativeFn set;
  } accessors[] = {
      {"matrix", GetMatrix, SetMatrix},
      {"concatenatedMatrix", GetConcatenatedMatrix, nullptr},
      {"colorTransform", GetColorTransform, SetColorTransform},
      {"concatenatedColorTransform", GetConcatenatedColorTransform, nullptr},
      {"pixelBounds", GetPixelBounds, nullptr},
  };
  // Read-only properties get a null setter. Every accessor carries OnlyFrom8.
  for (const auto& accessor : accessors) {
    prototype->defineAccessor(accessor.name, runtime.makeFunction(accessor.get),
                              accessor.set ? runtime.makeFunction(accessor.set) : nullptr, OnlyFrom8);
  }
  // The class has only a construct function and no call function. It is also stored in
  // prototypes().transformClass so native code can reach the constructor.
  FunctionObject* constructor = runtime.makeClass(nullptr, ConstructTransform, prototype);
  runtime.prototypes().transformClass = constructor;
  package->define("Transform", Value(static_cast<Object*>(constructor)), kHidden);
}

}  // namespace avm1
