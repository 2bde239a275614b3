// Button: what scripts see of a placed button. Its display properties
// (_x, _name...) come from the stage as a clip's do; the prototype holds
// what every button starts with.
#include "flash/avm1/Runtime.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

void InstallButtonClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  runtime.prototypes().button = prototype;
  prototype->define("useHandCursor", Value(true), kHidden);
  prototype->define("enabled", Value(true), kHidden);
  const NativeMethod methods[] = {{"getDepth", GetDisplayDepth, kHidden | OnlyFrom6}};
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(nullptr, nullptr, prototype);
  runtime.global()->define("Button", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
