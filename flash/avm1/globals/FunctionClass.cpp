// Function: call and apply.
#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// No object, null or undefined: the function runs on the global object.
Object* ThisArgument(Activation& act, std::span<const Value> args) {
  if (args.empty() || args[0].isNullish()) return act.runtime().global();
  return act.toObject(args[0]);
}

Value Call(Activation& act, Object* self, std::span<const Value> args) {
  Object* target = ThisArgument(act, args);
  // The function runs as a method of the given object, `super` included.
  return act.call(Value(self), target, args.empty() ? args : args.subspan(1), target);
}

Value Apply(Activation& act, Object* self, std::span<const Value> args) {
  Object* target = ThisArgument(act, args);
  std::vector<Value> list;
  // A missing or non-object second argument calls the function with no arguments.
  if (args.size() > 1) {
    if (Object* array = args[1].object()) {
      const double length = act.toNumber(act.getMember(args[1], "length"));
      // A length that is not above 0 and below 65536, NaN included, gives no arguments; 3.7
      // truncates to 3 and reads members "0", "1" and "2" through getMember, so getters and
      // inherited elements count.
      const size_t count = length > 0 && length < 65536 ? static_cast<size_t>(length) : 0;
      for (size_t i = 0; i < count; ++i) list.push_back(act.getMember(Value(array), std::to_string(i)));
    }
  }
  return act.call(Value(self), target, list, target);
}

// Serves as both the call and the construct native, so `Function()` and `new Function()` both give
// undefined.
Value FunctionConstructor(Activation&, Object*, std::span<const Value>) { return Value(); }

}  // namespace

// Numbers within ASnative group 101; any other index gives null, which the ASnative lookup turns
// into a function that does nothing.
NativeFn FunctionNative(int index) {
  if (index == 10) return Call;
  if (index == 11) return Apply;
  return nullptr;
}

void InstallFunctionClass(Runtime& runtime) {
  Object* prototype = runtime.prototypes().function;
  FunctionObject* constructor = runtime.makeClass(FunctionConstructor, FunctionConstructor, prototype);
  runtime.prototypes().functionConstructor = constructor;
  runtime.initFunction(constructor);  // Function is its own constructor
  const NativeMethod methods[] = {{"call", Call, kHidden | OnlyFrom6}, {"apply", Apply, kHidden | OnlyFrom6}};
  runtime.defineMethods(prototype, methods);
  // Films before version 6 see no Function global.
  runtime.global()->define("Function", Value(static_cast<Object*>(constructor)), DontEnum | OnlyFrom6);
}

}  // namespace avm1
