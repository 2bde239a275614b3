// String: the constructor and the methods of strings.
#include "flash/avm1/Activation.h"
#include "flash/avm1/StringText.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

class StringObject final : public BoxObject {
 public:
  using BoxObject::BoxObject;
  bool getSpecial(Activation& act, std::string_view name, Value& out) override {
    if (name != "length") return false;
    out = Value(static_cast<double>(CharLength(primitive().string(), act.version() >= 6)));
    return true;
  }
};

Value StringCall(Activation& act, Object*, std::span<const Value> args) {
  return Value(args.empty() ? std::string() : act.toString(args[0]));
}

Value StringConstruct(Activation& act, Object*, std::span<const Value> args) {
  Runtime& runtime = act.runtime();
  Value text(args.empty() ? std::string() : act.toString(args[0]));
  return Value(static_cast<Object*>(
      runtime.heap().make<StringObject>(runtime.prototypes().string, runtime.caseSensitive(), std::move(text))));
}

Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  if (!self) return Value();
  const Value primitive = self->primitive();
  return primitive.isString() ? primitive : Value(act.toString(Value(self)));
}

}  // namespace

void InstallStringClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  runtime.prototypes().string = prototype;
  const NativeMethod methods[] = {{"toString", ToStringMethod}, {"valueOf", ToStringMethod}};
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(StringCall, StringConstruct, prototype);
  runtime.global()->define("String", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
