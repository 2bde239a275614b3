// NetConnection: progressive files need no server, so connect(null) is the
// one connection made; any other address fails, as there is no server
// protocol here. Both are told to onStatus at once, inside connect.
#include "flash/avm1/Activation.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

Value Connect(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  Runtime& runtime = act.runtime();
  const bool local = args.empty() || args[0].isNullish();
  self->put("isConnected", Value(local));
  self->setFlags("isConnected", DontEnum, 0);
  Object* info = runtime.makeObject();
  info->put("code", Value(local ? "NetConnection.Connect.Success" : "NetConnection.Connect.Failed"));
  info->put("level", Value(local ? "status" : "error"));
  const Value argument(info);
  runtime.callMethod(self, "onStatus", std::span<const Value>(&argument, 1));
  return Value(local);
}

Value Close(Activation&, Object* self, std::span<const Value>) {
  if (self) self->put("isConnected", Value(false));
  return Value();
}

}  // namespace

void InstallNetConnectionClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {{"connect", Connect}, {"close", Close}};
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(nullptr, ConstructPlainObject, prototype);
  runtime.global()->define("NetConnection", Value(static_cast<Object*>(constructor)), DontEnum | OnlyFrom6);
}

}  // namespace avm1
