// Stage: the size of the stage, how the film is scaled and aligned in the
// player's view, whether the player's menu is full and whether the film
// fills the screen. Listeners hear onResize and onFullScreen.
#include <iterator>

#include "flash/avm1/Activation.h"
#include "flash/avm1/PlayerEvents.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

StageState& StageOf(Activation& act) { return act.runtime().player().stage; }

Value Width(Activation& act, Object*, std::span<const Value>) { return Value(StageOf(act).width()); }

Value Height(Activation& act, Object*, std::span<const Value>) { return Value(StageOf(act).height()); }

Value GetScaleMode(Activation& act, Object*, std::span<const Value>) {
  return Value(ScaleModeName(StageOf(act).scaleMode));
}

Value SetScaleModeFrom(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value();  // called bare, as ASnative(666, 2)() may be
  SetScaleMode(act.runtime(), ParseScaleMode(act.toString(act.argument(args, 0))));
  return Value();
}

Value GetAlign(Activation& act, Object*, std::span<const Value>) { return Value(AlignText(StageOf(act).align)); }

Value SetAlign(Activation& act, Object*, std::span<const Value> args) {
  StageOf(act).align = ParseAlign(act.toString(act.argument(args, 0)));
  return Value();
}

Value GetShowMenu(Activation& act, Object*, std::span<const Value>) { return Value(StageOf(act).showMenu); }

Value SetShowMenu(Activation& act, Object*, std::span<const Value> args) {
  StageOf(act).showMenu = act.toBoolean(act.argument(args, 0));
  return Value();
}

Value GetDisplayState(Activation& act, Object*, std::span<const Value>) {
  return Value(StageOf(act).fullScreen ? "fullScreen" : "normal");
}

// Only the two names, in any case, change anything.
Value SetDisplayState(Activation& act, Object*, std::span<const Value> args) {
  const std::string state = act.toString(act.argument(args, 0));
  if (SameName(state, "fullScreen", false)) SetFullScreen(act.runtime(), true);
  if (SameName(state, "normal", false)) SetFullScreen(act.runtime(), false);
  return Value();
}

}  // namespace

NativeFn StageNative(int index) {
  // Getters are odd numbers, setters the even ones after them; the width
  // and height cannot be set.
  constexpr NativeFn kByIndex[] = {
      nullptr,
      GetScaleMode,    SetScaleModeFrom,  // 1, 2
      GetAlign,        SetAlign,          // 3, 4
      Width,           nullptr,           // 5, 6
      Height,          nullptr,           // 7, 8
      GetShowMenu,     SetShowMenu,       // 9, 10
      GetDisplayState, SetDisplayState,   // 11, 12
  };
  return index > 0 && index < static_cast<int>(std::size(kByIndex)) ? kByIndex[index] : nullptr;
}

void InstallStageObject(Runtime& runtime) {
  Object* stage = MakePlayerObject(runtime);
  MakeBroadcaster(runtime, stage);
  const struct {
    const char* name;
    NativeFn get;
    NativeFn set;
  } properties[] = {
      {"scaleMode", GetScaleMode, SetScaleModeFrom},
      {"align", GetAlign, SetAlign},
      {"width", Width, nullptr},
      {"height", Height, nullptr},
      {"showMenu", GetShowMenu, SetShowMenu},
      {"displayState", GetDisplayState, SetDisplayState},
  };
  for (const auto& property : properties) {
    FunctionObject* setter = property.set ? runtime.makeFunction(property.set) : nullptr;
    stage->defineAccessor(property.name, runtime.makeFunction(property.get), setter, kHidden);
  }
  LockMembers(stage);
  runtime.player().stageObject = stage;
  runtime.global()->define("Stage", Value(stage), DontEnum);
}

}  // namespace avm1
