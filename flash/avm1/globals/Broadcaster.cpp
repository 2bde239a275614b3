// AsBroadcaster: gives an object a list of listeners (_listeners) and the
// methods to add, remove and call them. Objects with events of their own
// (Key, Mouse, Stage...) are set up through it too.
//
// The player writes addListener, removeListener and initialize in script:
// they look up what they use (this.removeListener, AsBroadcaster's methods,
// ASnative) at each call, so a film that replaces those changes them. These
// do the same lookups.
#include <string>
#include <vector>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// A broadcaster's members are hidden, and not seen by films before version 6.
void HideBroadcasterMembers(Object* target) {
  for (const char* name : {"broadcastMessage", "addListener", "removeListener", "_listeners"}) {
    target->setFlags(name, kHidden | OnlyFrom6, 0);
  }
}

Value ListenersOf(Activation& act, Object* self) { return act.getMember(Value(self), "_listeners"); }

int32_t LengthOf(Activation& act, const Value& list) { return act.toInt32(act.getMember(list, "length")); }

// broadcastMessage(name, args...): calls the method `name` of each listener
// (the listener itself when the name is empty). True when it called any.
Value BroadcastMessage(Activation& act, Object* self, std::span<const Value> args) {
  if (!self || args.empty()) return Value();
  const std::string name = act.toString(args[0]);
  const Value list = ListenersOf(act, self);
  if (!list.isObject()) return Value();
  const int32_t length = LengthOf(act, list);
  if (length <= 0) return Value();
  // The listeners are taken first: a listener may add or remove others.
  std::vector<Object*> listeners;
  for (int32_t i = 0; i < length; ++i) {
    if (Object* listener = act.toObject(act.getMember(list, std::to_string(i)))) listeners.push_back(listener);
  }
  if (listeners.empty()) return Value();
  const std::span<const Value> rest = args.subspan(1);
  for (Object* listener : listeners) {
    if (name.empty()) {
      act.call(Value(listener), listener, rest);
    } else {
      act.callMethod(Value(listener), name, rest);
    }
  }
  return Value(true);
}

// addListener(x): takes x out of the list (through this.removeListener)
// and puts it at the end.
Value AddListener(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value(true);
  const Value listener = act.argument(args, 0);
  const Value one[] = {listener};
  act.callMethod(Value(self), "removeListener", one);
  act.callMethod(ListenersOf(act, self), "push", one);
  return Value(true);
}

// removeListener(x): removes the first listener equal to x (as == compares).
Value RemoveListener(Activation& act, Object* self, std::span<const Value> args) {
  if (!self) return Value(false);
  const Value listener = act.argument(args, 0);
  const Value list = ListenersOf(act, self);
  for (int32_t i = 0; i < LengthOf(act, list); ++i) {
    if (act.looselyEquals(act.getMember(list, std::to_string(i)), listener)) {
      const Value where[] = {Value(i), Value(1)};
      act.callMethod(list, "splice", where);
      return Value(true);
    }
  }
  return Value(false);
}

// initialize(o): gives o the methods and an empty list.
Value Initialize(Activation& act, Object*, std::span<const Value> args) {
  Object* target = act.argument(args, 0).object();
  if (!target) return Value();
  Runtime& runtime = act.runtime();
  const Value asNative = act.getMember(Value(runtime.global()), "ASnative");
  const Value number[] = {Value(101), Value(12)};
  act.setMember(target, "broadcastMessage", act.call(asNative, nullptr, number));
  const Value broadcaster = act.getMember(Value(runtime.global()), "AsBroadcaster");
  act.setMember(target, "addListener", act.getMember(broadcaster, "addListener"));
  act.setMember(target, "removeListener", act.getMember(broadcaster, "removeListener"));
  act.setMember(target, "_listeners", Value(static_cast<Object*>(runtime.makeConstructedArray())));
  HideBroadcasterMembers(target);
  return Value();
}

Value MakeEmpty(Activation&, Object*, std::span<const Value>) { return Value(); }

// A function made in script: it has a prototype object of its own.
FunctionObject* ScriptLikeFunction(Runtime& runtime, NativeFn fn) {
  return runtime.makeClass(fn, nullptr, runtime.makeObject());
}

}  // namespace

NativeFn BroadcastMessageNative() { return BroadcastMessage; }

void MakeBroadcaster(Runtime& runtime, Object* target) {
  // As AsBroadcaster.initialize does it when the player sets up Key, Mouse...:
  // a broadcastMessage of the object's own, AsBroadcaster's add and remove.
  const Property* broadcaster = runtime.global()->own("AsBroadcaster");
  Object* source = broadcaster ? broadcaster->value.object() : nullptr;
  target->define("broadcastMessage", Value(static_cast<Object*>(runtime.makeFunction(BroadcastMessage))));
  for (const char* name : {"addListener", "removeListener"}) {
    const Property* method = source ? source->own(name) : nullptr;
    target->define(name, method ? method->value : Value());
  }
  target->define("_listeners", Value(static_cast<Object*>(runtime.makeConstructedArray())));
  HideBroadcasterMembers(target);
}

void MakeSelfListeningBroadcaster(Runtime& runtime, Object* target) {
  MakeBroadcaster(runtime, target);
  const Property* listeners = target->own("_listeners");
  if (auto* list = listeners ? dynamic_cast<ArrayObject*>(listeners->value.object()) : nullptr) {
    list->push(Value(target));
  }
}

void InstallBroadcaster(Runtime& runtime) {
  FunctionObject* broadcaster = runtime.makeClass(MakeEmpty, nullptr, runtime.makeObject());
  broadcaster->define("broadcastMessage", Value(static_cast<Object*>(runtime.makeFunction(BroadcastMessage))), kHidden);
  broadcaster->define("addListener", Value(static_cast<Object*>(ScriptLikeFunction(runtime, AddListener))), kHidden);
  broadcaster->define("removeListener", Value(static_cast<Object*>(ScriptLikeFunction(runtime, RemoveListener))),
                      kHidden);
  broadcaster->define("initialize", Value(static_cast<Object*>(ScriptLikeFunction(runtime, Initialize))), kHidden);
  runtime.global()->define("AsBroadcaster", Value(static_cast<Object*>(broadcaster)), DontEnum);
}

}  // namespace avm1
