// SharedObject: data a film keeps on this computer between runs
// (getLocal). The host stores the bytes (Host::writeSharedObject); one
// object stands for a name for as long as the film plays, and what it holds
// is stored when the film calls flush() and again when the film goes.
// Remote objects need a media server this player does not speak to, so
// getRemote finds none.
#include <string_view>

#include "flash/avm1/Activation.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/SharedObjectFile.h"
#include "flash/avm1/SharedObjects.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Names are file names of the store: letters, digits and a few marks, none
// of them a path's.
bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name.front() == '.') return false;
  for (const char c : name) {
    if (std::string_view(" ~%&\\;:\"',<>?#/").find(c) != std::string_view::npos || c < 0x20) return false;
  }
  return true;
}

SharedObjectObject* AsShared(Object* object) { return dynamic_cast<SharedObjectObject*>(object); }

Value GetLocal(Activation& act, Object*, std::span<const Value> args) {
  Runtime& runtime = act.runtime();
  const std::string name = args.empty() ? std::string() : act.toString(args[0]);
  const std::string localPath = args.size() > 1 && !args[1].isNullish() ? act.toString(args[1]) : std::string();
  if (!ValidName(name)) return Value::null();
  if (SharedObjectObject* known = runtime.sharedObjects().find(name, localPath)) return Value(static_cast<Object*>(known));

  Object* constructor = runtime.getMember(runtime.global(), "SharedObject").object();
  Object* prototype = constructor ? runtime.getMember(constructor, "prototype").object() : nullptr;
  auto* shared = runtime.heap().make<SharedObjectObject>(prototype, runtime.caseSensitive(), name, localPath);
  Object* data = runtime.makeObject();
  if (const auto stored = runtime.host().readSharedObject(name, localPath)) {
    ReadSharedObjectFile(runtime, *stored, data);
  }
  shared->define("data", Value(data), DontDelete);
  runtime.sharedObjects().keep(shared);
  return Value(static_cast<Object*>(shared));
}

Value NoServer(Activation&, Object*, std::span<const Value>) { return Value::null(); }

Value Flush(Activation& act, Object* self, std::span<const Value>) {
  SharedObjectObject* shared = AsShared(self);
  return shared ? Value(SharedObjects::store(act.runtime(), shared)) : Value();
}

Value GetSize(Activation&, Object* self, std::span<const Value>) {
  SharedObjectObject* shared = AsShared(self);
  if (!shared) return Value();
  return Value(static_cast<double>(SharedObjects::bytes(shared).size()));
}

Value Clear(Activation& act, Object* self, std::span<const Value>) {
  SharedObjectObject* shared = AsShared(self);
  if (!shared) return Value();
  shared->define("data", Value(act.runtime().makeObject()), DontDelete);
  act.runtime().host().writeSharedObject(shared->name(), shared->localPath(), std::string());
  return Value();
}

// Settings of a connection to a server, which local objects do not have.
Value NoConnection(Activation&, Object*, std::span<const Value>) { return Value(); }

}  // namespace

void InstallSharedObjectClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {{"flush", Flush},          {"getSize", GetSize},    {"clear", Clear},
                                  {"close", NoConnection},   {"connect", NoConnection}, {"send", NoConnection},
                                  {"setFps", NoConnection}};
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(nullptr, ConstructPlainObject, prototype);
  const NativeMethod statics[] = {{"getLocal", GetLocal, 0},
                                  {"getRemote", NoServer, 0},
                                  {"deleteAll", NoConnection, DontEnum},
                                  {"getDiskUsage", NoConnection, DontEnum}};
  for (const NativeMethod& method : statics) {
    constructor->define(method.name, Value(static_cast<Object*>(runtime.makeClass(method.fn, nullptr, runtime.makeObject()))),
                        method.flags);
  }
  runtime.global()->define("SharedObject", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
