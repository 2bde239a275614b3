// LoadVars: name=value pairs in the URL-encoded form. `load` queues a
// request (Runtime::loads) whose text arrives later through onData.
#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

std::string Unescaped(Activation& act, std::string_view text) {
  const Value value = UnescapeUrl(text, act.version());
  return value.isString() ? value.string() : std::string();
}

// decode("a=b&c"): each pair becomes a variable of `this` (c = ""), names
// and values unescaped; a pair without a name is skipped. Works on any
// object, and answers false only when given nothing to decode.
Value Decode(Activation& act, Object* self, std::span<const Value> args) {
  if (args.empty()) return Value(false);
  if (!self) return Value();
  const std::string text = act.toString(args[0]);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view pair = std::string_view(text).substr(start, end - start);
    const size_t equals = pair.find('=');
    const std::string_view name = pair.substr(0, equals);
    if (!name.empty()) {
      const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
      act.setMember(self, Unescaped(act, name), Value(Unescaped(act, value)));
    }
    start = end + 1;
  }
  return Value();
}

// Joins the enumerable variables as name=value pairs through the script's
// own `escape` and Array methods, as the player's does.
Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  if (!self) return Value();
  const Value escape = act.getVariable("escape");
  const Value pairs(static_cast<Object*>(act.runtime().makeArray()));
  // Newest first, as for..in visits them.
  const std::vector<std::string> names = act.enumerableNames(self);
  for (auto at = names.rbegin(); at != names.rend(); ++at) {
    const std::string& name = *at;
    const Value nameValue(name);
    const Value value = act.getMember(Value(self), name);
    const Value escapedName = act.call(escape, nullptr, std::span<const Value>(&nameValue, 1));
    const Value escapedValue = act.call(escape, nullptr, std::span<const Value>(&value, 1));
    const Value pair(act.toString(escapedName) + "=" + act.toString(escapedValue));
    act.callMethod(pairs, "push", std::span<const Value>(&pair, 1));
  }
  const Value separator("&");
  return act.callMethod(pairs, "join", std::span<const Value>(&separator, 1));
}

// What arrives from loading: decoded, then onLoad told of success; or
// undefined when the load failed, which leaves `loaded` as it was. `loaded`
// is no variable that toString should send, so it is hidden.
Value OnData(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  const Value source = act.argument(args, 0);
  const Value self_(self);
  const bool success = !source.isUndefined();
  if (success) {
    act.callMethod(self_, "decode", std::span<const Value>(&source, 1));
    act.setMember(self, "loaded", Value(true));
    self->setFlags("loaded", DontEnum, 0);
  }
  const Value result(success);
  act.callMethod(self_, "onLoad", std::span<const Value>(&result, 1));
  return Value();
}

Value OnLoad(Activation&, Object*, std::span<const Value>) { return Value(); }


Value LoadVarsCall(Activation&, Object*, std::span<const Value>) { return Value(); }

}  // namespace

namespace {

// What a request leaves on the object that waits for the data: nothing
// loaded yet, and a count of bytes that a script can poll.
Value StartLoad(Activation& act, Object* target, const Value& url) {
  act.setMember(target, "loaded", Value(false));
  act.setMember(target, "_bytesLoaded", Value(0.0));
  target->setFlags("_bytesLoaded", DontEnum, 0);
  act.runtime().loads().loadData(act.toString(url), target);
  return Value(true);
}

}  // namespace

Value LoadDataMethod(Activation& act, Object* self, std::span<const Value> args) {
  if (!self || args.empty()) return Value(false);
  return StartLoad(act, self, args[0]);
}

// A file beside the film takes no data, so nothing is sent.
Value SendAndLoadMethod(Activation& act, Object* self, std::span<const Value> args) {
  Object* target = args.size() >= 2 ? args[1].object() : nullptr;
  if (!self || !target) return Value(false);
  return StartLoad(act, target, args[0]);
}

Value AddRequestHeaderMethod(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value();
  Value headers = act.getMember(Value(self), "_customHeaders");
  if (headers.isUndefined()) {
    headers = act.construct(act.getVariable("Array"), {});
    act.setMember(self, "_customHeaders", headers);
    self->setFlags("_customHeaders", DontEnum | DontDelete, 0);
  }
  const auto add = [&](const Value& name, const Value& value) {
    if (!name.isString() || !value.isString()) return;
    const Value pair[] = {name, value};
    act.callMethod(headers, "push", pair);
  };
  if (auto* list = dynamic_cast<ArrayObject*>(act.argument(args, 0).object())) {
    for (uint32_t i = 0; i + 1 < list->length(); i += 2) add(list->at(i), list->at(i + 1));
  } else {
    add(act.argument(args, 0), act.argument(args, 1));
  }
  return Value();
}

Value SendAsQuery(Activation& act, std::span<const Value> args, const std::string& data) {
  if (args.empty()) return Value(false);
  std::string url = act.toString(args[0]);
  if (url.empty()) return Value(false);
  if (!data.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + data;
  const std::string window = args.size() > 1 ? act.toString(args[1]) : std::string();
  act.runtime().host().getUrl(url, window, 1);
  return Value(true);
}

namespace {

Value Send(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value(false);
  return SendAsQuery(act, args, act.toString(act.callMethod(Value(self), "toString", {})));
}

}  // namespace

NativeFn LoadVarsNative(int index) {
  switch (index) {
    case 0:
      return LoadDataMethod;
    case 2:
      return SendAndLoadMethod;
    case 3:
      return Decode;
    default:
      return nullptr;
  }
}

void InstallLoadVarsClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  prototype->define("contentType", Value("application/x-www-form-urlencoded"), kHidden);
  const NativeMethod methods[] = {
      {"decode", Decode}, {"load", LoadDataMethod}, {"send", Send}, {"sendAndLoad", SendAndLoadMethod}};
  runtime.defineMethods(prototype, methods);
  // These are written in script in the player, so each has a prototype.
  const NativeMethod scripted[] = {
      {"addRequestHeader", AddRequestHeaderMethod},
      {"getBytesLoaded", GetBytesLoaded},
      {"getBytesTotal", GetBytesTotal},
      {"onData", OnData},
      {"onLoad", OnLoad},
      {"toString", ToStringMethod},
  };
  for (const NativeMethod& method : scripted) {
    FunctionObject* function = runtime.makeClass(method.fn, nullptr, runtime.makeObject());
    prototype->define(method.name, Value(static_cast<Object*>(function)), method.flags);
  }
  FunctionObject* constructor = runtime.makeClass(LoadVarsCall, nullptr, prototype);
  runtime.global()->define("LoadVars", Value(static_cast<Object*>(constructor)), DontEnum | OnlyFrom6);
}

Value GetBytesLoaded(Activation& act, Object* self, std::span<const Value>) {
  return self ? act.getMember(Value(self), "_bytesLoaded") : Value();
}

Value GetBytesTotal(Activation& act, Object* self, std::span<const Value>) {
  return self ? act.getMember(Value(self), "_bytesTotal") : Value();
}

}  // namespace avm1
