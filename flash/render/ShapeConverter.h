#pragma once
// Turns a shape's edge records into closed fill paths and stroke paths.
//
// A shape stores each edge once, with the fill style on its left (fill 0) and on
// its right (fill 1). To fill a style we need whole contours: each edge joins
// the edge list of its fill-1 style as it is, and that of its fill-0 style
// reversed, so every contour of a style runs the same way; the loose edges of
// each style are then chained end to start into closed contours.
#include "flash/render/ShapeGeometry.h"
#include "flash/swf/Definitions.h"

namespace flash::render {

ShapeGeometry ConvertShape(const swf::ShapeDefinition& shape);

}  // namespace flash::render
