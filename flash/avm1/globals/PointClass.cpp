// flash.geom.Point: a point whose x and y are ordinary properties.
#include <cmath>

#include "flash/avm1/globals/GeomSupport.h"

namespace avm1 {

namespace {

struct XY {
  double x, y;
};

// Converts with toObject and reads x and y through NumberMember, so accessors or overrides on the
// object are honoured.
XY PointOf(Activation& act, const Value& value) {
  Object* object = act.toObject(value);
  return {NumberMember(act, object, "x"), NumberMember(act, object, "y")};
}

Value PointConstructor(Activation& act, Object* self, std::span<const Value> args) {
  // y is set before x in both branches. With arguments, index 1 feeds y and index 0 feeds x, each
  // through Arg.
  if (args.empty()) {
    SetMember(act, self, "y", Value(0.0));
    SetMember(act, self, "x", Value(0.0));
  } else {
    SetMember(act, self, "y", Arg(args, 1));
    SetMember(act, self, "x", Arg(args, 0));
  }
  return Value();
}

Value Length(Activation& act, Object* self, std::span<const Value>) {
  const XY p = PointOf(act, Value(self));
  // For example, the point (3, 4) gives sqrt(9 + 16) = 5.
  return Value(std::sqrt(p.x * p.x + p.y * p.y));
}

Value Clone(Activation& act, Object* self, std::span<const Value>) {
  const Value args[] = {Member(act, self, "x"), Member(act, self, "y")};
  // Passes the raw x and y values rather than numbers to the Point constructor stored on the
  // runtime's prototypes.
  return Construct(act, act.runtime().prototypes().pointClass, args);
}

Value Equals(Activation& act, Object* self, std::span<const Value> args) {
  if (args.empty()) return Value(false);
  Object* other = act.toObject(args[0]);
  // Compares members with SameMember. The other argument only needs to convert to an object; it
  // does not have to be a Point.
  return Value(SameMember(Member(act, self, "x"), Member(act, other, "x")) &&
               SameMember(Member(act, self, "y"), Member(act, other, "y")));
}

Value Add(Activation& act, Object* self, std::span<const Value> args) {
  const XY p = PointOf(act, Value(self));
  const XY q = PointOf(act, Arg(args, 0));
  return NewPoint(act, p.x + q.x, p.y + q.y);
}

Value Subtract(Activation& act, Object* self, std::span<const Value> args) {
  const XY p = PointOf(act, Value(self));
  const XY q = PointOf(act, Arg(args, 0));
  return NewPoint(act, p.x - q.x, p.y - q.y);
}

Value Normalize(Activation& act, Object* self, std::span<const Value> args) {
  // length is read as a member, so a replaced length accessor decides the result. An infinite or
  // NaN length leaves the point unchanged.
  const double length = NumberMember(act, self, "length");
  if (!std::isfinite(length)) return Value();
  const XY p = PointOf(act, Value(self));
  const double wanted = act.toNumber(Arg(args, 0));
  // A point of length 0 is scaled instead of divided by its length.
  const auto scaled = [&](double v) { return length == 0 ? v * wanted : v / length * wanted; };
  SetMember(act, self, "x", Value(scaled(p.x)));
  SetMember(act, self, "y", Value(scaled(p.y)));
  return Value();
}

Value Offset(Activation& act, Object* self, std::span<const Value> args) {
  const XY p = PointOf(act, Value(self));
  const double dx = act.toNumber(Arg(args, 0));
  const double dy = act.toNumber(Arg(args, 1));
  SetMember(act, self, "x", Value(p.x + dx));
  SetMember(act, self, "y", Value(p.y + dy));
  return Value();
}

Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  return Value(Describe(act, self, {{"x", "x"}, {"y", "y"}}));
}

// Point.distance(a, b) is the length of a.subtract(b): both are scripts' to replace.
Value Distance(Activation& act, Object*, std::span<const Value> args) {
  // Fewer than two arguments give NaN.
  if (args.size() < 2) return Value(std::nan(""));
  Object* a = act.toObject(args[0]);
  // Calls a.subtract with b as its only argument, then reads length from the result.
  const Value difference = act.callMethod(Value(a), "subtract", args.subspan(1, 1));
  return Member(act, act.toObject(difference), "length");
}

Value Polar(Activation& act, Object*, std::span<const Value> args) {
  const double length = act.toNumber(Arg(args, 0));
  const double angle = act.toNumber(Arg(args, 1));
  // The angle is in radians: polar(2, 0) gives (2, 0).
  return NewPoint(act, length * std::cos(angle), length * std::sin(angle));
}

Value Interpolate(Activation& act, Object*, std::span<const Value> args) {
  // Fewer than three arguments give a NaN point.
  if (args.size() < 3) return NewPoint(act, std::nan(""), std::nan(""));
  const XY a = PointOf(act, args[0]);
  const XY b = PointOf(act, args[1]);
  const double f = act.toNumber(args[2]);
  // f = 1 gives a and f = 0 gives b. For example, a = (0, 0), b = (10, 0), f = 0.25 gives x = 10 -
  // 10 * 0.25 = 7.5.
  return NewPoint(act, b.x - (b.x - a.x) * f, b.y - (b.y - a.y) * f);
}

}  // namespace

void InstallPointClass(Runtime& runtime, Object* package) {
  Object* prototype = runtime.makeObject();
  // The length accessor is hidden and has a null setter.
  prototype->defineAccessor("length", runtime.makeFunction(Length), nullptr, kHidden);
  const NativeMethod methods[] = {
      {"clone", Clone}, {"offset", Offset},       {"equals", Equals},        {"subtract", Subtract},
      {"add", Add},     {"normalize", Normalize}, {"toString", ToStringMethod},
  };
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(PointConstructor, nullptr, prototype);
  const NativeMethod statics[] = {{"distance", Distance}, {"polar", Polar}, {"interpolate", Interpolate}};
  runtime.defineMethods(constructor, statics);
  // Stored so that clone and Rectangle's point getters can construct Points through it.
  runtime.prototypes().pointClass = constructor;
  package->define("Point", Value(static_cast<Object*>(constructor)), kHidden);
}

}  // namespace avm1
