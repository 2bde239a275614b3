// XMLSocket: the player opens no socket connections for films, so connect()
// answers false at once, as it does for a server that may not be reached,
// and nothing is sent. onData, which a film may call or replace, reads the
// text as an XML document and hands it to onXML, as for data that arrives.
#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

Value Refused(Activation&, Object*, std::span<const Value>) { return Value(false); }

Value Nothing(Activation&, Object*, std::span<const Value>) { return Value(); }

Value OnData(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  Runtime& runtime = act.runtime();
  const Value text = args.empty() ? Value() : args[0];
  const Value document = act.construct(runtime.getMember(runtime.global(), "XML"), std::span<const Value>(&text, 1));
  return runtime.callMethod(self, "onXML", std::span<const Value>(&document, 1));
}

}  // namespace

void InstallXmlSocketClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {
      {"connect", Refused}, {"send", Nothing}, {"close", Nothing}};
  runtime.defineMethods(prototype, methods);
  // onData is a class of its own, with a prototype, as films see it.
  prototype->define("onData", Value(static_cast<Object*>(runtime.makeClass(OnData, nullptr, runtime.makeObject()))),
                    kHidden);
  FunctionObject* constructor = runtime.makeClass(nullptr, ConstructPlainObject, prototype);
  runtime.global()->define("XMLSocket", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
