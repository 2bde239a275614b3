#include "flash/avm1/Runtime.h"

#include <algorithm>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

Runtime::Runtime(int version, Host& host, StageHost* stage, RunLimits limits)
    : version_(version), host_(host), stage_(stage), limits_(limits) {
  installGlobals();
}

Runtime::~Runtime() = default;

Object* Runtime::makeObject(Object* proto) { return heap_.make<Object>(proto, caseSensitive()); }

FunctionObject* Runtime::makeFunction(NativeFn call, NativeFn construct) {
  FunctionObject* function = heap_.make<FunctionObject>(prototypes_.function, caseSensitive(), call, construct);
  initFunction(function);
  return function;
}

void Runtime::initFunction(FunctionObject* function) {
  // Films before version 6 know no Function class: a function's link to its
  // prototype is hidden from them, though it still leads to call and apply.
  function->setFlags(kProtoName, OnlyFrom6, 0);
  // Function itself is made before there is a constructor to name.
  if (prototypes_.functionConstructor) {
    function->define("constructor", Value(prototypes_.functionConstructor), kHidden);
  }
}

FunctionObject* Runtime::makeClass(NativeFn call, NativeFn construct, Object* prototype) {
  FunctionObject* function = makeFunction(call, construct);
  function->define("prototype", Value(prototype), kHidden);
  prototype->define("constructor", Value(static_cast<Object*>(function)), kHidden);
  return function;
}

Object* Runtime::makeLiteral() {
  Object* object = makeObject();
  if (prototypes_.objectConstructor) object->define("constructor", Value(prototypes_.objectConstructor), kHidden);
  return object;
}

void Runtime::lockMembers(Object* object) {
  std::vector<std::string> names;
  for (const Property& property : object->properties()) names.push_back(property.name);
  for (const std::string& name : names) object->setFlags(name, DontEnum | DontDelete | ReadOnly, 0);
}

ArrayObject* Runtime::makeArray(std::vector<Value> items) {
  auto* array = heap_.make<ArrayObject>(currentArrayPrototype(), caseSensitive());
  for (Value& item : items) array->push(std::move(item));
  return array;
}

ArrayObject* Runtime::makeConstructedArray(std::vector<Value> items) {
  ArrayObject* array = makeArray(std::move(items));
  if (const Property* constructor = global()->own("Array")) array->define("constructor", constructor->value, kHidden);
  return array;
}

Object* Runtime::currentArrayPrototype() {
  // Arrays the player makes itself take the prototype of whatever the
  // global `Array` is now: a script may replace or delete it.
  const Property* constructor = global_->own("Array");
  Object* function = constructor ? constructor->value.object() : nullptr;
  const Property* prototype = function ? function->own("prototype") : nullptr;
  return prototype ? prototype->value.object() : nullptr;
}

void Runtime::defineMethods(Object* target, std::span<const NativeMethod> methods) {
  for (const NativeMethod& method : methods) {
    target->define(method.name, Value(static_cast<Object*>(makeFunction(method.fn))), method.flags);
  }
}

void Runtime::installGlobals() {
  // The two prototypes every other object leans on come first.
  prototypes_.object = heap_.make<Object>(nullptr, caseSensitive());
  prototypes_.function = heap_.make<Object>(prototypes_.object, caseSensitive());
  // _global is bare: no prototype, so not even valueOf or toString.
  global_ = heap_.make<Object>(nullptr, caseSensitive());
  InstallGlobals(*this);
}

void Runtime::trace(const std::string& line) {
  if (version_ >= 6) {
    host_.trace(line);
    return;
  }
  // Strings of older films are bytes, shown as the Latin-1 characters they are.
  std::string text;
  text.reserve(line.size());
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  host_.trace(text);
}

void Runtime::beginRun() {
  if (run.outermost++ == 0) {
    run.actionsLeft = limits_.maxActionsPerRun;
    run.deadline = std::chrono::steady_clock::now() + limits_.maxRunTime;
    run.depth = 0;
  }
}

void Runtime::endRun() {
  if (--run.outermost == 0) run.leftOnStack.clear();
}

bool Runtime::checkBudget() {
  if (run.actionsLeft <= 0) {
    stopScripts("a script ran too many actions");
    return false;
  }
  if (std::chrono::steady_clock::now() > run.deadline) {
    stopScripts("a script ran too long");
    return false;
  }
  return true;
}

void Runtime::stopScripts(const std::string& why) {
  if (stopped_) return;
  stopped_ = true;
  host_.scriptsStopped(why);
}

namespace {

// Runs an activation, keeping throws and aborted runs inside the film.
template <class Body>
Value Guarded(Runtime& runtime, Body&& body) {
  if (runtime.stopped()) return Value();
  runtime.beginRun();
  Value result;
  try {
    result = body();
  } catch (const ScriptThrow&) {
    // An exception nobody caught ends the run, as in the player.
  } catch (const RunAborted&) {
  }
  runtime.endRun();
  return result;
}

// What a timeline script of `clip` runs with: `clip` as this and target.
Activation::Setup TimelineSetup(Runtime& runtime, ClipObject* clip) {
  Scope* scope = runtime.heap().make<Scope>(nullptr, runtime.global(), ScopeKind::Global);
  if (clip) scope = runtime.heap().make<Scope>(scope, clip, ScopeKind::Target);
  Activation::Setup setup;
  // A loaded film's scripts keep the rules of their own version.
  setup.version = clip && clip->clip() ? clip->clip()->version() : runtime.version();
  setup.scope = scope;
  setup.thisObject = clip;
  setup.target = clip;
  return setup;
}

}  // namespace

void Runtime::runBlock(const CodeBytes& code, ClipObject* clip) {
  if (!code) return;
  Guarded(*this, [&] {
    Activation activation(*this, TimelineSetup(*this, clip));
    activation.setStack(std::move(run.leftOnStack));
    run.leftOnStack.clear();
    Value result = activation.run(code, 0, code->size());
    run.leftOnStack = activation.takeStack();
    return result;
  });
}

// A variable as a timeline script of `clip` sees it; for text fields bound
// to a variable.
std::optional<std::string> Runtime::variableText(ClipObject* clip, std::string_view path, bool onlyOnClips) {
  std::optional<std::string> text;
  Guarded(*this, [&] {
    Activation activation(*this, TimelineSetup(*this, clip));
    const size_t ownerEnd = path.find_last_of(".:/");
    if (onlyOnClips && ownerEnd != std::string_view::npos && ownerEnd > 0) {
      const Value owner = activation.getVariable(path.substr(0, ownerEnd));
      if (!dynamic_cast<ClipObject*>(owner.object())) return Value();
    }
    const Value value = activation.getVariable(path);
    if (!value.isUndefined()) text = activation.toString(value);
    return Value();
  });
  return text;
}

void Runtime::setVariableText(ClipObject* clip, std::string_view path, const std::string& text) {
  Guarded(*this, [&] {
    Activation activation(*this, TimelineSetup(*this, clip));
    activation.setVariable(path, Value(text));
    return Value();
  });
}

Value Runtime::callFunction(const Value& function, Object* self, std::span<const Value> args) {
  return Guarded(*this, [&] {
    Activation::Setup setup;
    setup.version = version_;
    setup.scope = heap_.make<Scope>(nullptr, global_, ScopeKind::Global);
    setup.thisObject = self;
    setup.target = dynamic_cast<ClipObject*>(self);
    Activation activation(*this, std::move(setup));
    return activation.call(function, self, args);
  });
}

Value Runtime::getMember(Object* object, std::string_view name) {
  if (!object) return Value();
  return Guarded(*this, [&] {
    Activation::Setup setup;
    setup.version = version_;
    setup.scope = heap_.make<Scope>(nullptr, global_, ScopeKind::Global);
    setup.thisObject = object;
    Activation activation(*this, std::move(setup));
    return activation.getMember(Value(object), name);
  });
}

Value Runtime::callMethod(Object* object, std::string_view name, std::span<const Value> args) {
  if (!object) return Value();
  return Guarded(*this, [&] {
    Activation::Setup setup;
    setup.version = version_;
    setup.scope = heap_.make<Scope>(nullptr, global_, ScopeKind::Global);
    setup.thisObject = object;
    setup.target = dynamic_cast<ClipObject*>(object);
    Activation activation(*this, std::move(setup));
    return activation.callMethod(Value(object), name, args);
  });
}

void Runtime::registerClass(std::string_view symbol, const Value& constructor) {
  if (!registeredClasses_) {
    registeredClasses_ = makeObject(nullptr);
    addRoot(registeredClasses_);
  }
  // A constructor that is no function unregisters the symbol.
  if (constructor.isObject() && constructor.object()->isFunction()) {
    registeredClasses_->put(symbol, constructor);
  } else {
    registeredClasses_->remove(symbol);
  }
}

Value Runtime::registeredClass(std::string_view symbol) const {
  // Films before version 6 may register classes, but their clips never take them.
  constexpr int kFirstVersionWithClipClasses = 6;
  if (version_ < kFirstVersionWithClipClasses) return Value();
  const Property* found = registeredClasses_ ? registeredClasses_->own(symbol) : nullptr;
  return found ? found->value : Value();
}

void Runtime::addRoot(Object* object) { roots_.push_back(object); }

void Runtime::removeRoot(Object* object) {
  const auto found = std::find(roots_.begin(), roots_.end(), object);
  if (found != roots_.end()) roots_.erase(found);
}

void Runtime::collect(bool always) {
  if (run.outermost > 0) return;  // never while code runs
  // Only once the heap has grown well past what survived the last time:
  // a tick that made little garbage costs no marking.
  if (!always && heap_.size() < nextCollection_) return;
  heap_.collect([this](Tracer& tracer) {
    tracer.mark(global_);
    for (Object* prototype : {prototypes_.object, prototypes_.function, prototypes_.array, prototypes_.string,
                              prototypes_.number, prototypes_.boolean, prototypes_.date, prototypes_.movieClip, prototypes_.video,
                              prototypes_.error, prototypes_.objectConstructor, prototypes_.functionConstructor,
                              prototypes_.pointClass, prototypes_.rectangleClass, prototypes_.matrixClass,
                              prototypes_.colorTransformClass, prototypes_.transformClass}) {
      tracer.mark(prototype);
    }
    for (Object* root : roots_) tracer.mark(root);
    timers_.trace(tracer);
    loads_.trace(tracer);
    for (Object* stream : netStreams_) tracer.mark(stream);
    localConnections_.trace(tracer);
    sharedObjects_.trace(tracer);
    player_.trace(tracer);
    for (const Value& value : registers) tracer.mark(value);
    if (stage_) stage_->markRoots(tracer);
  });
  nextCollection_ = std::max<size_t>(kFewestCellsToCollect, heap_.size() * 2);
  if (heap_.size() > limits_.maxHeapCells) stopScripts("the scripts used too much memory");
}

void Runtime::runNetStreams(double nowMs) {
  if (!netStreams_.empty()) AdvanceNetStreams(*this, nowMs);
}

}  // namespace avm1
