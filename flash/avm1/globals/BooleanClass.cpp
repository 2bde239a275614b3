// Boolean: the constructor and the methods of booleans.
#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/BoxedPrimitive.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Boolean() without an argument is undefined, not false.
Value BooleanCall(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value();
  return Value(act.toBoolean(args[0]));
}

Value BooleanConstruct(Activation& act, Object* made, std::span<const Value> args) {
  // With no argument, `new Boolean()` boxes false, whereas a plain call answers undefined.
  const Value boolean(!args.empty() && act.toBoolean(args[0]));
  // MakeBox takes the prototype from `made`, falling back to the registered Boolean prototype.
  return Value(static_cast<Object*>(MakeBox(act, made, act.runtime().prototypes().boolean, boolean)));
}

// toString and valueOf answer for Boolean objects only.
Value ToStringMethod(Activation&, Object* self, std::span<const Value>) {
  const Value primitive = self ? self->primitive() : Value();
  // A this without a boolean primitive, such as a plain object the method was copied onto, answers
  // undefined.
  if (!primitive.isBoolean()) return Value();
  return Value(primitive.boolean() ? "true" : "false");
}

Value ValueOf(Activation&, Object* self, std::span<const Value>) {
  const Value primitive = self ? self->primitive() : Value();
  return primitive.isBoolean() ? primitive : Value();
}

}  // namespace

NativeFn BooleanNative(int index) {
  // Native numbers map by position: 0 to valueOf, 1 to toString and 2 to the call. Any other
  // index, such as 3 or -1, gives null.
  constexpr NativeFn kByNumber[] = {ValueOf, ToStringMethod, BooleanCall};
  return index >= 0 && index < 3 ? kByNumber[index] : nullptr;
}

void InstallBooleanClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  // The prototype is registered before the class is made, so the fallback in BooleanConstruct
  // finds it.
  runtime.prototypes().boolean = prototype;
  const NativeMethod methods[] = {{"toString", ToStringMethod}, {"valueOf", ValueOf}};
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(BooleanCall, BooleanConstruct, prototype);
  runtime.global()->define("Boolean", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
