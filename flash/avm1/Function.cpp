/*
 * Marks a function's defining scope and target clip, along with its members.
 */
#include "flash/avm1/Function.h"

namespace avm1 {

void FunctionObject::trace(Tracer& tracer) const {
  Object::trace(tracer);
  tracer.mark(scope_);
  tracer.mark(target_);
}

}  // namespace avm1
