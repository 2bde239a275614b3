// Key: the state of the keyboard (from the runtime's key table, which the
// host's input fills), the codes of the special keys, and listeners that
// hear onKeyDown and onKeyUp.
#include "flash/avm1/Activation.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

KeyTable& Keys(Activation& act) { return act.runtime().player().keys; }

Value IsDown(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value(false);
  return Value(Keys(act).isDown(act.toInt32(args[0])));
}

Value IsToggled(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value(false);
  return Value(Keys(act).isToggled(act.toInt32(args[0])));
}

Value GetCode(Activation& act, Object*, std::span<const Value>) { return Value(Keys(act).lastCode()); }

Value GetAscii(Activation& act, Object*, std::span<const Value>) { return Value(Keys(act).lastAscii()); }

// No screen reader is ever told about the film.
Value IsAccessible(Activation&, Object*, std::span<const Value>) { return Value(false); }

}  // namespace

void InstallKeyObject(Runtime& runtime) {
  Object* key = MakePlayerObject(runtime);
  MakeBroadcaster(runtime, key);
  const NativeMethod methods[] = {
      {"getAscii", GetAscii}, {"getCode", GetCode},           {"isDown", IsDown},
      {"isToggled", IsToggled}, {"isAccessible", IsAccessible},
  };
  runtime.defineMethods(key, methods);
  const struct {
    const char* name;
    int code;
  } codes[] = {
      {"ALT", 18},    {"BACKSPACE", 8}, {"CAPSLOCK", 20}, {"CONTROL", 17}, {"DELETEKEY", 46},
      {"DOWN", 40},   {"END", 35},      {"ENTER", 13},    {"ESCAPE", 27},  {"HOME", 36},
      {"INSERT", 45}, {"LEFT", 37},     {"PGDN", 34},     {"PGUP", 33},    {"RIGHT", 39},
      {"SHIFT", 16},  {"SPACE", 32},    {"TAB", 9},       {"UP", 38},
  };
  for (const auto& code : codes) key->define(code.name, Value(code.code));
  LockMembers(key);
  runtime.player().keyObject = key;
  runtime.global()->define("Key", Value(key), DontEnum);
}

}  // namespace avm1
