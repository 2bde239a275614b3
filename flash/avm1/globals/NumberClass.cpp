// Number: the constructor, its constants and the methods of numbers.
#include <limits>

#include "flash/avm1/Activation.h"
#include "flash/avm1/NumberText.h"
#include "flash/avm1/globals/BoxedPrimitive.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Calling Number as a function gives a primitive, never a box: Number() is 0 and Number(x) is
// act.toNumber(x).
Value NumberCall(Activation& act, Object*, std::span<const Value> args) {
  return Value(args.empty() ? 0.0 : act.toNumber(args[0]));
}

Value NumberConstruct(Activation& act, Object* made, std::span<const Value> args) {
  // The argument is converted first and then boxed on the Number prototype, so new Number() holds
  // 0.
  const Value number(args.empty() ? 0.0 : act.toNumber(args[0]));
  return Value(static_cast<Object*>(MakeBox(act, made, act.runtime().prototypes().number, number)));
}

// toString(radix) and valueOf answer for Number objects only.
Value ToStringMethod(Activation& act, Object* self, std::span<const Value> args) {
  // Only objects whose primitive is a number answer; for a String object or a plain object this
  // gives undefined. The radix goes through toInt32 before formatting.
  const Value primitive = self ? self->primitive() : Value();
  if (!primitive.isNumber()) return Value();
  if (args.empty()) return Value(NumberToString(primitive.number()));
  return Value(NumberToStringRadix(primitive.number(), act.toInt32(args[0])));
}

Value ValueOf(Activation&, Object* self, std::span<const Value>) {
  const Value primitive = self ? self->primitive() : Value();
  return primitive.isNumber() ? primitive : Value();
}

}  // namespace

NativeFn NumberNative(int index) {
  // Index 0 is valueOf, 1 is toString and 2 is the call form. Any other index gives null.
  constexpr NativeFn kByNumber[] = {ValueOf, ToStringMethod, NumberCall};
  return index >= 0 && index < 3 ? kByNumber[index] : nullptr;
}

void InstallNumberClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  // Stored before the class is made, so NumberConstruct and its boxes find this prototype.
  runtime.prototypes().number = prototype;
  const NativeMethod methods[] = {{"toString", ToStringMethod}, {"valueOf", ValueOf}};
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(NumberCall, NumberConstruct, prototype);
  constexpr uint16_t kConstant = DontEnum | DontDelete | ReadOnly;
  constructor->define("MAX_VALUE", Value(std::numeric_limits<double>::max()), kConstant);
  // denorm_min is the smallest positive subnormal double, not the smallest normal one.
  constructor->define("MIN_VALUE", Value(std::numeric_limits<double>::denorm_min()), kConstant);
  constructor->define("NaN", Value(std::numeric_limits<double>::quiet_NaN()), kConstant);
  constructor->define("NEGATIVE_INFINITY", Value(-std::numeric_limits<double>::infinity()), kConstant);
  constructor->define("POSITIVE_INFINITY", Value(std::numeric_limits<double>::infinity()), kConstant);
  Runtime::lockMembers(constructor);
  runtime.global()->define("Number", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
