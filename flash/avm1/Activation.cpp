#include "flash/avm1/Activation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>

#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Dragging.h"
#include "flash/avm1/NumberText.h"
#include "flash/avm1/StringText.h"

namespace avm1 {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Prototype chains longer than this are taken for loops.
constexpr int kLongestChain = 256;

// Little-endian readers over a record's data, clamped to its length.
struct Data {
  const uint8_t* bytes;
  size_t length;
  size_t at = 0;

  bool ok() const { return at <= length; }
  uint8_t u8() { return at < length ? bytes[at++] : (at++, 0); }
  uint16_t u16() {
    const uint16_t low = u8();
    return static_cast<uint16_t>(low | (u8() << 8));
  }
  uint32_t u32() {
    const uint32_t low = u16();
    return low | (static_cast<uint32_t>(u16()) << 16);
  }
  std::string string() {
    const size_t start = std::min(at, length);
    size_t stop = start;
    while (stop < length && bytes[stop] != 0) ++stop;
    at = stop + 1;
    return std::string(reinterpret_cast<const char*>(bytes + start), stop - start);
  }
};

// With and Try bodies run nested on the C++ stack, as calls do: blocks
// nested in blocks without end must not overflow it, so they count against
// the same depth as calls.
class NestedBlock {
 public:
  explicit NestedBlock(Runtime& runtime) : depth_(runtime.run.depth) {
    if (depth_ >= runtime.limits().maxCallDepth) {
      runtime.stopScripts("the scripts nested blocks too deeply");
      throw RunAborted{};
    }
    ++depth_;
  }
  ~NestedBlock() { --depth_; }
  NestedBlock(const NestedBlock&) = delete;
  NestedBlock& operator=(const NestedBlock&) = delete;

 private:
  int& depth_;
};

// A getter, setter or watcher that has called itself, through the same
// property, this many times is passed over: the read or write goes on as if
// it had none. Other calls in between do not reset the count.
constexpr int kPropertyRecursionLimit = 65;

// Marks a property call as running while it is in scope.
class PropertyCall {
 public:
  PropertyCall(Runtime& runtime, uint32_t key) : calls_(runtime.run.propertyCalls) { calls_.push_back(key); }
  ~PropertyCall() { calls_.pop_back(); }
  PropertyCall(const PropertyCall&) = delete;
  PropertyCall& operator=(const PropertyCall&) = delete;

  static bool overLimit(const Runtime& runtime, uint32_t key) {
    const auto& calls = runtime.run.propertyCalls;
    return std::count(calls.begin(), calls.end(), key) >= kPropertyRecursionLimit;
  }

 private:
  std::vector<uint32_t>& calls_;
};

std::mt19937& RandomSource() {
  static std::mt19937 source{std::random_device{}()};
  return source;
}

}  // namespace

Activation::Activation(Runtime& runtime, Setup setup)
    : runtime_(runtime),
      version_(setup.version ? setup.version : runtime.version()),
      scope_(setup.scope),
      this_(setup.thisObject),
      base_(setup.target),
      target_(setup.target),
      constants_(std::move(setup.constants)),
      ownRegisters_(setup.ownRegisters),
      callee_(setup.callee),
      constructing_(setup.constructing),
      locals_(setup.locals) {}

StageClip* Activation::targetClip() const { return target_ ? target_->clip() : nullptr; }

StageClip* Activation::clipOf(const Value& value) {
  if (auto* clip = dynamic_cast<ClipObject*>(value.object())) return clip->resolve(*this);
  return ResolveClipPath(*this, targetClip(), toString(value));
}

// GetURL and GetURL2: loadVariables, loadMovie into a clip or a level (an
// empty address unloads), or an address for the host to open.
void Activation::requestUrl(const std::string& url, const Value& window, uint8_t flags) {
  const std::string windowName = window.isObject() ? std::string() : toString(window);
  const bool levelAnyCase = windowName.size() > 6 && SameName(std::string_view(windowName).substr(0, 6), "_level", false);
  // From version 7 on, "_LEVEL1" names no level: nothing is loaded.
  const bool level = levelAnyCase && (!runtime_.caseSensitive() || windowName.compare(0, 6, "_level") == 0);
  if (flags & 0x80) {
    // loadVariables (and loadVariablesNum, whose target is "_levelN"):
    // the file's pairs go to the clip the target names.
    if (StageClip* clip = clipOf(window)) runtime_.loads().loadVariables(url, clip->object());
  } else if (((flags & 0x40) || levelAnyCase) && !SameName(std::string_view(url).substr(0, 10), "fscommand:", false)) {
    // loadMovie into the clip the target names, or loadMovieNum into a
    // level; an empty address unloads. Commands to the
    // player go to the host whatever the target.
    int number = -1;
    if (level) {
      const double parsed = StringToNumber(windowName.substr(6), version_);
      if (std::isfinite(parsed) && parsed >= 0 && parsed <= 65535) number = static_cast<int>(parsed);
    }
    if (number >= 0) {
      runtime_.loads().loadLevel(url, number);
    } else if (levelAnyCase && !level) {
      // a level named in the wrong case
    } else if (StageClip* clip = clipOf(window)) {
      runtime_.loads().loadMovie(url, clip->object());
    }
  } else {
    runtime_.host().getUrl(url, toString(window), flags);
  }
}

Value Activation::run(const CodeBytes& code, size_t start, size_t end) {
  code_ = code;
  if (!code_) return Value();
  end = std::min(end, code_->size());
  Completion done = runRange(start, end);
  return done.kind == Completion::Return ? std::move(done.value) : Value();
}

Value Activation::pop() {
  if (stack_.empty()) return Value();
  Value top = std::move(stack_.back());
  stack_.pop_back();
  return top;
}

std::vector<Value> Activation::popArguments() {
  const double counted = toNumber(pop());
  size_t count = std::isfinite(counted) && counted > 0 ? static_cast<size_t>(counted) : 0;
  count = std::min(count, stack_.size());
  std::vector<Value> args;
  args.reserve(count);
  for (size_t i = 0; i < count; ++i) args.push_back(pop());
  return args;
}

Value& Activation::registerRef(size_t index) {
  static thread_local Value nowhere;
  if (ownRegisters_) {
    if (index < ownRegisters_->size()) return (*ownRegisters_)[index];
  } else if (index < 4) {
    return runtime_.registers[index];
  }
  nowhere = Value();
  return nowhere;
}

// ---- conversions -------------------------------------------------------

double Activation::toNumber(const Value& value) {
  switch (value.type()) {
    case Type::Undefined:
    case Type::Null:
      return version_ >= 7 ? kNaN : 0.0;
    case Type::Boolean:
      return value.boolean() ? 1.0 : 0.0;
    case Type::Number:
      return value.number();
    case Type::String:
      return StringToNumber(value.string(), version_);
    case Type::Object: {
      const Value primitive = toPrimitive(value, false, false);
      if (primitive.isObject()) return kNaN;
      return toNumber(primitive);
    }
  }
  return kNaN;
}

std::string Activation::toString(const Value& value) {
  switch (value.type()) {
    case Type::Undefined:
      return version_ >= 7 ? "undefined" : "";
    case Type::Null:
      return "null";
    case Type::Boolean:
      if (version_ < 5) return value.boolean() ? "1" : "0";
      return value.boolean() ? "true" : "false";
    case Type::Number:
      return NumberToString(value.number());
    case Type::String:
      return value.string();
    case Type::Object: {
      Object* object = value.object();
      if (IsDisplayObject(object)) {
        // A clip that left the stage, with none at its path now, is no text at all.
        StageClip* clip = static_cast<ClipObject*>(object)->resolve(*this);
        return clip ? clip->dotPath() : std::string();
      }
      // A String object gives its own text, whatever its toString says.
      if (const Value primitive = object->primitive(); primitive.isString()) return primitive.string();
      // Anything but a string from toString (or no toString at all) names the kind.
      const Value text = callMethod(value, "toString", {});
      if (text.isString()) return text.string();
      return object->isFunction() ? "[type Function]" : "[type Object]";
    }
  }
  return "";
}

bool Activation::toBoolean(const Value& value) const { return ToBoolean(value, version_); }

Value Activation::toPrimitive(const Value& value, bool preferString, bool fallBack) {
  Object* object = value.object();
  if (!object || IsDisplayObject(object)) return value;
  // valueOf first (toString first when text is asked for: Add2 asks for a
  // date's text); a missing method gives undefined. When the first gives no
  // primitive the other one is asked, unless only a number is wanted. What
  // stays an object after both is the caller's to name.
  const auto ask = [&](const char* name) {
    Value method;
    getMember(object, name, method);
    if (!method.isObject() || !method.object()->isFunction()) return Value();
    return call(method, object, {});
  };
  const Value first = ask(preferString ? "toString" : "valueOf");
  // Functions are not asked twice: one that gives no primitive stays itself.
  if (!first.isObject() || !fallBack || object->isFunction() || IsDisplayObject(first.object())) {
    return first;
  }
  const Value second = ask(preferString ? "valueOf" : "toString");
  return second.isObject() ? first : second;
}

Object* Activation::toObject(const Value& value) {
  // A primitive is boxed by whatever the global String, Number or Boolean
  // is now, as `new` would call it.
  const char* className = nullptr;
  switch (value.type()) {
    case Type::Object:
      return value.object();
    case Type::String:
      className = "String";
      break;
    case Type::Number:
      className = "Number";
      break;
    case Type::Boolean:
      className = "Boolean";
      break;
    default:
      return nullptr;
  }
  Value constructor;
  getMember(runtime_.global(), className, constructor);
  return construct(constructor, std::span<const Value>(&value, 1)).object();
}

int32_t Activation::toInt32(const Value& value) { return ToInt32(toNumber(value)); }

bool Activation::looselyEquals(const Value& a, const Value& b) {
  if (a.type() == b.type()) {
    if (a.isObject() && IsDisplayObject(a.object()) && IsDisplayObject(b.object())) {
      // Clips compare by the clip they stand for now, found by path once
      // the object's own clip has gone.
      auto* left = static_cast<ClipObject*>(a.object())->resolve(*this);
      auto* right = static_cast<ClipObject*>(b.object())->resolve(*this);
      if (left || right) return left == right;
    }
    // Before version 7, NaN equals NaN.
    if (a.isNumber() && version_ < 7 && std::isnan(a.number()) && std::isnan(b.number())) return true;
    return a.strictEquals(b);
  }
  if (a.isNullish() && b.isNullish()) return true;
  // An object without valueOf (such as _global) stands for undefined.
  const auto nullishObject = [this](const Value& value) {
    return value.isObject() && !IsDisplayObject(value.object()) &&
           toPrimitive(value, false, false).isNullish();
  };
  if (a.isNullish()) return nullishObject(b);
  if (b.isNullish()) return nullishObject(a);
  if (a.isNumber() && b.isString()) return a.number() == toNumber(b);
  if (a.isString() && b.isNumber()) return toNumber(a) == b.number();
  if (a.isBoolean()) return looselyEquals(Value(a.boolean() ? 1.0 : 0.0), b);
  if (b.isBoolean()) return looselyEquals(a, Value(b.boolean() ? 1.0 : 0.0));
  if (a.isObject() && !b.isObject()) {
    const Value primitive = toPrimitive(a, false, false);
    return primitive.isObject() ? false : looselyEquals(primitive, b);
  }
  if (b.isObject() && !a.isObject()) {
    const Value primitive = toPrimitive(b, false, false);
    return primitive.isObject() ? false : looselyEquals(a, primitive);
  }
  return false;
}

Value Activation::lessThan(const Value& a, const Value& b) {
  // valueOf alone decides; an object that gives no primitive compares false.
  const auto plainObject = [](const Value& value) {
    return value.isObject() && !IsDisplayObject(value.object());
  };
  const Value left = toPrimitive(a, false, false);
  if (plainObject(left)) return Value(false);
  const Value right = toPrimitive(b, false, false);
  if (plainObject(right)) return Value(false);
  if (left.isString() && right.isString()) {
    // The player sorts the empty string after every other one.
    const std::string& x = left.string();
    const std::string& y = right.string();
    if (x.empty() || y.empty()) return Value(!x.empty() && y.empty());
    return Value(x < y);
  }
  const double x = toNumber(left);
  const double y = toNumber(right);
  if (std::isnan(x) || std::isnan(y)) return Value();
  return Value(x < y);
}

std::string Activation::typeOf(const Value& value) {
  switch (value.type()) {
    case Type::Undefined:
      return "undefined";
    case Type::Null:
      return "null";
    case Type::Boolean:
      return "boolean";
    case Type::Number:
      return "number";
    case Type::String:
      return "string";
    case Type::Object:
      if (auto* clip = dynamic_cast<ClipObject*>(value.object())) return std::string(clip->typeName(*this));
      return std::string(value.object()->typeName());
  }
  return "undefined";
}

Value Activation::numberOrLegacy(bool result) const {
  return version_ < 5 ? Value(result ? 1.0 : 0.0) : Value(result);
}

// ---- members -----------------------------------------------------------

Object* Activation::findMemberHolder(Object* object, std::string_view name, Property*& property) {
  int depth = 0;
  for (Object* at = object; at && depth < kLongestChain; at = at->proto(version_), ++depth) {
    Property* found = at->own(name);
    if (found && VisibleIn(found->flags, version_)) {
      property = found;
      return at;
    }
  }
  property = nullptr;
  return nullptr;
}

// A getter or setter reached through `super` runs on the method's `this`.
Object* Activation::accessorThis(Object* object) {
  if (auto* super = dynamic_cast<SuperObject*>(object)) return super->self();
  return object;
}

// Like a method, a getter or setter has a `super` that searches above the
// object holding it; one held by the object itself counts as its prototype's.
Object* Activation::accessorSuperBase(Object* object, Object* holder) {
  if (holder == object && !dynamic_cast<SuperObject*>(object)) return object->proto(version_);
  return holder;
}

bool Activation::getMember(Object* object, std::string_view name, Value& out) {
  if (!object) return false;
  int depth = 0;
  for (Object* at = object; at; at = at->proto(version_), ++depth) {
    // A read that climbs past the longest chain ends the action list it
    // runs in, as the player's does; later scripts still run.
    if (depth > kLongestChain) throw RunAborted{};
    if (at->getSpecial(*this, name, out)) return true;
    Property* property = at->own(name);
    if (property && VisibleIn(property->flags, version_)) {
      if (property->getter) {
        // A getter that recurses too deeply gives the value last stored.
        const uint32_t key = property->id;
        if (PropertyCall::overLimit(runtime_, key)) {
          out = property->value;
          return true;
        }
        const PropertyCall running(runtime_, key);
        out = call(Value(property->getter), accessorThis(object), {}, accessorSuperBase(object, at));
      } else {
        out = property->value;
      }
      return true;
    }
  }
  return false;
}

Value Activation::getMember(const Value& object, std::string_view name) {
  Value out;
  if (object.isObject()) {
    if (!getMember(object.object(), name, out)) out = resolveMissing(object.object(), name);
    return out;
  }
  if (Object* boxed = toObject(object)) getMember(boxed, name, out);
  return out;
}

// A member not found: an object's __resolve function may stand in for it.
Value Activation::resolveMissing(Object* object, std::string_view name) {
  if (SameName(name, "__resolve", caseSensitive())) return Value();
  // The player finds __resolve whatever version bits hide it from reads.
  Value resolver;
  int depth = 0;
  for (Object* at = object; at && depth < kLongestChain; at = at->proto(version_), ++depth) {
    if (const Property* found = at->own("__resolve")) {
      resolver = found->getter ? call(Value(found->getter), object, {}) : found->value;
      break;
    }
  }
  if (!resolver.isObject() || !resolver.object()->isFunction()) return Value();
  const Value args[] = {Value(std::string(name))};
  return call(resolver, object, args);
}

void Activation::setMember(Object* object, std::string_view name, const Value& value) {
  if (!object) return;
  Value stored = value;
  // A watcher sees the old and new value and decides what is stored.
  for (Watcher& watcher : object->watchers()) {
    if (!SameName(watcher.name, name, caseSensitive())) continue;
    // The old value is the one stored up the chain, a getter's too, without
    // calling the getter.
    Value old;
    Property* current = nullptr;
    if (findMemberHolder(object, name, current) && current) old = current->value;
    // Watchers of a property not made yet all count as one.
    const uint32_t key = object->own(name) ? object->own(name)->id : 0;
    if (PropertyCall::overLimit(runtime_, key)) break;
    const Value args[] = {Value(std::string(name)), old, stored, watcher.data};
    Object* callback = watcher.callback;
    const PropertyCall running(runtime_, key);
    stored = call(Value(callback), object, args);
    break;
  }
  if (object->setSpecial(*this, name, stored)) return;
  // An own property takes the write; otherwise the nearest getter or setter
  // up the chain does, passing over plain values. A getter without a setter
  // swallows the write.
  Object* holder = object;
  Property* property = object->own(name);
  if (property && !VisibleIn(property->flags, version_)) property = nullptr;
  if (!property) {
    int depth = 0;
    for (Object* at = object->proto(version_); at && depth < kLongestChain; at = at->proto(version_), ++depth) {
      Property* found = at->own(name);
      if (found && found->isVirtual() && VisibleIn(found->flags, version_)) {
        property = found;
        holder = at;
        break;
      }
    }
  }
  if (property && property->isVirtual()) {
    const uint32_t key = property->id;
    if (property->setter && !PropertyCall::overLimit(runtime_, key)) {
      const Value args[] = {stored};
      const PropertyCall running(runtime_, key);
      call(Value(property->setter), accessorThis(object), args, accessorSuperBase(object, holder));
    }
    // An own getter and setter still keep the value written, which is what
    // a getter recursing too deeply falls back on.
    if (holder == object) {
      Property* own = object->own(name);
      if (own && own->isVirtual() && !(own->flags & ReadOnly)) own->value = std::move(stored);
    }
    return;
  }
  // A write shows a property that only some versions saw to every version
  // (version 6 films keep the from-7 bit).
  Property* own = object->own(name);
  if (own && !(own->flags & ReadOnly)) {
    const uint16_t versionBits =
        OnlyFrom6 | NotIn6 | OnlyFrom8 | OnlyFrom9 | OnlyFrom10 | (version_ == 6 ? 0 : OnlyFrom7);
    own->flags = static_cast<uint16_t>(own->flags & ~versionBits);
  }
  if (object->put(name, std::move(stored))) object->propertyWritten(name);
}

bool Activation::hasProperty(Object* object, std::string_view name) {
  Value ignored;
  return getMember(object, name, ignored);
}

bool Activation::deleteMember(Object* object, std::string_view name) {
  if (!object) return false;
  Property* property = object->own(name);
  if (!property || !VisibleIn(property->flags, version_)) return false;
  return object->remove(name);
}

std::vector<std::string> Activation::enumerableNames(Object* object) {
  std::vector<std::string> names;
  if (!object) return names;
  object->specialNames(names);
  int depth = 0;
  for (Object* at = object; at && depth < kLongestChain; at = at->proto(version_), ++depth) {
    for (const Property& property : at->properties()) {
      // The version bits hide a name from reads, not from for..in.
      if (property.flags & DontEnum) continue;
      const bool seen = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
        return SameName(name, property.name, caseSensitive());
      });
      if (!seen) names.push_back(property.name);
    }
  }
  return names;
}

// ---- calls -------------------------------------------------------------

Value Activation::call(const Value& function, Object* self, std::span<const Value> args, Object* superBase) {
  Object* object = function.object();
  if (!object || !object->isFunction()) return Value();
  auto* callee = static_cast<FunctionObject*>(object);
  Runtime::RunState& run = runtime_.run;
  const bool constructing = std::exchange(run.constructNext, false);
  if (run.depth >= runtime_.limits().maxCallDepth) {
    runtime_.stopScripts("the scripts called themselves too deeply");
    throw RunAborted{};
  }
  ++run.depth;
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{run.depth};

  if (callee->native()) return callee->native()(*this, self, args);
  const ByteCodeFunction* code = callee->code();
  if (!code) return Value();

  Heap& heap = runtime_.heap();
  Object* locals = heap.make<Object>(nullptr, runtime_.caseSensitive());
  Scope* scope = heap.make<Scope>(callee->scope(), locals, ScopeKind::Local);
  Object* target = callee->target();
  if (target && target->typeName() == "movieclip" && !static_cast<ClipObject*>(target)->clip()) {
    target = base_;  // the defining clip is gone: act on the caller's
  }

  ArrayObject* arguments = nullptr;
  const bool wantsArguments = !code->hasOwnRegisters || !(code->flags & SuppressArguments) ||
                              (code->flags & PreloadArguments);
  if (wantsArguments) {
    arguments = runtime_.makeConstructedArray({args.begin(), args.end()});
    arguments->define("callee", Value(callee), kHidden);
    arguments->define("caller", callee_ ? Value(callee_) : Value::null(), kHidden);
  }
  // Methods and constructors (those given the object that holds them) have
  // a `super` that searches from the prototype above that object.
  Object* base = superBase;
  SuperObject* superObject = nullptr;
  if (base && version_ >= 6) {
    Value constructor;
    getMember(base, "__constructor__", constructor);
    superObject = heap.make<SuperObject>(base, runtime_.caseSensitive(), self, constructor);
  }

  std::vector<Value> registers;
  Setup setup;
  setup.version = code->version;
  setup.scope = scope;
  setup.thisObject = self;
  setup.target = target && target->typeName() == "movieclip" ? static_cast<ClipObject*>(target) : base_;
  setup.constants = code->constants;
  setup.callee = callee;
  setup.locals = locals;
  setup.constructing = constructing;

  if (code->hasOwnRegisters) {
    registers.resize(std::max<size_t>(code->registerCount, 1));
    size_t next = 1;
    auto preload = [&](uint16_t flag, const Value& value) {
      if ((code->flags & flag) && next < registers.size()) registers[next++] = value;
    };
    StageClip* clip = setup.target ? setup.target->clip() : nullptr;
    preload(PreloadThis, self ? Value(self) : Value());
    preload(PreloadArguments, Value(static_cast<Object*>(arguments)));
    preload(PreloadSuper, superObject ? Value(superObject) : Value());
    preload(PreloadRoot, clip ? Value(static_cast<Object*>(clip->scriptRoot()->object())) : Value());
    // A clip without a parent takes no register for it: _global moves up.
    if (clip && clip->parentClip()) preload(PreloadParent, Value(static_cast<Object*>(clip->parentClip()->object())));
    preload(PreloadGlobal, Value(runtime_.global()));
    if (!(code->flags & SuppressThis) && !(code->flags & PreloadThis)) {
      locals->define("this", self ? Value(self) : Value());
    }
    if (arguments && !(code->flags & SuppressArguments) && !(code->flags & PreloadArguments)) {
      locals->define("arguments", Value(static_cast<Object*>(arguments)));
    }
    if (superObject && !(code->flags & SuppressSuper) && !(code->flags & PreloadSuper)) {
      locals->define("super", Value(superObject));
    }
    setup.ownRegisters = &registers;
  } else {
    locals->define("this", self ? Value(self) : Value());
    locals->define("arguments", Value(static_cast<Object*>(arguments)));
    if (superObject) locals->define("super", Value(superObject));
  }
  for (size_t i = 0; i < code->parameters.size(); ++i) {
    const Parameter& parameter = code->parameters[i];
    const Value value = i < args.size() ? args[i] : Value();
    if (parameter.reg != 0 && code->hasOwnRegisters) {
      if (parameter.reg < registers.size()) registers[parameter.reg] = value;
    } else {
      locals->define(parameter.name, value);
    }
  }

  Activation activation(runtime_, std::move(setup));
  return activation.run(code->bytes, code->start, code->end);
}

Value Activation::callMethod(const Value& object, std::string_view name, std::span<const Value> args) {
  Object* holder = object.isObject() ? object.object() : toObject(object);
  if (!holder) return Value();
  // A clip that left the stage stands for the clip now at its path: the
  // method runs on that one.
  if (auto* clip = dynamic_cast<ClipObject*>(holder); clip && !clip->clip()) {
    if (StageClip* now = clip->resolve(*this); now && now->object()) holder = now->object();
  }
  Value method;
  getMember(holder, name, method);
  // `super` inside the method searches above the object that holds it,
  // wherever up the chain the method was found; a method of the object
  // itself counts as one of its prototype's.
  Property* found = nullptr;
  Object* owner = findMemberHolder(holder, name, found);
  if (owner == holder && !dynamic_cast<SuperObject*>(holder)) owner = holder->proto(version_);
  // super.method(): found above the current prototype, called on `this`.
  if (auto* super = dynamic_cast<SuperObject*>(holder)) return call(method, super->self(), args, owner);
  return call(method, holder, args, owner);
}

Value Activation::callSuper(SuperObject* super, std::span<const Value> args) {
  // The superclass's constructor runs on `this`; its own `super` searches
  // above the prototype this super reads from.
  return call(super->constructor(), super->self(), args, super->proto());
}

bool Activation::instanceOf(Object* object, Object* constructor) {
  if (!object || !constructor) return false;
  Value prototype;
  getMember(constructor, "prototype", prototype);
  Object* wanted = prototype.object();
  int depth = 0;
  for (Object* at = object->proto(version_); at && depth < kLongestChain; at = at->proto(version_), ++depth) {
    if (wanted && at == wanted) return true;
    // Interfaces named by ImplementsOp.
    Value interfaces;
    if (Property* list = at->own("__implements__"); list && list->value.isObject()) {
      auto* array = dynamic_cast<ArrayObject*>(list->value.object());
      for (uint32_t i = 0; array && i < array->length(); ++i) {
        if (array->at(i).object() == constructor) return true;
      }
    }
  }
  return false;
}

Value Activation::construct(const Value& function, std::span<const Value> args) {
  Object* object = function.object();
  if (!object || !object->isFunction()) return Value();
  auto* constructor = static_cast<FunctionObject*>(object);
  Value prototype;
  getMember(constructor, "prototype", prototype);
  ObjectMaker maker = constructor->objectMaker();
  // A script class that inherits a built-in one with native state makes
  // objects of that kind, ready for super() to set up.
  ObjectMaker inherited = nullptr;
  int depth = 0;
  for (Object* at = prototype.object(); !maker && !inherited && at && depth < kLongestChain;
       at = at->proto(version_), ++depth) {
    if (auto* native = dynamic_cast<NativePrototype*>(at)) inherited = native->maker();
  }
  Object* made = maker       ? maker(*this, prototype.object())
                 : inherited ? inherited(*this, prototype.object())
                             : runtime_.makeObject(prototype.object());
  // Films before version 6 do not see __constructor__.
  made->define("__constructor__", function, DontEnum | OnlyFrom6);
  if (version_ < 7) made->define("constructor", function, DontEnum);
  if (maker && constructor->nativeConstructor()) return constructor->nativeConstructor()(*this, made, args);
  if (constructor->nativeConstructor()) {
    // The native makes its own kind of object; `made` tells it the
    // prototype and __constructor__ that `new` chose. It counts no call
    // depth: whatever script it runs (a valueOf) is a call that counts.
    Value result = constructor->nativeConstructor()(*this, made, args);
    // Objects of built-in classes know their constructor like any other.
    if (Object* built = result.object(); built && built != made && built != constructor) {
      built->define("__constructor__", function, DontEnum | OnlyFrom6);
      if (version_ < 7) built->define("constructor", function, DontEnum);
    }
    return result.isObject() ? result : Value(made);
  }
  runtime_.run.constructNext = true;
  call(function, made, args, made->proto());
  return Value(made);
}

// ---- variables ---------------------------------------------------------

Value Activation::findVariable(std::string_view name, bool& found, Object** withObject) {
  found = true;
  if (SameName(name, "this", caseSensitive())) {
    // A script may assign `this` like a variable: the assignment lands in
    // the innermost function's locals (or the timeline) and shadows it there.
    // A function that keeps `this` only in a register has no such local, so
    // the name is looked up further out, ending at the timeline it runs in.
    bool passedLocals = false;
    for (Scope* scope = scope_; scope; scope = scope->parent()) {
      if (scope->kind() != ScopeKind::Local && scope->kind() != ScopeKind::Target) continue;
      if (const Property* assigned = scope->object()->own(name)) return assigned->value;
      if (scope->kind() == ScopeKind::Target) {
        if (passedLocals) return Value(liveTimeline(scope->object()));
        break;
      }
      if (!ownRegisters_) break;
      passedLocals = true;
    }
    return this_ ? Value(this_) : Value();
  }
  // _global too may be hidden by a variable, but not by a prototype's member.
  if (version_ >= 6 && SameName(name, "_global", caseSensitive())) {
    for (Scope* scope = scope_; scope; scope = scope->parent()) {
      if (const Property* variable = scope->object()->own(name)) return variable->value;
    }
    return Value(runtime_.global());
  }
  Value out;
  for (Scope* scope = scope_; scope; scope = scope->parent()) {
    if (scope->kind() == ScopeKind::Local && version_ < 6) {
      // Before version 6 a call's locals are a plain table: a local named
      // __proto__ links nothing.
      const Property* local = scope->object()->own(name);
      if (local && withObject) *withObject = scope->object();
      if (local) return local->value;
      continue;
    }
    Object* holder = scope->kind() == ScopeKind::Target ? liveTimeline(scope->object()) : scope->object();
    if (getMember(holder, name, out)) {
      const bool holds = scope->kind() == ScopeKind::With || scope->kind() == ScopeKind::Local;
      if (withObject && holds) *withObject = scope->object();
      return out;
    }
  }
  // _root, _parent and _levelN answer even where no clip is in scope.
  if (!name.empty() && name[0] == '_' && target_) {
    if (liveTimeline(target_)->getSpecial(*this, name, out)) return out;
  }
  found = false;
  return Value();
}

// The timeline code runs in: the clip's object, or once that clip has left
// the stage and none stands at its path, the main timeline, where the
// player goes on looking up the code's names.
Object* Activation::liveTimeline(Object* timeline) {
  auto* clip = dynamic_cast<ClipObject*>(timeline);
  if (!clip || clip->clip() || clip->resolve(*this)) return timeline;
  StageHost* stage = runtime_.stage();
  StageClip* root = stage ? stage->level(0) : nullptr;
  return root && root->object() ? root->object() : timeline;
}

Value Activation::getVariable(std::string_view name) {
  const VariablePath path = resolveVariablePath(name, true);
  switch (path.kind) {
    case VariablePath::Clip:
      return Value(path.object);
    case VariablePath::Member: {
      Value out;
      getMember(path.object, path.member, out);
      return out;
    }
    case VariablePath::Nothing:
      return Value();
    case VariablePath::Plain:
      break;
  }
  bool found = false;
  return findVariable(name, found);
}

void Activation::setVariable(std::string_view name, const Value& value) {
  // A slash path to a clip is a plain name here, odd as that name is.
  const VariablePath path = resolveVariablePath(name);
  if (path.kind == VariablePath::Member) setMember(path.object, path.member, value);
  if (path.kind == VariablePath::Member || path.kind == VariablePath::Nothing) return;
  // The first scope that has the name takes it; otherwise the clip (or the
  // innermost scope above the global one).
  Scope* fallback = nullptr;
  for (Scope* scope = scope_; scope; scope = scope->parent()) {
    if (scope->kind() == ScopeKind::Global) break;
    if (hasProperty(scope->object(), name)) {
      setMember(scope->object(), name, value);
      return;
    }
    if (scope->kind() == ScopeKind::Target && !fallback) fallback = scope;
  }
  if (!fallback) {
    for (Scope* scope = scope_; scope; scope = scope->parent()) {
      if (scope->kind() == ScopeKind::Target) {
        fallback = scope;
        break;
      }
    }
  }
  if (fallback) {
    setMember(fallback->object(), name, value);
  } else if (scope_) {
    setMember(scope_->object(), name, value);
  }
}

// ---- timelines ---------------------------------------------------------

StageClip* Activation::rootOfBase() const {
  return base_ && base_->clip() ? base_->clip()->scriptRoot() : nullptr;
}

void Activation::setTarget(StageClip* clip) {
  target_ = clip ? clip->object() : nullptr;
  // Timeline code reads variables of its target; swap the target's scope.
  // A target that names no clip reads those of the root.
  if (!locals_ && scope_ && scope_->kind() == ScopeKind::Target) {
    Object* object = target_ ? static_cast<Object*>(target_) : static_cast<Object*>(base_);
    if (StageClip* root = target_ ? nullptr : rootOfBase()) object = root->object();
    scope_ = runtime_.heap().make<Scope>(scope_->parent(), object, ScopeKind::Target);
  }
}

void Activation::gotoFrameValue(StageClip* clip, const Value& given, bool play, int bias) {
  // An object names its frame by its text, like a string does.
  const Value frame = given.isObject() ? Value(toString(given)) : given;
  if (frame.isString()) {
    std::string_view text = frame.string();
    // "path:frame" names another clip's frame.
    const size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
      clip = ResolveClipPath(*this, clip, text.substr(0, colon));
      text = text.substr(colon + 1);
    }
    if (!clip) return;
    const double number = StringToNumber(text, version_);
    if (std::isfinite(number)) {
      clip->gotoFrame(static_cast<int>(std::clamp(std::trunc(number), -1e9, 1e9)) - 1 + bias, play);
    } else {
      clip->gotoLabel(text, play);
    }
    return;
  }
  if (!clip) return;
  const double number = toNumber(frame);
  if (!std::isfinite(number)) return;
  clip->gotoFrame(static_cast<int>(std::clamp(std::trunc(number), -1e9, 1e9)) - 1 + bias, play);
}

// Call: runs a frame's actions now, on the clip that frame belongs to,
// without going there. The frame is given as for a goto, as text: "path:frame",
// a number (from 1, wrapping as an unsigned 32-bit one) or a label.
void Activation::callFrame(StageClip* clip, std::string_view text) {
  const size_t colon = text.rfind(':');
  if (colon != std::string_view::npos) {
    clip = ResolveClipPath(*this, clip, text.substr(0, colon));
    text = text.substr(colon + 1);
  }
  if (!clip) return;
  int frame = -1;
  const double number = StringToNumber(text, version_);
  if (std::isfinite(number)) {
    constexpr double kWrap = 4294967296.0;
    const double wrapped = std::fmod(std::trunc(number), kWrap);
    const double unsignedFrame = wrapped < 0 ? wrapped + kWrap : wrapped;
    if (unsignedFrame >= 1 && unsignedFrame <= clip->totalFrames()) frame = static_cast<int>(unsignedFrame) - 1;
  } else {
    frame = clip->frameOfLabel(text);
  }
  if (frame < 0) return;
  for (const CodeBytes& code : clip->frameCode(frame)) runtime_.runBlock(code, clip->object());
}

// ---- byte code ---------------------------------------------------------

void Activation::defineFunction(const uint8_t* data, size_t length, size_t bodyStart, bool version2,
                                size_t& bodyEnd) {
  Data in{data, length};
  auto code = std::make_shared<ByteCodeFunction>();
  code->name = in.string();
  const uint16_t count = in.u16();
  code->hasOwnRegisters = version2;
  if (version2) {
    code->registerCount = in.u8();
    code->flags = in.u16();
  }
  for (uint16_t i = 0; i < count && in.at < length; ++i) {
    Parameter parameter;
    if (version2) parameter.reg = in.u8();
    parameter.name = in.string();
    code->parameters.push_back(std::move(parameter));
  }
  const uint16_t size = in.u16();
  code->bytes = code_;
  code->start = bodyStart;
  code->end = std::min(bodyStart + size, code_->size());
  code->version = version_;
  code->constants = constants_;
  bodyEnd = code->end;

  auto* function = runtime_.heap().make<FunctionObject>(runtime_.prototypes().function, runtime_.caseSensitive(),
                                                        std::move(code), scope_, base_);
  runtime_.initFunction(function);
  Object* prototype = runtime_.makeObject();
  prototype->define("constructor", Value(static_cast<Object*>(function)), kHidden);
  function->define("prototype", Value(prototype), kHidden);
  const std::string& name = function->code()->name;
  if (name.empty()) {
    push(Value(static_cast<Object*>(function)));
  } else if (locals_) {
    locals_->define(name, Value(static_cast<Object*>(function)));
  } else {
    setVariable(name, Value(static_cast<Object*>(function)));
  }
}

void Activation::runWith(Object* object, size_t start, size_t end, Completion& out, size_t& next) {
  Scope* outer = scope_;
  scope_ = runtime_.heap().make<Scope>(outer, object, ScopeKind::With);
  Completion inner;
  try {
    inner = runRange(start, end);
  } catch (...) {
    scope_ = outer;
    throw;
  }
  scope_ = outer;
  next = end;
  if (inner.kind == Completion::Jump) {
    next = inner.target;
  } else if (inner.kind == Completion::Return) {
    out = std::move(inner);
  }
}

void Activation::runTry(const uint8_t* data, size_t length, size_t pc, size_t end, Completion& out, size_t& next) {
  const NestedBlock nested(runtime_);
  Data in{data, length};
  const uint8_t flags = in.u8();
  const size_t trySize = in.u16();
  const size_t catchSize = in.u16();
  const size_t finallySize = in.u16();
  const bool catchInRegister = flags & 0x04;
  std::string catchName;
  uint8_t catchRegister = 0;
  if (catchInRegister) {
    catchRegister = in.u8();
  } else {
    catchName = in.string();
  }
  const bool hasCatch = flags & 0x01;
  const bool hasFinally = flags & 0x02;
  // Without the catch flag the finally block follows the try block
  // directly, whatever size the catch block claims.
  const size_t tryStart = pc;
  const size_t catchStart = std::min(tryStart + trySize, end);
  const size_t finallyStart = hasCatch ? std::min(catchStart + catchSize, end) : catchStart;
  const size_t finallyEnd = std::min(finallyStart + finallySize, end);

  Completion result;
  bool pending = false;
  ScriptThrow thrown;
  const size_t depth = stack_.size();
  try {
    result = runRange(tryStart, catchStart);
  } catch (ScriptThrow& error) {
    stack_.resize(std::min(stack_.size(), depth));
    if (hasCatch) {
      if (catchInRegister) {
        registerRef(catchRegister) = error.value;
      } else if (locals_) {
        locals_->define(catchName, error.value);
      } else {
        setVariable(catchName, error.value);
      }
      try {
        result = runRange(catchStart, finallyStart);
      } catch (ScriptThrow& again) {
        if (!hasFinally) throw;
        pending = true;
        thrown = again;
      }
    } else {
      pending = true;
      thrown = error;
    }
  }
  if (hasFinally) {
    Completion finallyResult = runRange(finallyStart, finallyEnd);
    if (finallyResult.kind != Completion::Normal) {
      pending = false;
      result = std::move(finallyResult);
    }
  }
  if (pending) throw thrown;
  next = finallyEnd;
  if (result.kind == Completion::Jump) {
    next = result.target;
  } else if (result.kind == Completion::Return) {
    out = std::move(result);
  }
}

Activation::Completion Activation::runRange(size_t start, size_t end) {
  const uint8_t* bytes = code_->data();
  size_t pc = start;
  Completion out;
  while (pc < end) {
    if (!runtime_.spendAction()) throw RunAborted{};
    const uint8_t code = bytes[pc++];
    if (code == 0) break;  // End
    const uint8_t* data = nullptr;
    size_t length = 0;
    if (code >= 0x80) {
      if (pc + 2 > end) break;
      length = bytes[pc] | (bytes[pc + 1] << 8);
      pc += 2;
      if (pc + length > end) break;
      data = bytes + pc;
      pc += length;
    }
    if (!step(code, data, length, pc, end, out)) return out;
    if (pc > end || pc < start) {
      // A branch out of this range: an enclosing range goes on there.
      out.kind = Completion::Jump;
      out.target = pc;
      return out;
    }
  }
  return out;
}

// Runs one action; false ends the range with `out`.
bool Activation::step(uint8_t code, const uint8_t* data, size_t length, size_t& pc, size_t end, Completion& out) {
  Data in{data, length};
  switch (code) {
    // -- timeline actions of the first versions
    case 0x04:  // NextFrame
    case 0x05:  // PreviousFrame
      if (StageClip* clip = targetClip()) clip->gotoFrame(clip->currentFrame() + (code == 0x04 ? 1 : -1), false);
      return true;
    case 0x06:
      if (StageClip* clip = targetClip()) clip->play();
      return true;
    case 0x07:
      if (StageClip* clip = targetClip()) clip->stop();
      return true;
    case 0x08:
      runtime_.host().toggleQuality();
      return true;
    case 0x09:
      runtime_.host().stopSounds();
      return true;
    case 0x81:  // GotoFrame
      if (StageClip* clip = targetClip()) clip->gotoFrame(in.u16(), false);
      return true;
    case 0x83: {  // GetURL
      const std::string url = in.string();
      const std::string window = in.string();
      requestUrl(url, Value(window), 0);
      return true;
    }
    case 0x8A: {  // WaitForFrame
      const uint16_t frame = in.u16();
      const uint8_t skip = in.u8();
      StageClip* clip = targetClip();
      if (clip && frame >= clip->framesLoaded() && frame < clip->totalFrames()) {
        for (uint8_t i = 0; i < skip && pc < end; ++i) {
          const uint8_t skipped = code_->data()[pc++];
          if (skipped >= 0x80 && pc + 2 <= end) pc += 2 + (code_->data()[pc] | (code_->data()[pc + 1] << 8));
        }
      }
      return true;
    }
    case 0x8B: {  // SetTarget
      const std::string path = in.string();
      setTarget(path.empty() ? (base_ ? base_->clip() : nullptr)
                             : ResolveClipPath(*this, base_ ? base_->clip() : nullptr, path));
      return true;
    }
    case 0x8C: {  // GoToLabel
      const std::string label = in.string();
      if (StageClip* clip = targetClip()) clip->gotoLabel(label, false);
      return true;
    }

    // -- the stack machine of version 4
    case 0x96: {  // Push
      while (in.at < length) {
        const uint8_t type = in.u8();
        switch (type) {
          case 0:
            push(Value(in.string()));
            break;
          case 1:
            push(Value(static_cast<double>(std::bit_cast<float>(in.u32()))));
            break;
          case 2:
            push(Value::null());
            break;
          case 3:
            push(Value());
            break;
          case 4:
            push(registerRef(in.u8()));
            break;
          case 5:
            push(Value(in.u8() != 0));
            break;
          case 6: {
            const uint64_t high = in.u32();
            const uint64_t low = in.u32();
            push(Value(std::bit_cast<double>((high << 32) | low)));
            break;
          }
          case 7:
            push(Value(static_cast<double>(static_cast<int32_t>(in.u32()))));
            break;
          case 8:
          case 9: {
            const uint16_t index = type == 8 ? in.u8() : in.u16();
            push(constants_ && index < constants_->size() ? (*constants_)[index] : Value());
            break;
          }
          default:
            return true;  // an unknown type: its size is unknown too
        }
      }
      return true;
    }
    case 0x17:  // Pop
      pop();
      return true;
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D: {  // Add, Subtract, Multiply, Divide: numbers only
      // Subtract and Divide convert the right operand first, Add and
      // Multiply the left (a valueOf with side effects shows the order).
      const Value right = pop();
      const Value left = pop();
      const bool rightFirst = code == 0x0B || code == 0x0D;
      double b = rightFirst ? toNumber(right) : 0;
      const double a = toNumber(left);
      if (!rightFirst) b = toNumber(right);
      double result = 0;
      if (code == 0x0A) result = a + b;
      if (code == 0x0B) result = a - b;
      if (code == 0x0C) result = a * b;
      if (code == 0x0D) {
        if (b == 0 && version_ < 5) {
          push(Value(std::string("#ERROR#")));
          return true;
        }
        result = a / b;
      }
      push(Value(result));
      return true;
    }
    case 0x0E: {  // Equals: unlike Less, the right operand is converted first
      const double b = toNumber(pop());
      const double a = toNumber(pop());
      push(numberOrLegacy(a == b));
      return true;
    }
    case 0x0F: {  // Less
      const Value right = pop();
      const double a = toNumber(pop());
      const double b = toNumber(right);
      push(numberOrLegacy(a < b));
      return true;
    }
    case 0x10:
    case 0x11: {  // And, Or
      const bool b = toBoolean(pop());
      const bool a = toBoolean(pop());
      push(numberOrLegacy(code == 0x10 ? (a && b) : (a || b)));
      return true;
    }
    case 0x12:  // Not
      push(numberOrLegacy(!toBoolean(pop())));
      return true;
    case 0x13: {  // StringEquals
      const std::string b = toString(pop());
      const std::string a = toString(pop());
      push(numberOrLegacy(a == b));
      return true;
    }
    case 0x14:    // StringLength
    case 0x31: {  // MBStringLength
      const std::string text = toString(pop());
      // Films before version 6 count bytes either way.
      push(Value(static_cast<double>(CharLength(text, version_ >= 6))));
      return true;
    }
    case 0x15:    // StringExtract
    case 0x35: {  // MBStringExtract
      // Positions count from 1 (below 1 is the start); a negative count,
      // or one past the end, takes the rest.
      const int64_t count = toInt32(pop());
      const int64_t index = toInt32(pop());
      const std::string text = toString(pop());
      const bool utf8 = version_ >= 6;
      const auto size = static_cast<int64_t>(CharLength(text, utf8));
      if (index > size) {
        push(Value(std::string()));
        return true;
      }
      const int64_t from = index < 2 ? 0 : index - 1;
      const int64_t take = count < 0 || count > size - from ? size - from : count;
      push(Value(CharSubstring(text, static_cast<size_t>(from), static_cast<size_t>(take), utf8)));
      return true;
    }
    case 0x29: {  // StringLess
      const std::string b = toString(pop());
      const std::string a = toString(pop());
      push(numberOrLegacy(a < b));
      return true;
    }
    case 0x68: {  // StringGreater
      const std::string b = toString(pop());
      const std::string a = toString(pop());
      push(numberOrLegacy(a > b));
      return true;
    }
    case 0x21: {  // StringAdd
      const std::string b = toString(pop());
      std::string a = toString(pop());
      push(Value(a + b));
      return true;
    }
    case 0x18: {  // ToInteger
      const double number = toNumber(pop());
      push(Value(std::isnan(number) ? 0.0 : std::trunc(number)));
      return true;
    }
    case 0x32:    // CharToAscii
    case 0x36: {  // MBCharToAscii
      const std::string text = toString(pop());
      const auto charCode = CharCodeAt(text, 0, version_ >= 6);
      push(Value(charCode ? static_cast<double>(*charCode) : 0.0));
      return true;
    }
    case 0x33:    // AsciiToChar
    case 0x37: {  // MBAsciiToChar
      const double number = toNumber(pop());
      const auto charCode = static_cast<uint32_t>(ToInt32(number));
      if (version_ >= 6) {
        push(Value(FromCharCode(charCode & 0xFFFF, true)));
        return true;
      }
      // Before version 6 a character is a byte: chr keeps the low byte and
      // mbchr writes a code above 255 as two bytes. A zero byte ends the text.
      std::string text;
      if (code == 0x37 && charCode > 0xFF) {
        const auto high = static_cast<char>((charCode >> 8) & 0xFF);
        const auto low = static_cast<char>(charCode & 0xFF);
        if (high != 0) {
          text += high;
          if (low != 0) text += low;
        }
      } else if ((charCode & 0xFF) != 0) {
        text += static_cast<char>(charCode & 0xFF);
      }
      push(Value(std::move(text)));
      return true;
    }
    case 0x1C: {  // GetVariable
      const std::string name = toString(pop());
      push(getVariable(name));
      return true;
    }
    case 0x1D: {  // SetVariable
      Value value = pop();
      const std::string name = toString(pop());
      setVariable(name, value);
      return true;
    }
    case 0x20: {  // SetTarget2
      const Value target = pop();
      StageClip* from = base_ ? base_->clip() : nullptr;
      if (auto* clip = dynamic_cast<ClipObject*>(target.object())) {
        // A clip is found again by its path: the first clip of that name.
        StageClip* named = clip->resolve(*this);
        setTarget(named ? ResolveClipPath(*this, from, named->dotPath()) : nullptr);
      } else {
        const std::string path = toString(target);
        setTarget(path.empty() ? from : ResolveClipPath(*this, from, path));
      }
      return true;
    }
    case 0x22: {  // GetProperty
      const double index = std::trunc(toNumber(pop()));  // -0.8 is 0
      const Value target = pop();
      StageClip* clip = nullptr;
      if (auto* object = dynamic_cast<ClipObject*>(target.object())) {
        clip = object->clip();
      } else {
        clip = ResolveClipPath(*this, targetClip(), toString(target));
      }
      if (clip && index >= 0 && index < static_cast<double>(kClipPropertyCount)) {
        push(ClipPropertyValue(*clip, static_cast<ClipProperty>(static_cast<int>(index))));
      } else {
        push(Value());
      }
      return true;
    }
    case 0x23: {  // SetProperty
      const Value value = pop();
      const double index = std::trunc(toNumber(pop()));
      const Value target = pop();
      StageClip* clip = nullptr;
      if (auto* object = dynamic_cast<ClipObject*>(target.object())) {
        clip = object->clip();
      } else {
        clip = ResolveClipPath(*this, targetClip(), toString(target));
      }
      if (clip && index >= 0 && index < static_cast<double>(kClipPropertyCount)) {
        SetClipProperty(*this, *clip, static_cast<ClipProperty>(static_cast<int>(index)), value);
      }
      return true;
    }
    case 0x24: {  // CloneSprite: source, new name, depth (the timeline's numbering)
      const double depth = toNumber(pop());
      const std::string name = toString(pop());
      StageClip* source = clipOf(pop());
      constexpr double kScriptDepthOffset = 16384;
      if (source && std::isfinite(depth)) {
        source->duplicateClip(name, static_cast<int>(std::clamp(std::trunc(depth), -1e9, 2e9) - kScriptDepthOffset));
      }
      return true;
    }
    case 0x25:  // RemoveSprite
      if (StageClip* clip = clipOf(pop())) clip->removeByScript();
      return true;
    case 0x26: {  // Trace
      const Value value = pop();
      runtime_.trace(value.isUndefined() ? std::string("undefined") : toString(value));
      return true;
    }
    case 0x27: {  // StartDrag: target, lock, constrain [, y2, x2, y1, x1]
      const Value target = pop();
      const bool lockCenter = toBoolean(pop());
      std::optional<DragBounds> bounds;
      if (toBoolean(pop())) {
        DragBounds box;
        box.bottom = toNumber(pop());
        box.right = toNumber(pop());
        box.top = toNumber(pop());
        box.left = toNumber(pop());
        bounds = box;
      }
      if (StageClip* clip = clipOf(target)) StartDrag(runtime_, clip, lockCenter, bounds);
      return true;
    }
    case 0x28:  // EndDrag
      StopDrag(runtime_);
      return true;
    case 0x30: {  // RandomNumber
      const int32_t limit = toInt32(pop());
      if (limit <= 0) {
        push(Value(0.0));
      } else {
        push(Value(static_cast<double>(std::uniform_int_distribution<int32_t>(0, limit - 1)(RandomSource()))));
      }
      return true;
    }
    case 0x34:  // GetTime
      push(Value(std::floor(runtime_.host().timer())));
      return true;
    case 0x99: {  // Jump
      const auto offset = static_cast<int16_t>(in.u16());
      pc = static_cast<size_t>(static_cast<int64_t>(pc) + offset);
      return true;
    }
    case 0x9D: {  // If
      const auto offset = static_cast<int16_t>(in.u16());
      if (toBoolean(pop())) pc = static_cast<size_t>(static_cast<int64_t>(pc) + offset);
      return true;
    }
    case 0x9A: {  // GetURL2
      const uint8_t flags = in.u8();
      // A window given as an object other than a clip is read as text, and
      // before the address is.
      Value window = pop();
      if (window.isObject() && !dynamic_cast<ClipObject*>(window.object())) window = Value(toString(window));
      const std::string url = toString(pop());
      requestUrl(url, window, flags);
      return true;
    }
    case 0x9E:  // Call
      callFrame(target_ ? targetClip() : rootOfBase(), toString(pop()));
      return true;
    case 0x9F: {  // GotoFrame2
      const uint8_t flags = in.u8();
      const int bias = (flags & 0x02) ? in.u16() : 0;
      // A target that names no clip sends this goto to the root.
      gotoFrameValue(target_ ? targetClip() : rootOfBase(), pop(), flags & 0x01, bias);
      return true;
    }
    case 0x8D: {  // WaitForFrame2
      const uint8_t skip = in.u8();
      const Value frame = pop();
      StageClip* clip = targetClip();
      if (clip) {
        const double number = toNumber(frame);
        const int wanted = std::isfinite(number) ? static_cast<int>(std::clamp(number, -1e9, 1e9)) : 0;
        if (wanted > clip->framesLoaded() && wanted <= clip->totalFrames()) {
          for (uint8_t i = 0; i < skip && pc < end; ++i) {
            const uint8_t skipped = code_->data()[pc++];
            if (skipped >= 0x80 && pc + 2 <= end) pc += 2 + (code_->data()[pc] | (code_->data()[pc + 1] << 8));
          }
        }
      }
      return true;
    }

    // -- objects and functions of version 5
    case 0x88: {  // ConstantPool
      const uint16_t count = in.u16();
      auto pool = std::make_shared<std::vector<Value>>();
      pool->reserve(std::min<size_t>(count, length));
      for (uint16_t i = 0; i < count && in.at < length; ++i) pool->push_back(Value(in.string()));
      constants_ = std::move(pool);
      return true;
    }
    case 0x87: {  // StoreRegister
      const uint8_t index = in.u8();
      registerRef(index) = stack_.empty() ? Value() : stack_.back();
      return true;
    }
    case 0x4C:  // PushDuplicate
      push(stack_.empty() ? Value() : stack_.back());
      return true;
    case 0x4D: {  // StackSwap
      Value a = pop();
      Value b = pop();
      push(std::move(a));
      push(std::move(b));
      return true;
    }
    case 0x47: {  // Add2
      // An object adds as what its valueOf gives (dates as their text from
      // version 6 on); one that gives no primitive is a number (NaN) unless
      // the other side is text, which asks for its toString.
      const auto addend = [this](const Value& value) {
        const bool text = version_ >= 6 && value.isObject() && value.object()->prefersStringPrimitive();
        return toPrimitive(value, text, false);
      };
      const Value right = pop();
      const Value left = pop();
      const Value b = addend(right);
      const Value a = addend(left);
      if (a.isString() || b.isString()) {
        // A clip stands for itself (its path); another object asks the original for its text.
        const auto text = [this](const Value& primitive, const Value& original) {
          const bool clip = primitive.isObject() && IsDisplayObject(primitive.object());
          return toString(primitive.isObject() && !clip ? original : primitive);
        };
        push(Value(text(a, left) + text(b, right)));
      } else {
        // An object that gave no primitive is asked for a number again (0 before version 6).
        const auto number = [this](const Value& primitive, const Value& original) {
          if (!primitive.isObject()) return toNumber(primitive);
          return version_ >= 6 ? toNumber(original) : 0.0;
        };
        const double y = number(b, right);
        const double x = number(a, left);
        push(Value(x + y));
      }
      return true;
    }
    case 0x48: {  // Less2
      const Value b = pop();
      const Value a = pop();
      push(lessThan(a, b));
      return true;
    }
    case 0x67: {  // Greater
      const Value b = pop();
      const Value a = pop();
      push(lessThan(b, a));
      return true;
    }
    case 0x49: {  // Equals2
      const Value b = pop();
      const Value a = pop();
      push(Value(looselyEquals(a, b)));
      return true;
    }
    case 0x66: {  // StrictEquals
      const Value b = pop();
      const Value a = pop();
      push(Value(a.strictEquals(b)));
      return true;
    }
    case 0x3F: {  // Modulo
      const Value right = pop();
      const double a = toNumber(pop());
      const double b = toNumber(right);
      push(Value(std::fmod(a, b)));
      return true;
    }
    case 0x50:  // Increment
      push(Value(toNumber(pop()) + 1));
      return true;
    case 0x51:  // Decrement
      push(Value(toNumber(pop()) - 1));
      return true;
    case 0x4A:  // ToNumber
      push(Value(toNumber(pop())));
      return true;
    case 0x4B:  // ToString
      push(Value(toString(pop())));
      return true;
    case 0x44:  // TypeOf
      push(Value(typeOf(pop())));
      return true;
    case 0x60:
    case 0x61:
    case 0x62: {  // BitAnd, BitOr, BitXor
      const Value right = pop();
      const int32_t a = toInt32(pop());
      const int32_t b = toInt32(right);
      const int32_t result = code == 0x60 ? (a & b) : code == 0x61 ? (a | b) : (a ^ b);
      push(Value(static_cast<double>(result)));
      return true;
    }
    case 0x63:
    case 0x64:
    case 0x65: {  // BitLShift, BitRShift, BitURShift
      const uint32_t shift = static_cast<uint32_t>(toInt32(pop())) & 31;
      const int32_t a = toInt32(pop());
      double result = 0;
      if (code == 0x63) result = static_cast<int32_t>(static_cast<uint32_t>(a) << shift);
      if (code == 0x64) result = a >> shift;
      // Films before version 9 read the unsigned result back as signed
      // (only a shift by 0 can tell).
      if (code == 0x65) {
        const uint32_t shifted = static_cast<uint32_t>(a) >> shift;
        result = version_ >= 9 ? static_cast<double>(shifted) : static_cast<double>(static_cast<int32_t>(shifted));
      }
      push(Value(result));
      return true;
    }
    case 0x3C: {  // DefineLocal
      Value value = pop();
      const std::string name = toString(pop());
      // In a function `var` makes a local under the name as written, a path
      // too; in timeline code `var /:a = 1` sets where the path leads.
      if (locals_) {
        locals_->define(name, std::move(value));
      } else {
        setVariable(name, value);
      }
      return true;
    }
    case 0x41: {  // DefineLocal2
      const std::string name = toString(pop());
      if (locals_) {
        if (!locals_->own(name)) locals_->define(name, Value());
        return true;
      }
      const VariablePath path = resolveVariablePath(name);
      if (path.kind == VariablePath::Member) {
        if (!hasProperty(path.object, path.member)) setMember(path.object, path.member, Value());
      } else if (path.kind == VariablePath::Nothing) {
        // A path that leads nowhere defines nothing.
      } else if (target_) {
        Value ignored;
        if (!getMember(target_, name, ignored)) setMember(target_, name, Value());
      }
      return true;
    }
    case 0x3A: {  // Delete
      const std::string name = toString(pop());
      const Value object = pop();
      push(Value(deleteMember(object.object(), name)));
      return true;
    }
    case 0x3B: {  // Delete2
      const std::string name = toString(pop());
      bool deleted = false;
      // "o.a" and "o:a" delete the member the path names.
      if (const VariablePath path = resolveVariablePath(name);
          path.kind == VariablePath::Member || path.kind == VariablePath::Nothing) {
        if (path.kind == VariablePath::Member) deleted = deleteMember(path.object, path.member);
        push(Value(deleted));
        return true;
      }
      for (Scope* scope = scope_; scope; scope = scope->parent()) {
        if (scope->object()->own(name)) {
          deleted = deleteMember(scope->object(), name);
          break;
        }
      }
      push(Value(deleted));
      return true;
    }
    case 0x46:    // Enumerate
    case 0x55: {  // Enumerate2
      const Value subject = pop();
      Object* object = nullptr;
      if (code == 0x46) {
        object = getVariable(toString(subject)).object();
      } else {
        object = subject.object();
      }
      push(Value::null());
      for (std::string& name : enumerableNames(object)) push(Value(std::move(name)));
      return true;
    }
    case 0x42: {  // InitArray
      // A count out of the 32-bit range takes nothing and gives undefined.
      // Elements the stack runs short of are undefined: the array keeps the
      // length it promised (bounded, as the count comes from the film).
      const double counted = toNumber(pop());
      if (!(counted >= 0 && counted <= 2147483647.0)) {
        push(Value());
        return true;
      }
      const double bound = std::max(static_cast<double>(stack_.size()), 65535.0);
      const auto count = static_cast<size_t>(std::min(counted, bound));
      std::vector<Value> items;
      items.reserve(count);
      for (size_t i = 0; i < count; ++i) items.push_back(pop());
      push(Value(static_cast<Object*>(runtime_.makeConstructedArray(std::move(items)))));
      return true;
    }
    case 0x43: {  // InitObject
      // As with InitArray, a count out of the 32-bit range gives undefined.
      const double counted = toNumber(pop());
      if (!(counted >= 0 && counted <= 2147483647.0)) {
        push(Value());
        return true;
      }
      // A count the stack runs short of takes the pairs there are, and the
      // odd value left under them too.
      const bool runsShort = static_cast<size_t>(counted) > stack_.size() / 2;
      const size_t count = runsShort ? stack_.size() / 2 : static_cast<size_t>(counted);
      // The pairs are stored as they come off the stack, the last written in
      // the source first: that is the order for..in later shows.
      Object* object = runtime_.makeLiteral();
      for (size_t i = 0; i < count; ++i) {
        const Value value = pop();
        const std::string name = toString(pop());
        setMember(object, name, value);
      }
      if (runsShort) stack_.clear();
      push(Value(object));
      return true;
    }
    case 0x4E: {  // GetMember
      const Value name = pop();
      const Value object = pop();
      push(getMember(object, toString(name)));
      return true;
    }
    case 0x4F: {  // SetMember
      const Value value = pop();
      const std::string name = toString(pop());
      const Value object = pop();
      if (object.isObject()) setMember(object.object(), name, value);
      return true;
    }
    case 0x3D: {  // CallFunction
      const std::string name = toString(pop());
      std::vector<Value> args = popArguments();
      // A plain name found on a `with` object, or among a function's
      // locals, is called as a method of that object.
      Object* withObject = nullptr;
      bool found = false;
      const Value function = name.find_first_of(":./") == std::string::npos ? findVariable(name, found, &withObject)
                                                                            : getVariable(name);
      if (auto* super = dynamic_cast<SuperObject*>(function.object())) {
        push(callSuper(super, args));  // super(): the superclass's constructor
        return true;
      }
      // Otherwise a function called by name is called on the clip whose
      // code calls it (the target), as a timeline's own methods are.
      Object* self = withObject ? withObject : this_ && !locals_ ? this_ : target_;
      push(call(function, self, args));
      return true;
    }
    case 0x52: {  // CallMethod
      const Value name = pop();
      const Value object = pop();
      std::vector<Value> args = popArguments();
      const std::string method = name.isUndefined() ? std::string() : toString(name);
      if (method.empty()) {
        // The object itself is the function, called without a `this`.
        if (auto* super = dynamic_cast<SuperObject*>(object.object())) {
          push(callSuper(super, args));
        } else {
          push(call(object, nullptr, args));
        }
      } else {
        push(callMethod(object, method, args));
      }
      return true;
    }
    case 0x40: {  // NewObject
      const std::string name = toString(pop());
      std::vector<Value> args = popArguments();
      push(construct(getVariable(name), args));
      return true;
    }
    case 0x53: {  // NewMethod
      const Value name = pop();
      const Value object = pop();
      std::vector<Value> args = popArguments();
      // No name, or one that reads as empty, constructs the object itself.
      const std::string method = name.isUndefined() ? std::string() : toString(name);
      push(construct(method.empty() ? object : getMember(object, method), args));
      return true;
    }
    case 0x3E:  // Return
      out.kind = Completion::Return;
      out.value = pop();
      return false;
    case 0x45: {  // TargetPath
      const Value value = pop();
      auto* clip = dynamic_cast<ClipObject*>(value.object());
      push(clip && clip->clip() ? Value(clip->clip()->dotPath()) : Value());
      return true;
    }
    case 0x9B:    // DefineFunction
    case 0x8E: {  // DefineFunction2
      size_t bodyEnd = pc;
      defineFunction(data, length, pc, code == 0x8E, bodyEnd);
      pc = bodyEnd;
      return true;
    }
    case 0x94: {  // With
      const size_t size = in.u16();
      const Value subject = pop();
      const size_t bodyEnd = std::min(pc + size, end);
      // The nesting counts before the subject is boxed, which may call a constructor.
      const NestedBlock nested(runtime_);
      Object* object = subject.isObject() ? subject.object() : toObject(subject);
      if (!object) {
        pc = bodyEnd;
        return true;
      }
      size_t next = bodyEnd;
      runWith(object, pc, bodyEnd, out, next);
      if (out.kind == Completion::Return) return false;
      pc = next;
      return true;
    }
    case 0x8F: {  // Try
      size_t next = pc;
      runTry(data, length, pc, end, out, next);
      if (out.kind == Completion::Return) return false;
      pc = next;
      return true;
    }
    case 0x2A:  // Throw
      throw ScriptThrow{pop()};

    // -- classes of versions 6 and 7
    case 0x54: {  // InstanceOf
      const Value constructor = pop();
      const Value object = pop();
      push(Value(instanceOf(object.object(), constructor.object())));
      return true;
    }
    case 0x2B: {  // CastOp
      const Value object = pop();
      const Value constructor = pop();
      push(instanceOf(object.object(), constructor.object()) ? object : Value::null());
      return true;
    }
    case 0x2C: {  // ImplementsOp
      const Value constructor = pop();
      std::vector<Value> interfaces = popArguments();
      Object* object = constructor.object();
      if (object) {
        Value prototype;
        getMember(object, "prototype", prototype);
        if (Object* target = prototype.object()) {
          target->define("__implements__", Value(static_cast<Object*>(runtime_.makeArray(std::move(interfaces)))),
                         DontEnum);
        }
      }
      return true;
    }
    case 0x69: {  // Extends
      const Value superclass = pop();
      const Value subclass = pop();
      Object* sub = subclass.object();
      Object* super = superclass.object();
      if (!sub || !super) return true;
      Value superPrototype;
      getMember(super, "prototype", superPrototype);
      Object* prototype = runtime_.makeObject(superPrototype.object());
      // The new prototype names the superclass as __constructor__ (for
      // `super()`) but has no `constructor` of its own.
      prototype->define("__constructor__", superclass, DontEnum);
      setMember(sub, "prototype", Value(prototype));
      return true;
    }
    default:
      // An unknown action: its data was skipped by its length.
      return true;
  }
}

}  // namespace avm1
