#pragma once
// A morph shape at one point between its two forms, as an ordinary shape that
// the shape converter turns into paths.
#include <cstdint>
#include <memory>

#include "flash/swf/MorphDefinitions.h"

namespace flash::render {

// The shape at `ratio` (0: the start form, 65535: the end form). Edges pair
// up one for one: a straight edge facing a curve becomes a curve with its
// control point halfway, so the two can blend. Styles blend colour, width,
// gradient stops and matrices; the rest is the start's.
std::unique_ptr<swf::ShapeDefinition> BlendMorphShape(const swf::MorphShapeDefinition& morph, uint16_t ratio);

}  // namespace flash::render
