// LocalConnection: calls between films of this player, by connection name
// (see LocalConnections). Every film here is a local one, so its domain is
// "localhost".
#include <algorithm>
#include <array>
#include <string_view>

#include "flash/avm1/Activation.h"
#include "flash/avm1/LocalConnections.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Methods a sender may not call on a receiver: the connection's own.
bool Reserved(std::string_view method) {
  // The match is exact and case-sensitive, so a method such as "Send" or "CLOSE" is not reserved.
  constexpr std::array<std::string_view, 6> kOwn = {"send",   "connect",      "close",
                                                    "domain", "allowDomain", "allowInsecureDomain"};
  return std::find(kOwn.begin(), kOwn.end(), method) != kOwn.end();
}

// The name must already be a non-empty string, since nothing is converted: connect(5) is false.
// Otherwise the answer is whatever LocalConnections::connect gives for this name with `self` as
// the receiver.
Value Connect(Activation& act, Object* self, std::span<const Value> args) {
  if (!self || args.empty() || !args[0].isString() || args[0].string().empty()) return Value(false);
  return Value(act.runtime().localConnections().connect(args[0].string(), self));
}

// Always answers undefined; without `self` it does nothing.
Value Close(Activation& act, Object* self, std::span<const Value>) {
  if (self) act.runtime().localConnections().close(self);
  return Value();
}

// For send("c", "f", 1, 2), both names are checked and then [1, 2] is copied out and handed on.
// True only means the call was passed on. send("c", "close") and send("c", "") are false.
Value Send(Activation& act, Object* self, std::span<const Value> args) {
  if (!self || args.size() < 2 || !args[0].isString() || !args[1].isString()) return Value(false);
  const std::string& method = args[1].string();
  if (args[0].string().empty() || method.empty() || Reserved(method)) return Value(false);
  act.runtime().localConnections().send(self, args[0].string(), method,
                                        std::vector<Value>(args.begin() + 2, args.end()));
  return Value(true);
}

Value Domain(Activation&, Object*, std::span<const Value>) { return Value("localhost"); }

}  // namespace

void InstallLocalConnectionClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {{"connect", Connect, kHidden | OnlyFrom6},
                                  {"send", Send, kHidden | OnlyFrom6},
                                  {"close", Close, kHidden | OnlyFrom6},
                                  {"domain", Domain, kHidden | OnlyFrom6}};
  runtime.defineMethods(prototype, methods);
  // With no call function and only ConstructPlainObject, `new LocalConnection()` gives the object
  // the runtime made. Its methods are hidden before version 6, but the constructor name is not.
  FunctionObject* constructor = runtime.makeClass(nullptr, ConstructPlainObject, prototype);
  runtime.global()->define("LocalConnection", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
