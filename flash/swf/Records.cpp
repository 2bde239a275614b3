/*
 * Gives the record types their two hand-written behaviours: applying a colour transform channel by
 * channel, and comparing style-change records whose style arrays are compared through their shared
 * pointer.
 */
#include "flash/swf/Records.h"

#include <algorithm>

namespace swf {

namespace {
uint8_t transformChannel(uint8_t value, int16_t mult, int16_t add) {
  // The product is computed in int, so negative or over-255 results reach the clamp intact; value
  // 200, mult 128, add 10 gives 110.
  const int result = value * mult / 256 + add;
  return static_cast<uint8_t>(std::clamp(result, 0, 255));
}
}  // namespace

Rgba ColorTransform::apply(Rgba color) const {
  return Rgba{transformChannel(color.r, redMult, redAdd), transformChannel(color.g, greenMult, greenAdd),
              transformChannel(color.b, blueMult, blueAdd), transformChannel(color.a, alphaMult, alphaAdd)};
}

bool StyleChangeRecord::operator==(const StyleChangeRecord& other) const {
  // Equal pointers cover both-null and shared arrays; otherwise both must exist and match.
  const bool sameStyles = newStyles == other.newStyles ||
                          (newStyles && other.newStyles && *newStyles == *other.newStyles);
  return sameStyles && moveTo == other.moveTo && fillStyle0 == other.fillStyle0 &&
         fillStyle1 == other.fillStyle1 && lineStyle == other.lineStyle;
}

}  // namespace swf
