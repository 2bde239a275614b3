#pragma once
// What the classes of flash.geom share: their members are plain properties
// that scripts may change, so every method reads them through the
// activation (getters, inheritance, conversions) and writes them back the
// same way.
#include <cmath>
#include <string>
#include <string_view>
#include <initializer_list>
#include <vector>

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

// A member as text the way `"..." + value` makes it: valueOf before
// toString, and an object that gives no primitive named by its kind.
inline std::string ConcatText(Activation& act, const Value& value) {
  const bool text = act.version() >= 6 && value.isObject() && value.object()->prefersStringPrimitive();
  const Value primitive = act.toPrimitive(value, text);
  if (!primitive.isObject() || primitive.object()->typeName() == "movieclip") return act.toString(primitive);
  return value.object()->isFunction() ? "[type Function]" : "[type Object]";
}

struct Shown {
  const char* label;
  const char* member;
};

// "(label=value, ...)": the members read first, then made text one by one in order.
inline std::string Describe(Activation& act, Object* self, std::initializer_list<Shown> shown) {
  std::vector<Value> values;
  for (const Shown& item : shown) values.push_back(Member(act, self, item.member));
  std::string text = "(";
  size_t i = 0;
  for (const Shown& item : shown) {
    text += std::string(i ? ", " : "") + item.label + "=";
    text += ConcatText(act, values[i++]);
  }
  return text + ")";
}

// Equal as the player compares members: NaN matches NaN.
inline bool SameMember(const Value& a, const Value& b) {
  return a.strictEquals(b) || (a.isNumber() && b.isNumber() && std::isnan(a.number()) && std::isnan(b.number()));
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
  if (auto* clip = dynamic_cast<ClipObject*>(target.object())) return clip->resolve(act);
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
