#pragma once
// The object behind flash.geom.ColorTransform: eight numbers kept natively,
// read and written through accessors on the prototype.
#include <array>

#include "flash/avm1/Object.h"
#include "flash/avm1/Stage.h"

namespace avm1 {

class Activation;

class ColorTransformObject final : public Object {
 public:
  ColorTransformObject(Object* proto, bool caseSensitive, const StageColorTransform& value)
      : Object(proto, caseSensitive), value(value) {}
  StageColorTransform value;
};

// A new ColorTransform holding `value`, made as `new` would make it.
Value NewColorTransform(Activation& act, const StageColorTransform& value);

}  // namespace avm1
