// Error: what scripts throw. `new Error(message)` keeps the message on the
// object; the prototype holds the defaults, visible to for..in as in the
// player.
#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Runs on the object `new` made, like a constructor written in a script.
Value ErrorCall(Activation& act, Object* self, std::span<const Value> args) {
  if (self && !args.empty() && !args[0].isUndefined()) act.setMember(self, "message", args[0]);
  return Value();
}

Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  if (!self) return Value();
  return act.getMember(Value(self), "message");
}

}  // namespace

void InstallErrorClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  runtime.prototypes().error = prototype;
  prototype->define("message", Value("Error"));
  prototype->define("name", Value("Error"));
  // toString is written in script in the player: it has a prototype of its own.
  prototype->define("toString", Value(static_cast<Object*>(runtime.makeClass(ToStringMethod, nullptr, runtime.makeObject()))));
  FunctionObject* constructor = runtime.makeClass(ErrorCall, nullptr, prototype);
  runtime.global()->define("Error", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
