// PrintJob: the player does not print films, so start() answers false, as
// it does when no printer is chosen, and the page sizes stay undefined;
// pages cannot be added to a job that never started.
//
// The class's members arrive on its prototype with the first job made (on
// whatever object the prototype is by then), as in the reference player.
#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

Value NotStarted(Activation&, Object*, std::span<const Value>) { return Value(false); }

Value Unknown(Activation&, Object*, std::span<const Value>) { return Value(); }

void AddMembers(Runtime& runtime, Object* prototype) {
  const NativeMethod methods[] = {{"start", NotStarted, kHidden | OnlyFrom6},
                                  {"addPage", NotStarted, kHidden | OnlyFrom6},
                                  {"send", Unknown, kHidden | OnlyFrom6}};
  runtime.defineMethods(prototype, methods);
  for (const char* size : {"paperWidth", "paperHeight", "pageWidth", "pageHeight", "orientation"}) {
    prototype->defineAccessor(size, runtime.makeFunction(Unknown), nullptr);
  }
}

Value Construct(Activation& act, Object* made, std::span<const Value>) {
  if (!made) return Value(act.runtime().makeObject());
  Object* prototype = made->proto();
  if (prototype && !prototype->own("orientation")) AddMembers(act.runtime(), prototype);
  return Value(made);
}

}  // namespace

void InstallPrintJobClass(Runtime& runtime) {
  FunctionObject* constructor = runtime.makeClass(nullptr, Construct, runtime.makeObject());
  runtime.global()->define("PrintJob", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
