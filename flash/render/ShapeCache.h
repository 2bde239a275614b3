#pragma once
// Converted shapes, kept per character definition: a shape is turned into paths
// the first time it is drawn and never again while its film lives.
#include <memory>
#include <unordered_map>

#include "flash/render/ShapeGeometry.h"
#include "flash/swf/Definitions.h"

namespace flash::render {

class ShapeCache {
 public:
  const ShapeGeometry& geometry(const swf::ShapeDefinition& shape);
  size_t size() const { return shapes_.size(); }
  void clear() { shapes_.clear(); }

 private:
  std::unordered_map<const swf::ShapeDefinition*, std::unique_ptr<ShapeGeometry>> shapes_;
};

}  // namespace flash::render
