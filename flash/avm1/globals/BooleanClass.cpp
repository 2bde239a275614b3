// Boolean: the constructor and the methods of booleans.
#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

Value BooleanCall(Activation& act, Object*, std::span<const Value> args) {
  return Value(!args.empty() && act.toBoolean(args[0]));
}

Value BooleanConstruct(Activation& act, Object*, std::span<const Value> args) {
  Runtime& runtime = act.runtime();
  return Value(static_cast<Object*>(runtime.heap().make<BoxObject>(
      runtime.prototypes().boolean, runtime.caseSensitive(), Value(!args.empty() && act.toBoolean(args[0])))));
}

Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  if (!self) return Value();
  const Value primitive = self->primitive();
  if (primitive.isBoolean()) return Value(primitive.boolean() ? "true" : "false");
  return Value(act.toString(Value(self)));
}

Value ValueOf(Activation&, Object* self, std::span<const Value>) {
  if (!self) return Value();
  const Value primitive = self->primitive();
  return primitive.isUndefined() ? Value(self) : primitive;
}

}  // namespace

void InstallBooleanClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  runtime.prototypes().boolean = prototype;
  const NativeMethod methods[] = {{"toString", ToStringMethod}, {"valueOf", ValueOf}};
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(BooleanCall, BooleanConstruct, prototype);
  runtime.global()->define("Boolean", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
