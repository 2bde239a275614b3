#pragma once
// Builds DefineMorphShape and DefineMorphShape2 bodies for test films.
//
//   MorphBuilder morph(1);
//   const auto fill = morph.addFill(SolidFill({255, 0, 0, 255}), SolidFill({0, 0, 255, 255}));
//   morph.start().fill1(fill).rectangle(0, 0, 1000, 1000);
//   morph.end().rectangle(500, 500, 2000, 1000);  // same edges, no styles
//   DefineMorphShape(film, 1, morph);
#include <cstdint>
#include <vector>

#include "flash/swf/MorphDefinitions.h"
#include "flash/swf/writer/SwfWriter.h"

namespace swf::writer {

class MorphBuilder {
 public:
  explicit MorphBuilder(int version = 1) : version_(version), start_(version >= 2 ? 4 : 3), end_(version >= 2 ? 4 : 3) {}

  int version() const { return version_; }
  // Style pairs; the index is 1-based as the start form's records use it.
  uint32_t addFill(const swf::FillStyle& start, const swf::FillStyle& end);
  uint32_t addLine(const swf::LineStyle& start, const swf::LineStyle& end);

  // The two forms' outlines. The start form's records choose the styles;
  // the end form has the same edges, one for one, and only moves besides.
  ShapeBuilder& start() { return start_; }
  ShapeBuilder& end() { return end_; }

  std::vector<uint8_t> body(uint16_t characterId) const;

 private:
  int version_;
  std::vector<swf::MorphFillStyle> fills_;
  std::vector<swf::MorphLineStyle> lines_;
  ShapeBuilder start_;
  ShapeBuilder end_;
};

// DefineMorphShape (version 1) or DefineMorphShape2 (version 2).
TagWriter& DefineMorphShape(TagWriter& tags, uint16_t characterId, const MorphBuilder& morph);

}  // namespace swf::writer
