#pragma once
// DefineMorphShape and DefineMorphShape2: a shape that changes from a start
// form to an end form. Each style comes as a pair, the same kind of style at
// both ends; the start records carry the styles and the end records only the
// edges (and moves), one for one with the start's. Where in between it is
// drawn is the ratio its placement gives (0 start, 65535 end).
#include <cstdint>
#include <vector>

#include "flash/swf/Definitions.h"

namespace swf {

struct MorphFillStyle {
  FillStyle start;
  FillStyle end;  // same type and bitmap as `start`; colours, gradients and matrices may differ
  bool operator==(const MorphFillStyle&) const = default;
};

struct MorphLineStyle {
  LineStyle start;
  LineStyle end;  // width, colour (or fill) may differ; caps and joins are the start's
  bool operator==(const MorphLineStyle&) const = default;
};

struct MorphShapeDefinition : Character {
  explicit MorphShapeDefinition(uint16_t characterId) : Character(CharacterKind::MorphShape, characterId) {}

  int version = 1;  // 1: DefineMorphShape, 2: DefineMorphShape2
  Rect startBounds;
  Rect endBounds;
  bool usesNonScalingStrokes = false;  // version 2
  bool usesScalingStrokes = false;     // version 2
  std::vector<MorphFillStyle> fillStyles;
  std::vector<MorphLineStyle> lineStyles;
  std::vector<ShapeRecord> startRecords;
  std::vector<ShapeRecord> endRecords;
};

}  // namespace swf
