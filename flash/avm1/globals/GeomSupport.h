#pragma once
// What the classes of flash.geom share: their members are plain properties
// that scripts may change, so every method reads them through the
// activation (getters, inheritance, conversions) and writes them back the
// same way.
#include <string_view>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"

namespace avm1 {

inline Value Member(Activation& act, Object* object, std::string_view name) {
  Value out;
  if (object) act.getMember(object, name, out);
  return out;
}

inline double NumberMember(Activation& act, Object* object, std::string_view name) {
  return act.toNumber(Member(act, object, name));
}

inline void SetMember(Activation& act, Object* object, std::string_view name, const Value& value) {
  if (object) act.setMember(object, name, value);
}

inline Value Arg(std::span<const Value> args, size_t index) { return index < args.size() ? args[index] : Value(); }

// A new object of a flash.geom class, as `new` makes it.
inline Value Construct(Activation& act, Object* constructor, std::span<const Value> args) {
  return act.construct(Value(constructor), args);
}

inline Value NewPoint(Activation& act, double x, double y) {
  const Value args[] = {Value(x), Value(y)};
  return Construct(act, act.runtime().prototypes().pointClass, args);
}

// A clip given as its object or as a target path from `from`; null when
// there is none.
inline StageClip* TargetClip(Activation& act, StageClip* from, const Value& target) {
  if (auto* clip = dynamic_cast<ClipObject*>(target.object())) return clip->clip();
  if (target.isObject() && !target.object()->isFunction()) return nullptr;
  return from ? ResolveClipPath(act, from, act.toString(target)) : nullptr;
}

// The clip of a flash.geom.Transform; null for anything else.
StageClip* TransformClip(Object* object);

// _global.flash.geom, made on first use (films before version 8 see
// _global.flash only once a script unhides it).
Object* GeomPackage(Runtime& runtime);

void InstallPointClass(Runtime& runtime, Object* package);
void InstallRectangleClass(Runtime& runtime, Object* package);
void InstallMatrixClass(Runtime& runtime, Object* package);
void InstallColorTransformClass(Runtime& runtime, Object* package);
void InstallTransformClass(Runtime& runtime, Object* package);

}  // namespace avm1
