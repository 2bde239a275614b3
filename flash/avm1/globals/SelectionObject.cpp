// Selection: which clip has the keyboard focus, and the selected range of
// the text field that has it. Listeners hear onSetFocus(old, new).
//
// Text fields, buttons and clips that act as buttons or have focusEnabled
// take the focus (FocusOrder.h); a main timeline never does. With no text
// field focused, the indices are all -1; a field that takes the focus has
// all its text selected.
#include <algorithm>
#include <cmath>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/FocusOrder.h"
#include "flash/avm1/PlayerEvents.h"
#include "flash/avm1/StageText.h"
#include "flash/avm1/StringText.h"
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

// The text field that has the focus, if one has.
StageText* FocusedText(Activation& act) {
  StageClip* clip = LiveClip(act.runtime().player().focus);
  return clip ? clip->textField() : nullptr;
}

Value BeginIndex(Activation& act, Object*, std::span<const Value>) {
  const StageText* text = FocusedText(act);
  return Value(text ? std::min(text->selection.begin, text->selection.end) : -1);
}

Value EndIndex(Activation& act, Object*, std::span<const Value>) {
  const StageText* text = FocusedText(act);
  return Value(text ? std::max(text->selection.begin, text->selection.end) : -1);
}

Value CaretIndex(Activation& act, Object*, std::span<const Value>) {
  const StageText* text = FocusedText(act);
  return Value(text ? text->selection.caret : -1);
}

// Selects characters of the focused field, brought into its text; the
// caret goes to the end given.
Value SetSelection(Activation& act, Object*, std::span<const Value> args) {
  StageText* text = FocusedText(act);
  if (!text) return Value();
  const double length = static_cast<double>(CharLength(text->text(), true));
  const auto index = [&](size_t i, double fallback) {
    const double value = i < args.size() ? act.toNumber(args[i]) : fallback;
    return static_cast<int>(std::isnan(value) ? 0 : std::clamp(value, 0.0, length));
  };
  const int begin = index(0, 0);
  const int end = index(1, length);
  text->selection = {begin, end, end};
  return Value();
}

}  // namespace

void InstallSelectionObject(Runtime& runtime) {
  Object* selection = MakePlayerObject(runtime);
  MakeBroadcaster(runtime, selection);
  const NativeMethod methods[] = {
      {"getBeginIndex", BeginIndex},  {"getEndIndex", EndIndex},    {"getCaretIndex", CaretIndex},
      {"getFocus", GetFocus},         {"setFocus", SetFocus},       {"setSelection", SetSelection},
  };
  runtime.defineMethods(selection, methods);
  LockMembers(selection);
  runtime.player().selectionObject = selection;
  runtime.global()->define("Selection", Value(selection), DontEnum);
}

}  // namespace avm1
