// Accessibility: the bridge to screen readers. The player offers none, so
// no reader is ever active and events and updates have no one to reach.
#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

Value NoReader(Activation&, Object*, std::span<const Value>) { return Value(false); }

Value NoOneToTell(Activation&, Object*, std::span<const Value>) { return Value(); }

}  // namespace

void InstallAccessibilityObject(Runtime& runtime) {
  Object* accessibility = runtime.makeLiteral();
  const uint16_t fixed = DontDelete | ReadOnly;
  const NativeMethod methods[] = {{"isActive", NoReader, fixed},
                                  {"sendEvent", NoOneToTell, fixed},
                                  {"updateProperties", NoOneToTell, fixed}};
  runtime.defineMethods(accessibility, methods);
  accessibility->setFlags("__proto__", DontEnum | DontDelete | ReadOnly, 0);
  accessibility->setFlags("constructor", DontEnum | DontDelete | ReadOnly, 0);
  runtime.global()->define("Accessibility", Value(accessibility), DontEnum);
}

}  // namespace avm1
