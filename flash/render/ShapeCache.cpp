#include "flash/render/ShapeCache.h"

#include "flash/render/ShapeConverter.h"

namespace flash::render {

const ShapeGeometry& ShapeCache::geometry(const swf::ShapeDefinition& shape) {
  auto found = shapes_.find(&shape);
  if (found == shapes_.end()) {
    found = shapes_.emplace(&shape, std::make_unique<ShapeGeometry>(ConvertShape(shape))).first;
  }
  return *found->second;
}

}  // namespace flash::render
