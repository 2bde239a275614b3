// Selection: which clip has the keyboard focus, and the selected range of
// the text field that has it. Listeners hear onSetFocus(old, new).
//
// Text fields, buttons and clips that act as buttons or have focusEnabled
// take the focus (FocusOrder.h); a main timeline never does. With no text
// field focused, the indices are all -1.
#include "flash/avm1/Activation.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/FocusOrder.h"
#include "flash/avm1/PlayerEvents.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

StageClip* LiveClip(Object* object) {
  auto* clip = dynamic_cast<ClipObject*>(object);
  return clip ? clip->clip() : nullptr;
}

// The focused clip by its path ("_level0.a"), or null.
Value GetFocus(Activation& act, Object*, std::span<const Value>) {
  StageClip* clip = LiveClip(act.runtime().player().focus);
  return clip ? Value(clip->dotPath()) : Value::null();
}

// True when the focus was cleared or the argument was no clip at all. For
// a clip, films before version 9 get false whether or not it took the
// focus; later ones learn whether it has the focus now.
Value SetFocus(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value(false);
  const Value& target = args[0];
  if (target.isNullish()) {
    MoveFocus(act.runtime(), nullptr);
    return Value(true);
  }
  Object* object = target.object();
  if (target.isString()) {
    StageClip* clip = ResolveClipPath(act, act.targetClip(), target.string());
    if (!clip) return Value(false);
    object = clip->object();
  }
  if (!object) return Value(false);
  auto* clip = dynamic_cast<ClipObject*>(object);
  if (!clip) return Value(true);
  const bool focusable = CanTakeFocus(act.runtime(), clip);
  if (focusable) MoveFocus(act.runtime(), clip);
  return Value(act.version() >= 9 && focusable);
}

Value NoTextIndex(Activation&, Object*, std::span<const Value>) { return Value(-1); }

// Selects nothing: no text field has the focus.
Value SetSelection(Activation&, Object*, std::span<const Value>) { return Value(); }

}  // namespace

void InstallSelectionObject(Runtime& runtime) {
  Object* selection = MakePlayerObject(runtime);
  MakeBroadcaster(runtime, selection);
  const NativeMethod methods[] = {
      {"getBeginIndex", NoTextIndex}, {"getEndIndex", NoTextIndex}, {"getCaretIndex", NoTextIndex},
      {"getFocus", GetFocus},         {"setFocus", SetFocus},       {"setSelection", SetSelection},
  };
  runtime.defineMethods(selection, methods);
  LockMembers(selection);
  runtime.player().selectionObject = selection;
  runtime.global()->define("Selection", Value(selection), DontEnum);
}

}  // namespace avm1
