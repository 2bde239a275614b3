// flash.geom.Matrix: a, b, c, d, tx and ty as ordinary properties; every
// method reads them as numbers and writes the result back.
#include <cmath>

#include "flash/avm1/globals/GeomSupport.h"

namespace avm1 {

namespace {

// The order of these names is the constructor's argument order, so args[0] is stored as "a" and
// args[5] as "ty". Clone reads the properties back in the same order, so the new Matrix receives
// them unchanged.
constexpr const char* kNames[] = {"a", "b", "c", "d", "tx", "ty"};

// A plain value copy of the six properties. Its defaults form the identity, and Invert keeps that
// default when the determinant rules out an inverse.
struct M {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// Each property is read through NumberMember, so a script value is converted to a number only when
// a method reads it. The braced initialiser evaluates left to right, so any getters run in the
// order a, b, c, d, tx, ty.
M MatrixOf(Activation& act, Object* object) {
  return {NumberMember(act, object, "a"), NumberMember(act, object, "b"),  NumberMember(act, object, "c"),
          NumberMember(act, object, "d"), NumberMember(act, object, "tx"), NumberMember(act, object, "ty")};
}

// Each mutating method computes its whole result into an M before calling this, so none of them
// reads back a half-written matrix of its own.
void Store(Activation& act, Object* self, const M& m) {
  SetMember(act, self, "a", Value(m.a));
  SetMember(act, self, "b", Value(m.b));
  SetMember(act, self, "c", Value(m.c));
  SetMember(act, self, "d", Value(m.d));
  SetMember(act, self, "tx", Value(m.tx));
  SetMember(act, self, "ty", Value(m.ty));
}

// `first` then `then`: the matrix that maps as `first` and after it `then`.
M Then(const M& first, const M& then) {
  // Example: first = {1,0,0,1, 5,0} (move right 5) and then = {2,0,0,2, 0,0} (double). The result
  // has a = 2 and tx = 5*2 + 0 + 0 = 10, so a point is moved first and the move is then doubled.
  return {first.a * then.a + first.b * then.c,
          first.a * then.b + first.b * then.d,
          first.c * then.a + first.d * then.c,
          first.c * then.b + first.d * then.d,
          first.tx * then.a + first.ty * then.c + then.tx,
          first.tx * then.b + first.ty * then.d + then.ty};
}

// Writes constants only and reads nothing, so whatever the properties held before, including
// non-numbers, is replaced.
Value Identity(Activation& act, Object* self, std::span<const Value>) {
  SetMember(act, self, "d", Value(1.0));
  SetMember(act, self, "a", Value(1.0));
  SetMember(act, self, "c", Value(0.0));
  SetMember(act, self, "b", Value(0.0));
  SetMember(act, self, "ty", Value(0.0));
  SetMember(act, self, "tx", Value(0.0));
  return Value();
}

// Without arguments the constructor calls identity(), which scripts may replace.
Value MatrixConstructor(Activation& act, Object* self, std::span<const Value> args) {
  // Dispatching by name runs a script-replaced identity() rather than the native one. With any
  // arguments, all six properties are set from Arg, including indexes past the end of args.
  if (args.empty()) {
    act.callMethod(Value(self), "identity", {});
    return Value();
  }
  for (size_t i = 0; i < 6; ++i) SetMember(act, self, kNames[i], Arg(args, i));
  return Value();
}

Value Clone(Activation& act, Object* self, std::span<const Value>) {
  // Copies the raw property values without converting them to numbers. It passes six arguments, so
  // the constructor takes the assigning path rather than calling identity().
  Value args[6];
  for (size_t i = 0; i < 6; ++i) args[i] = Member(act, self, kNames[i]);
  // matrixClass is the constructor stored by InstallMatrixClass.
  return Construct(act, act.runtime().prototypes().matrixClass, args);
}

Value Concat(Activation& act, Object* self, std::span<const Value> args) {
  // self's values are read before the argument's, and self is passed to Then as first, so the
  // result maps as this matrix and then the argument. Passing the matrix itself squares it.
  const M mine = MatrixOf(act, self);
  Store(act, self, Then(mine, MatrixOf(act, act.toObject(Arg(args, 0)))));
  return Value();
}

// A matrix that cannot be inverted becomes the identity.
Value Invert(Activation& act, Object* self, std::span<const Value>) {
  const M m = MatrixOf(act, self);
  // Example: a = d = 2, b = c = 0, tx = 4 gives det = 4, inverse.a = 0.5 and inverse.tx = -(0.5*4)
  // = -2. A zero or non-finite det skips the block and stores the identity.
  const double det = m.a * m.d - m.b * m.c;
  M inverse;
  if (det != 0 && std::isfinite(det)) {
    inverse = {m.d / det, -m.b / det, -m.c / det, m.a / det, 0, 0};
    // The inverse translation is the original translation, passed through the inverted linear part
    // and negated.
    inverse.tx = -(inverse.a * m.tx + inverse.c * m.ty);
    inverse.ty = -(inverse.b * m.tx + inverse.d * m.ty);
  }
  Store(act, self, inverse);
  return Value();
}

Value Rotate(Activation& act, Object* self, std::span<const Value> args) {
  // The angle is in radians. Because the rotation is applied after the existing matrix, the
  // translation turns with it: tx = 1 rotated by pi/2 gives tx ≈ 0 and ty = 1.
  const double angle = act.toNumber(Arg(args, 0));
  const double cos = std::cos(angle), sin = std::sin(angle);
  Store(act, self, Then(MatrixOf(act, self), {cos, sin, -sin, cos, 0, 0}));
  return Value();
}

Value Scale(Activation& act, Object* self, std::span<const Value> args) {
  const double sx = act.toNumber(Arg(args, 0));
  const double sy = act.toNumber(Arg(args, 1));
  // The scale is applied after the existing matrix, so tx and ty are scaled as well: tx = 3 scaled
  // by 2 becomes 6.
  Store(act, self, Then(MatrixOf(act, self), {sx, 0, 0, sy, 0, 0}));
  return Value();
}

Value Translate(Activation& act, Object* self, std::span<const Value> args) {
  const double dx = act.toNumber(Arg(args, 0));
  const double dy = act.toNumber(Arg(args, 1));
  M m = MatrixOf(act, self);
  // Same result as Then with a pure translation, because that would only add then.tx and then.ty.
  m.tx += dx;
  m.ty += dy;
  Store(act, self, m);
  return Value();
}

double OptionalNumber(Activation& act, std::span<const Value> args, size_t index) {
  // Only a missing argument gives 0. An argument that is present, even undefined, goes through
  // toNumber.
  return index < args.size() ? act.toNumber(args[index]) : 0.0;
}

Value CreateBox(Activation& act, Object* self, std::span<const Value> args) {
  const double sx = act.toNumber(Arg(args, 0));
  const double sy = act.toNumber(Arg(args, 1));
  const double rotation = OptionalNumber(act, args, 2);
  const double cos = std::cos(rotation), sin = std::sin(rotation);
  const double tx = OptionalNumber(act, args, 3);
  const double ty = OptionalNumber(act, args, 4);
  // Replaces the matrix rather than concatenating. Example: sx = 2, sy = 3, rotation 0 gives a =
  // 2, b = 0, c = 0, d = 3.
  Store(act, self, {cos * sx, sin * sx, -sin * sy, cos * sy, tx, ty});
  return Value();
}

// A gradient's square spans 1638.4 pixels each way around its centre.
Value CreateGradientBox(Activation& act, Object* self, std::span<const Value> args) {
  constexpr double kGradientSquare = 1638.4;
  const double width = act.toNumber(Arg(args, 0));
  const double height = act.toNumber(Arg(args, 1));
  const double rotation = OptionalNumber(act, args, 2);
  const double cos = std::cos(rotation), sin = std::sin(rotation);
  // Example: width 100 gives sx = 100/1638.4 ≈ 0.061, and tx = offset + 50 puts the square's
  // centre in the middle of the box.
  const double sx = width / kGradientSquare, sy = height / kGradientSquare;
  Store(act, self,
        {cos * sx, sin * sx, -sin * sy, cos * sy, OptionalNumber(act, args, 3) + width / 2,
         OptionalNumber(act, args, 4) + height / 2});
  return Value();
}

Value MapPoint(Activation& act, Object* self, std::span<const Value> args, bool translate) {
  const M m = MatrixOf(act, self);
  Object* point = act.toObject(Arg(args, 0));
  const double x = NumberMember(act, point, "x");
  const double y = NumberMember(act, point, "y");
  // With translate false the point maps as a direction only. For point (1,0), a = 2 and tx = 5,
  // transformPoint gives x = 7 and deltaTransformPoint gives x = 2.
  return NewPoint(act, x * m.a + y * m.c + (translate ? m.tx : 0), x * m.b + y * m.d + (translate ? m.ty : 0));
}

Value TransformPoint(Activation& act, Object* self, std::span<const Value> args) {
  return MapPoint(act, self, args, true);
}

Value DeltaTransformPoint(Activation& act, Object* self, std::span<const Value> args) {
  return MapPoint(act, self, args, false);
}

Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  // Each pair gives a property to read and the label it is shown with.
  return Value(Describe(act, self, {{"a", "a"}, {"b", "b"}, {"c", "c"}, {"d", "d"}, {"tx", "tx"}, {"ty", "ty"}}));
}

}  // namespace

void InstallMatrixClass(Runtime& runtime, Object* package) {
  Object* prototype = runtime.makeObject();
  // The "identity" entry here is the method the argument-less constructor looks up.
  const NativeMethod methods[] = {
      {"concat", Concat},
      {"invert", Invert},
      {"createBox", CreateBox},
      {"createGradientBox", CreateGradientBox},
      {"clone", Clone},
      {"identity", Identity},
      {"rotate", Rotate},
      {"translate", Translate},
      {"scale", Scale},
      {"deltaTransformPoint", DeltaTransformPoint},
      {"transformPoint", TransformPoint},
      {"toString", ToStringMethod},
  };
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(MatrixConstructor, nullptr, prototype);
  // Stored so that Clone can construct new matrices through this constructor.
  runtime.prototypes().matrixClass = constructor;
  package->define("Matrix", Value(static_cast<Object*>(constructor)), kHidden);
}

}  // namespace avm1
