// Mouse: shows and hides the pointer over the film, and has listeners that
// hear onMouseDown, onMouseUp and onMouseMove as the pointer acts.
#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Both answer whether the pointer was shown before the call: 1 or 0.
Value SetShown(Activation& act, bool shown) {
  bool& mouseShown = act.runtime().player().mouseShown;
  const bool before = mouseShown;
  mouseShown = shown;
  return Value(before ? 1 : 0);
}

Value Show(Activation& act, Object*, std::span<const Value>) { return SetShown(act, true); }

Value Hide(Activation& act, Object*, std::span<const Value>) { return SetShown(act, false); }

}  // namespace

NativeFn MouseNative(int index) {
  switch (index) {
    case 0:
      return Show;
    case 1:
      return Hide;
    default:
      return nullptr;
  }
}

void InstallMouseObject(Runtime& runtime) {
  Object* mouse = MakePlayerObject(runtime);
  MakeBroadcaster(runtime, mouse);
  const NativeMethod methods[] = {{"show", Show}, {"hide", Hide}};
  runtime.defineMethods(mouse, methods);
  LockMembers(mouse);
  runtime.player().mouseObject = mouse;
  runtime.global()->define("Mouse", Value(mouse), DontEnum);
}

}  // namespace avm1
