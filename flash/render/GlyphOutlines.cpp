#include "flash/render/GlyphOutlines.h"

#include "flash/render/ShapeConverter.h"

namespace flash::render {

const QPainterPath& GlyphOutlines::outline(const swf::FontDefinition& font, size_t index) {
  if (index >= font.glyphs.size()) return empty_;
  const auto key = std::make_pair(&font, index);
  auto found = outlines_.find(key);
  if (found != outlines_.end()) return found->second;

  // A glyph is a shape whose only style is fill 1. Fonts made from outline
  // fonts overlap their contours, which the non-zero rule fills whole.
  swf::ShapeDefinition shape(font.id);
  shape.fillStyles.push_back(swf::FillStyle{});
  shape.records = font.glyphs[index].records;
  shape.usesFillWindingRule = true;
  QPainterPath path = ConvertShape(shape).outline();
  path.setFillRule(Qt::WindingFill);
  return outlines_.emplace(key, std::move(path)).first->second;
}

}  // namespace flash::render
