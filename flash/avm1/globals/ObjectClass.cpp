// Object: the root of every prototype chain, and ASSetPropFlags.
#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Object() called plainly makes an object without even a prototype;
// `new Object()` keeps the one `new` made.
Value ObjectCall(Activation& act, Object*, std::span<const Value> args) {
  // When the first argument is missing, null or undefined, the result is a fresh object made with
  // a null prototype. Any other value goes through toObject.
  const Value value = act.argument(args, 0);
  if (value.isNullish()) return Value(act.runtime().makeObject(nullptr));
  return Value(act.toObject(value));
}

Value ObjectConstruct(Activation& act, Object* self, std::span<const Value> args) {
  const Value value = act.argument(args, 0);
  // Under `new`, self is the object that `new` made, and it is returned with the prototype it was
  // given. With no self, makeObject() is called with no prototype argument.
  if (value.isNullish()) return self ? Value(self) : Value(act.runtime().makeObject());
  return Value(act.toObject(value));
}

Value ToStringMethod(Activation& act, Object* self, std::span<const Value>) {
  // Functions answer "[type Function]". Every other receiver, including a missing one, answers
  // "[object Object]". The Activation is not used.
  if (self && self->isFunction()) return Value("[type Function]");
  (void)act;
  return Value("[object Object]");
}

Value ToLocaleString(Activation& act, Object* self, std::span<const Value>) {
  // Goes through callMethod on the receiver's "toString", so an override on the object or its
  // chain decides the text. With no receiver the result is undefined.
  return self ? act.callMethod(Value(self), "toString", {}) : Value();
}

Value ValueOf(Activation&, Object* self, std::span<const Value>) {
  if (!self) return Value();
  const Value primitive = self->primitive();
  // An object that carries a primitive (one whose primitive() is not undefined) answers that
  // primitive. Otherwise it answers itself.
  return primitive.isUndefined() ? Value(self) : primitive;
}

// Of the version bits only the one that hides a property from version 6
// counts here, in every version.
Value HasOwnProperty(Activation& act, Object* self, std::span<const Value> args) {
  if (!self || args.empty()) return Value(false);
  const std::string name = act.toString(args[0]);
  // An own property counts unless its NotIn6 bit is set. That bit gives false whatever version the
  // film is.
  if (const Property* property = self->own(name)) return Value(!(property->flags & NotIn6));
  Value ignored;
  // With no own entry, getSpecial decides. Its value output is thrown away; only its found or
  // not-found answer is returned.
  return Value(self->getSpecial(act, name, ignored));
}

Value IsPropertyEnumerable(Activation& act, Object* self, std::span<const Value> args) {
  if (!self || args.empty()) return Value(false);
  const Property* property = self->own(act.toString(args[0]));
  // Only own properties are looked at. An inherited or missing name, or one flagged DontEnum,
  // gives false.
  return Value(property && !(property->flags & DontEnum));
}

// Besides what cuts the chain for reads, a `__proto__` kept for the next
// version up (from 7 in a version 6 film, from 8 in 7, from 9 in 8) ends
// the walk here.
bool NextVersionOnly(const Object& object, int version) {
  const Property* link = object.own(kProtoName);
  if (!link) return false;
  constexpr uint16_t kNext[] = {OnlyFrom7, OnlyFrom8, OnlyFrom9};
  // Version 6 picks OnlyFrom7, 7 picks OnlyFrom8 and 8 picks OnlyFrom9. Outside 6..8 the range
  // check fails before the table is indexed, so the answer is false.
  return version >= 6 && version <= 8 && (link->flags & kNext[version - 6]);
}

Value IsPrototypeOf(Activation& act, Object* self, std::span<const Value> args) {
  Object* other = args.empty() ? nullptr : act.toObject(args[0]);
  // Follows at most 256 links, so a chain that loops still ends. The starting object is never
  // compared with self, only its ancestors are. A missing argument gives false.
  for (int depth = 0; other && depth < 256; ++depth) {
    // Checked before the link is followed. An object whose `__proto__` belongs to a later version
    // ends the search with false.
    if (NextVersionOnly(*other, act.version())) return Value(false);
    other = other->proto(act.version());
    if (other && other == self) return Value(true);
  }
  return Value(false);
}

Value AddProperty(Activation& act, Object* self, std::span<const Value> args) {
  if (!self || args.size() < 2) return Value(false);
  const std::string name = act.toString(args[0]);
  Object* getter = args[1].object();
  if (name.empty() || !getter || !getter->isFunction()) return Value(false);
  // The setter is a function, or null for a read-only property; nothing else.
  Object* setter = args.size() > 2 ? args[2].object() : nullptr;
  if (setter && !setter->isFunction()) setter = nullptr;
  // A setter that is not a function is dropped. After that, only an explicit null third argument
  // may leave the setter empty. So addProperty(name, get) with two arguments returns false, and so
  // does a non-function setter.
  if (!setter && !(args.size() > 2 && args[2].isNull())) return Value(false);
  uint16_t flags = 0;
  // The existing own flags are kept except ReadOnly. ReadOnly is cleared on redefinition and set
  // again only when there is no setter.
  if (const Property* existing = self->own(name)) flags = existing->flags;
  self->defineAccessor(name, getter, setter, static_cast<uint16_t>(flags & ~ReadOnly));
  if (!setter) self->setFlags(name, ReadOnly, 0);
  return Value(true);
}

Value Watch(Activation& act, Object* self, std::span<const Value> args) {
  if (!self || args.size() < 2) return Value(false);
  Object* callback = args[1].object();
  if (!callback || !callback->isFunction()) return Value(false);
  const std::string name = act.toString(args[0]);
  for (Watcher& watcher : self->watchers()) {
    // Names are compared using the object's case sensitivity. Watching the same name again
    // replaces its callback and data in place instead of adding a second watcher.
    if (SameName(watcher.name, name, self->caseSensitive())) {
      watcher.callback = callback;
      watcher.data = act.argument(args, 2);
      return Value(true);
    }
  }
  self->watchers().push_back(Watcher{name, callback, act.argument(args, 2)});
  return Value(true);
}

Value Unwatch(Activation& act, Object* self, std::span<const Value> args) {
  if (!self || args.empty()) return Value(false);
  const std::string name = act.toString(args[0]);
  auto& watchers = self->watchers();
  // Removes only the first matching watcher and returns at once after erase. It returns false when
  // no watcher matches.
  for (auto it = watchers.begin(); it != watchers.end(); ++it) {
    if (SameName(it->name, name, self->caseSensitive())) {
      watchers.erase(it);
      return Value(true);
    }
  }
  return Value(false);
}

// ASSetPropFlags(object, names, set, clear): names is a list separated by
// commas, an array, or null for every property.
Value SetPropFlags(Activation& act, Object*, std::span<const Value> args) {
  Object* object = act.argument(args, 0).object();
  if (!object) return Value();
  const Value names = act.argument(args, 1);
  // toInt32 is truncated to 16 bits, so higher bits are lost; for example 0x10007 becomes 7.
  const auto set = static_cast<uint16_t>(act.toInt32(act.argument(args, 2)));
  // When clear is omitted it is 0, so only set bits are added.
  const auto clear = static_cast<uint16_t>(args.size() > 3 ? act.toInt32(args[3]) : 0);
  std::vector<std::string> list;
  // Every name is gathered into list before any setFlags call runs.
  if (names.isNull()) {
    for (const Property& property : object->properties()) list.push_back(property.name);
  } else if (auto* array = dynamic_cast<ArrayObject*>(names.object())) {
    // Array elements are converted with toString, so numbers become names.
    for (uint32_t i = 0; i < array->length(); ++i) list.push_back(act.toString(array->at(i)));
  } else {
    const std::string text = act.toString(names);
    size_t start = 0;
    // Splits at every comma without trimming. "a,,b" gives "a", "", "b"; a trailing comma adds a
    // final empty name; a string with no commas is a single name.
    while (start <= text.size()) {
      const size_t comma = text.find(',', start);
      list.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  for (const std::string& name : list) object->setFlags(name, set, clear);
  return Value();
}

Value RegisterClass(Activation& act, Object*, std::span<const Value> args) {
  // Symbols and their classes meet when the stage makes clips of them.
  if (args.size() < 2) return Value(false);
  // The second argument is registered as it is, without checking that it is a function.
  act.runtime().registerClass(act.toString(args[0]), args[1]);
  return Value(true);
}

// The entries from hasOwnProperty onward are hidden and marked OnlyFrom6. toString and valueOf
// carry no flags.
constexpr NativeMethod kPrototypeMethods[] = {
    {"toString", ToStringMethod},
    {"valueOf", ValueOf},
    {"hasOwnProperty", HasOwnProperty, kHidden | OnlyFrom6},
    {"isPropertyEnumerable", IsPropertyEnumerable, kHidden | OnlyFrom6},
    {"isPrototypeOf", IsPrototypeOf, kHidden | OnlyFrom6},
    {"addProperty", AddProperty, kHidden | OnlyFrom6},
    {"watch", Watch, kHidden | OnlyFrom6},
    {"unwatch", Unwatch, kHidden | OnlyFrom6},
};

}  // namespace

NativeFn ObjectNative(int index) {
  // The player's numbering of Object's methods (group 101).
  constexpr NativeFn kByNumber[] = {Watch,          Unwatch,       AddProperty,          ValueOf,      ToStringMethod,
                                    HasOwnProperty, IsPrototypeOf, IsPropertyEnumerable, RegisterClass};
  constexpr int kCount = sizeof(kByNumber) / sizeof(kByNumber[0]);
  // Index 0 is watch and index 8 is registerClass. Any index outside 0..8 gives nullptr.
  return index >= 0 && index < kCount ? kByNumber[index] : nullptr;
}

void InstallObjectClass(Runtime& runtime) {
  Object* prototype = runtime.prototypes().object;
  runtime.defineMethods(prototype, kPrototypeMethods);
  // The player writes toLocaleString in script: it has a prototype object.
  FunctionObject* toLocaleString = runtime.makeClass(ToLocaleString, nullptr, runtime.makeObject());
  prototype->define("toLocaleString", Value(static_cast<Object*>(toLocaleString)), kHidden);
  FunctionObject* constructor = runtime.makeClass(ObjectCall, ObjectConstruct, prototype);
  // The constructor is stored on the runtime's prototypes alongside the Object prototype.
  runtime.prototypes().objectConstructor = constructor;
  const NativeMethod statics[] = {{"registerClass", RegisterClass}};
  runtime.defineMethods(constructor, statics);
  // The members are locked after registerClass is added, so registerClass is locked too.
  Runtime::lockMembers(constructor);
  // Both globals are defined as DontEnum, so for..in over the global object skips them.
  runtime.global()->define("Object", Value(static_cast<Object*>(constructor)), DontEnum);
  runtime.global()->define("ASSetPropFlags", Value(static_cast<Object*>(runtime.makeFunction(SetPropFlags))),
                           DontEnum);
}

}  // namespace avm1
