#pragma once
// Functions: byte code from a film (a range of its action bytes, with the
// scope chain and constant pool in force where it was defined) or native
// C++ code with the same calling convention.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "flash/avm1/Object.h"

namespace avm1 {

class Activation;
class Scope;

// A native function: `self` is `this` (null when there is none), and for a
// constructor the object being made.
using NativeFn = Value (*)(Activation& caller, Object* self, std::span<const Value> args);
// Makes the object `new` hands to a class's native constructor when the class
// keeps native state in its objects (pixels, filter settings).
using ObjectMaker = Object* (*)(Activation& caller, Object* proto);

// The prototype of a built-in class whose objects carry native state: a
// script class that inherits it makes its objects with the same maker, so
// that calling the built-in constructor through super() can set them up.
class NativePrototype final : public Object {
 public:
  NativePrototype(Object* proto, bool caseSensitive, ObjectMaker maker) : Object(proto, caseSensitive), maker_(maker) {}
  ObjectMaker maker() const { return maker_; }

 private:
  ObjectMaker maker_;
};

// Bytes of one block of actions, shared by the functions defined in it so
// that they outlive the film part they came from.
using CodeBytes = std::shared_ptr<const std::vector<uint8_t>>;
using ConstantPool = std::shared_ptr<const std::vector<Value>>;

// DefineFunction2's preload and suppress flags.
enum FunctionFlag : uint16_t {
  PreloadThis = 0x0001,
  SuppressThis = 0x0002,
  PreloadArguments = 0x0004,
  SuppressArguments = 0x0008,
  PreloadSuper = 0x0010,
  SuppressSuper = 0x0020,
  PreloadRoot = 0x0040,
  PreloadParent = 0x0080,
  PreloadGlobal = 0x0100,
};

struct Parameter {
  uint8_t reg = 0;  // DefineFunction2: the register it goes to; 0 for none
  std::string name;
};

struct ByteCodeFunction {
  CodeBytes bytes;
  size_t start = 0;  // the body's range in `bytes`
  size_t end = 0;
  std::string name;
  std::vector<Parameter> parameters;
  bool hasOwnRegisters = false;  // DefineFunction2
  uint8_t registerCount = 0;
  uint16_t flags = 0;
  int version = 0;  // of the film that defined it
  ConstantPool constants;
};

class FunctionObject final : public Object {
 public:
  FunctionObject(Object* proto, bool caseSensitive, NativeFn call, NativeFn construct)
      : Object(proto, caseSensitive), call_(call), construct_(construct) {}
  FunctionObject(Object* proto, bool caseSensitive, std::shared_ptr<const ByteCodeFunction> code, Scope* scope,
                 Object* target)
      : Object(proto, caseSensitive), code_(std::move(code)), scope_(scope), target_(target) {}

  std::string_view typeName() const override { return "function"; }
  bool isFunction() const override { return true; }

  NativeFn native() const { return call_; }
  // The native code `new` runs, when it differs from a plain call.
  NativeFn nativeConstructor() const { return construct_; }
  // With a maker, `new` makes the object with it and gives what the native
  // constructor answers, undefined included (a refused size, say).
  ObjectMaker objectMaker() const { return maker_; }
  void setObjectMaker(ObjectMaker maker) { maker_ = maker; }
  const ByteCodeFunction* code() const { return code_.get(); }
  Scope* scope() const { return scope_; }
  // The clip whose timeline defined the function: its default target.
  Object* target() const { return target_; }

  void trace(Tracer& tracer) const override;

 private:
  NativeFn call_ = nullptr;
  NativeFn construct_ = nullptr;
  ObjectMaker maker_ = nullptr;
  std::shared_ptr<const ByteCodeFunction> code_;
  Scope* scope_ = nullptr;
  Object* target_ = nullptr;
};

// `super` inside a method: reads go up the chain from above the object that
// holds the method; its methods and `super()` itself run on the method's
// `this`. Made for each call of a method or constructor.
class SuperObject final : public Object {
 public:
  // `holder` is where the running method was found; `constructor` what
  // `super()` calls (the holder's __constructor__).
  SuperObject(Object* holder, bool caseSensitive, Object* self, Value constructor)
      : Object(holder->proto(), caseSensitive), self_(self), constructor_(std::move(constructor)) {}

  Object* self() const { return self_; }
  const Value& constructor() const { return constructor_; }

  // `super.__proto__` names the prototype above the one `super` reads from,
  // not that prototype itself.
  bool getSpecial(Activation&, std::string_view name, Value& out) override {
    if (!SameName(name, kProtoName, caseSensitive())) return false;
    Object* above = proto() ? proto()->proto() : nullptr;
    out = above ? Value(above) : Value();
    return true;
  }

  void trace(Tracer& tracer) const override {
    Object::trace(tracer);
    tracer.mark(self_);
    tracer.mark(constructor_);
  }

 private:
  Object* self_;
  Value constructor_;
};

// A link of the scope chain: the global object, a clip's timeline, a `with`
// object or a function call's locals.
enum class ScopeKind : uint8_t { Global, Target, With, Local };

class Scope final : public Cell {
 public:
  Scope(Scope* parent, Object* object, ScopeKind kind) : parent_(parent), object_(object), kind_(kind) {}
  Scope* parent() const { return parent_; }
  Object* object() const { return object_; }
  ScopeKind kind() const { return kind_; }
  void trace(Tracer& tracer) const override {
    tracer.mark(parent_);
    tracer.mark(object_);
  }

 private:
  Scope* parent_;
  Object* object_;
  ScopeKind kind_;
};

}  // namespace avm1
