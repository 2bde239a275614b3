#pragma once
// Reads DefineShape 1-4 tag bodies into shape definitions.
#include <memory>
#include <vector>

#include "flash/swf/BitReader.h"
#include "flash/swf/Definitions.h"

namespace swf {

// The records after the style arrays, up to the end-of-shape record. Stops
// (and leaves `in` failed) when the data runs out first.
std::vector<ShapeRecord> ReadShapeRecords(BitReader& in, int shapeVersion, unsigned fillBits, unsigned lineBits);

// A whole DefineShape tag body; `in`'s error flag tells whether it read cleanly.
std::shared_ptr<ShapeDefinition> ReadShapeDefinition(BitReader& in, int shapeVersion);

}  // namespace swf
