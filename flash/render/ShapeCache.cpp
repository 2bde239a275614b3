/*
 * Converts shapes and texts lazily, the first time each is asked for, keyed by the definition's
 * address. The results are kept in owned heap objects, so references handed out stay valid until
 * clear().
 */
#include "flash/render/ShapeCache.h"

#include "flash/render/ShapeConverter.h"
#include "flash/render/TextGeometry.h"

namespace flash::render {

const ShapeGeometry& ShapeCache::geometry(const swf::ShapeDefinition& shape) {
  auto found = shapes_.find(&shape);
  if (found == shapes_.end()) {
    // The unique_ptr keeps the returned reference stable when the map rehashes on later
    // insertions.
    found = shapes_.emplace(&shape, std::make_unique<ShapeGeometry>(ConvertShape(shape))).first;
  }
  return *found->second;
}

const ShapeGeometry* ShapeCache::text(const swf::Character& text, const swf::Dictionary& fonts) {
  auto found = texts_.find(&text);
  if (found != texts_.end()) return found->second.get();
  ShapeGeometry geometry;
  if (text.kind == swf::CharacterKind::Text) {
    geometry = StaticTextGeometry(static_cast<const swf::TextDefinition&>(text), fonts, glyphs_);
  } else if (text.kind == swf::CharacterKind::EditText) {
    geometry = EditTextGeometry(static_cast<const swf::EditTextDefinition&>(text), fonts, glyphs_);
  } else {
    // Other kinds leave no entry behind, so every such call repeats the lookup and returns null
    // again.
    return nullptr;
  }
  return texts_.emplace(&text, std::make_unique<ShapeGeometry>(std::move(geometry))).first->second.get();
}

}  // namespace flash::render
