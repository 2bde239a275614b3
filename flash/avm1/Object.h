#pragma once
// An object of ActionScript 1/2: properties in the order they were made, with
// flags, getters and setters (addProperty) and watchers (watch), and a
// __proto__ link. Classes with a native part (functions, arrays, clips,
// dates, boxed primitives) derive from it.
//
// These are the raw operations: nothing here runs script code. Reading a
// property through the prototype chain with its getter, or setting one with
// its setter and watcher, is the activation's work (Activation::getMember).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "flash/avm1/Heap.h"
#include "flash/avm1/Value.h"

namespace avm1 {

class Activation;

// Property flags as ASSetPropFlags sets them. The version bits hide a
// built-in property from films of other versions.
enum PropertyFlag : uint16_t {
  DontEnum = 1 << 0,
  DontDelete = 1 << 1,
  ReadOnly = 1 << 2,
  OnlyFrom6 = 1 << 7,
  NotIn6 = 1 << 8,
  OnlyFrom7 = 1 << 10,
  OnlyFrom8 = 1 << 12,
  OnlyFrom9 = 1 << 13,
  OnlyFrom10 = 1 << 14,  // hides a property from every film this player runs
};

// The usual flags of built-in methods.
constexpr uint16_t kHidden = DontEnum | DontDelete;

// The name of the prototype link, which is an ordinary (hidden, permanent)
// property: scripts read, overwrite, unhide and delete it like any other.
constexpr std::string_view kProtoName = "__proto__";

constexpr uint16_t kVersionFlags = OnlyFrom6 | NotIn6 | OnlyFrom7 | OnlyFrom8 | OnlyFrom9 | OnlyFrom10;

bool VisibleIn(uint16_t flags, int version);
// Whether a `__proto__` with these flags links the chain in a film of
// `version`: the player checks fewer bits here than for other reads.
bool LinksIn(uint16_t flags, int version);

struct Property {
  std::string name;
  Value value;
  Object* getter = nullptr;  // addProperty: functions that stand for the value
  Object* setter = nullptr;
  uint16_t flags = 0;
  // Tells this property from one made later under the same name: getters
  // that recurse are counted per property.
  uint32_t id = 0;

  bool isVirtual() const { return getter != nullptr; }
};

struct Watcher {
  std::string name;
  Object* callback = nullptr;
  Value data;
};

// Names compare exactly from version 7 on and without regard to ASCII case before.
bool SameName(std::string_view a, std::string_view b, bool caseSensitive);

class Object : public Cell {
 public:
  // An object made with a prototype holds it as its `__proto__` property.
  Object(Object* proto, bool caseSensitive);

  // The object the `__proto__` property holds, if it holds one; kept beside
  // the property so that walking the chain costs no lookup.
  Object* proto() const { return proto_; }
  // The prototype as a film of `version` follows it: some version bits of
  // `__proto__` cut the chain for older films (functions before version 6).
  Object* proto(int version) const {
    return (protoFlags_ & kVersionFlags) && !LinksIn(protoFlags_, version) ? nullptr : proto_;
  }
  // Writes `__proto__`, making it (hidden and permanent) when absent.
  void setProto(Object* proto);
  bool caseSensitive() const { return caseSensitive_; }

  // Own properties; null when absent. Version flags are not looked at here.
  Property* own(std::string_view name);
  const Property* own(std::string_view name) const { return const_cast<Object*>(this)->own(name); }
  // Every own property, in the order they were made.
  const std::vector<Property>& properties() const { return properties_; }

  // Makes or replaces an own property with plain value and flags.
  void define(std::string_view name, Value value, uint16_t flags = 0);
  // Sets an own property's value, making it when absent; a read-only one
  // keeps its value (returns false).
  bool put(std::string_view name, Value value);
  void defineAccessor(std::string_view name, Object* getter, Object* setter, uint16_t flags = 0);
  // Removes an own property unless it may not be deleted.
  bool remove(std::string_view name);
  void setFlags(std::string_view name, uint16_t set, uint16_t clear);

  std::vector<Watcher>& watchers() { return watchers_; }

  // What typeof answers, and the kind checks the interpreter needs.
  virtual std::string_view typeName() const { return "object"; }
  virtual bool isFunction() const { return false; }

  // Hooks for objects whose properties are partly native (an array's
  // length, a clip's _x). getSpecial answers before the own properties;
  // setSpecial takes a write before it is stored; propertyWritten follows
  // a stored write.
  virtual bool getSpecial(Activation&, std::string_view, Value&) { return false; }
  virtual bool setSpecial(Activation&, std::string_view, const Value&) { return false; }
  virtual void propertyWritten(std::string_view) {}
  // Names that enumerate besides the properties (a clip's children).
  virtual void specialNames(std::vector<std::string>&) const {}

  // Dates add (Add2, from version 6) as their text where other objects give
  // their valueOf.
  virtual bool prefersStringPrimitive() const { return false; }

  // The primitive a boxed Number, String or Boolean holds; undefined otherwise.
  virtual Value primitive() const { return Value(); }

  void trace(Tracer& tracer) const override;

 private:
  int indexOf(std::string_view name) const;
  void reindex();
  bool isProtoName(std::string_view name) const { return SameName(name, kProtoName, caseSensitive_); }
  // Follows a change of the `__proto__` property into proto_.
  void protoWritten(std::string_view name, const Property* property);

  Object* proto_;
  uint16_t protoFlags_ = 0;  // the flags of the `__proto__` property
  bool caseSensitive_;
  std::vector<Property> properties_;
  // Built once an object holds many properties; keys are folded before version 7.
  std::unique_ptr<std::unordered_map<std::string, uint32_t>> index_;
  std::vector<Watcher> watchers_;
};

// A boxed primitive: new Number(1), new String("a"), new Boolean(true).
class BoxObject : public Object {
 public:
  BoxObject(Object* proto, bool caseSensitive, Value value) : Object(proto, caseSensitive), value_(std::move(value)) {}
  Value primitive() const override { return value_; }
  void setPrimitive(Value value) { value_ = std::move(value); }

 private:
  Value value_;
};

}  // namespace avm1
