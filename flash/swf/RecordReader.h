#pragma once
// Readers of the film's records. Each reads from a BitReader and leaves its
// error flag set when the data ran out; counts in the data are never used to
// allocate more than the remaining bytes could hold.
#include <cstdint>
#include <vector>

#include "flash/swf/BitReader.h"
#include "flash/swf/Records.h"

namespace swf {

Rect ReadRect(BitReader& in);
Matrix ReadMatrix(BitReader& in);
ColorTransform ReadColorTransform(BitReader& in);           // CXFORM (alpha untouched)
ColorTransform ReadColorTransformWithAlpha(BitReader& in);  // CXFORMWITHALPHA
Rgba ReadRgb(BitReader& in);
Rgba ReadRgba(BitReader& in);

// `shapeVersion` is 1..4 (DefineShape..DefineShape4): it decides colour
// forms, extended counts and the line-style form.
Gradient ReadGradient(BitReader& in, int shapeVersion, bool focal);
FillStyle ReadFillStyle(BitReader& in, int shapeVersion);
std::vector<FillStyle> ReadFillStyleArray(BitReader& in, int shapeVersion);
LineStyle ReadLineStyle(BitReader& in, int shapeVersion);
std::vector<LineStyle> ReadLineStyleArray(BitReader& in, int shapeVersion);

}  // namespace swf
