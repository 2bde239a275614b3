// PrintJob: the player does not print films, so start() answers false, as
// it does when no printer is chosen, and a job's page sizes stay 0; pages
// cannot be added to a job that never started.
//
// The class's members arrive on its prototype with the first job made (on
// whatever object the prototype is by then), as in the reference player.
#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

class PrintJobObject final : public Object {
 public:
  using Object::Object;
};

Value NotStarted(Activation&, Object*, std::span<const Value>) { return Value(false); }

Value Unknown(Activation&, Object*, std::span<const Value>) { return Value(); }

// A size of the page of a job that never started: 0 (undefined on anything
// but a job).
Value NoSize(Activation&, Object* self, std::span<const Value>) {
  return dynamic_cast<PrintJobObject*>(self) ? Value(0) : Value();
}

void AddMembers(Runtime& runtime, Object* prototype) {
  const NativeMethod methods[] = {{"start", NotStarted, kHidden | OnlyFrom6},
                                  {"addPage", NotStarted, kHidden | OnlyFrom6},
                                  {"send", Unknown, kHidden | OnlyFrom6}};
  runtime.defineMethods(prototype, methods);
  // Made in this order, so that for..in meets orientation first.
  for (const char* size : {"paperHeight", "paperWidth", "pageHeight", "pageWidth", "orientation"}) {
    // Written sizes are ignored: the page is what the printer says.
    prototype->defineAccessor(size, runtime.makeFunction(NoSize), runtime.makeFunction(Unknown));
  }
}

Value Construct(Activation& act, Object* made, std::span<const Value>) {
  Runtime& runtime = act.runtime();
  if (!made) return Value(runtime.makeObject());
  Object* prototype = made->proto();
  if (prototype && !prototype->own("orientation")) AddMembers(runtime, prototype);
  auto* job = runtime.heap().make<PrintJobObject>(prototype, runtime.caseSensitive());
  for (const Property& property : made->properties()) job->define(property.name, property.value, property.flags);
  return Value(static_cast<Object*>(job));
}

}  // namespace

void InstallPrintJobClass(Runtime& runtime) {
  FunctionObject* constructor = runtime.makeClass(nullptr, Construct, runtime.makeObject());
  runtime.global()->define("PrintJob", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
