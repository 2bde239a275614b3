#pragma once
// Reads DefineMorphShape and DefineMorphShape2 tag bodies.
#include <memory>

#include "flash/swf/BitReader.h"
#include "flash/swf/MorphDefinitions.h"

namespace swf {

// `version` is 1 or 2; `in`'s error flag tells whether the body read cleanly.
std::shared_ptr<MorphShapeDefinition> ReadMorphShapeDefinition(BitReader& in, int version);

}  // namespace swf
