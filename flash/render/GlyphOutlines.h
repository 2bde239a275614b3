#pragma once
// The outlines of font glyphs as filled paths in EM units, each converted
// once (through the shape converter) and kept while the film lives.
#include <QPainterPath>
#include <map>
#include <utility>

#include "flash/swf/FontDefinitions.h"

namespace flash::render {

class GlyphOutlines {
 public:
  // The glyph's outline; an empty path for an index past the font's glyphs.
  const QPainterPath& outline(const swf::FontDefinition& font, size_t index);
  void clear() { outlines_.clear(); }
  size_t size() const { return outlines_.size(); }

 private:
  std::map<std::pair<const swf::FontDefinition*, size_t>, QPainterPath> outlines_;
  QPainterPath empty_;
};

}  // namespace flash::render
