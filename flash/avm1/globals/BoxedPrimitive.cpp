/*
 * Allocates the box on the runtime heap with the runtime's case sensitivity. When `made` has its
 * own __constructor__, the box gets the same value and flags; an inherited one is not copied.
 */
#include "flash/avm1/globals/BoxedPrimitive.h"

#include "flash/avm1/Activation.h"

namespace avm1 {

BoxObject* MakeBox(Activation& act, Object* made, Object* fallbackProto, Value primitive) {
  Runtime& runtime = act.runtime();
  auto* box =
      runtime.heap().make<BoxObject>(made ? made->proto() : fallbackProto, runtime.caseSensitive(), std::move(primitive));
  if (const Property* constructor = made ? made->own("__constructor__") : nullptr) {
    box->define("__constructor__", constructor->value, constructor->flags);
  }
  return box;
}

}  // namespace avm1
