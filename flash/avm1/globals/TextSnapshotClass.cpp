// TextSnapshot: the static text of a clip, to read and select. The stage
// gives scripts no static text yet, so a snapshot holds none: it counts no
// characters, finds nothing and selects nothing.
//
// Unlike most built-ins, the methods are enumerable; films before version 6
// do not see them.
#include <limits>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

Value Nothing(Activation&, Object*, std::span<const Value>) { return Value(); }

Value NoCharacters(Activation&, Object*, std::span<const Value>) { return Value(0); }

Value NoText(Activation&, Object*, std::span<const Value>) { return Value(""); }

Value NotFound(Activation&, Object*, std::span<const Value>) { return Value(-1); }

Value NotSelected(Activation&, Object*, std::span<const Value>) { return Value(false); }

Value NoCharacterNear(Activation&, Object*, std::span<const Value>) {
  return Value(std::numeric_limits<double>::quiet_NaN());
}

Value NoRuns(Activation& act, Object*, std::span<const Value>) {
  return Value(static_cast<Object*>(act.runtime().makeArray()));
}

}  // namespace

void InstallTextSnapshotClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  // Made in this order, so that for..in meets getTextRunInfo first.
  const NativeMethod methods[] = {
      {"getCount", NoCharacters, OnlyFrom6},
      {"setSelected", Nothing, OnlyFrom6},
      {"getSelected", NotSelected, OnlyFrom6},
      {"getText", NoText, OnlyFrom6},
      {"getSelectedText", NoText, OnlyFrom6},
      {"hitTestTextNearPos", NoCharacterNear, OnlyFrom6},
      {"findText", NotFound, OnlyFrom6},
      {"setSelectColor", Nothing, OnlyFrom6},
      {"getTextRunInfo", NoRuns, OnlyFrom6},
  };
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(Nothing, nullptr, prototype);
  runtime.global()->define("TextSnapshot", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
