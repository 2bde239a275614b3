#pragma once
// The object `new String(...)`, `new Number(...)` or `new Boolean(...)`
// makes: a box for the primitive with the prototype and __constructor__ of
// the object `new` prepared (`made`; null when the class is called without
// `new`, and then `fallbackProto` is the prototype).
#include "flash/avm1/Object.h"

namespace avm1 {

class Activation;

BoxObject* MakeBox(Activation& act, Object* made, Object* fallbackProto, Value primitive);

}  // namespace avm1
