// Array: the constructor and the methods of array objects.
#include <cmath>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Array(n) makes n empty slots; Array(a, b, ...) holds its arguments.
Value ArrayConstruct(Activation& act, Object*, std::span<const Value> args) {
  ArrayObject* array = act.runtime().makeArray();
  if (args.size() == 1 && args[0].isNumber()) {
    const double length = args[0].number();
    if (length >= 0 && length < 4294967295.0 && length == std::trunc(length)) {
      array->setLength(static_cast<uint32_t>(length));
    } else {
      array->push(args[0]);
    }
  } else {
    for (const Value& item : args) array->push(item);
  }
  return Value(static_cast<Object*>(array));
}

}  // namespace

void InstallArrayClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  runtime.prototypes().array = prototype;
  FunctionObject* constructor = runtime.makeClass(ArrayConstruct, ArrayConstruct, prototype);
  runtime.global()->define("Array", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
