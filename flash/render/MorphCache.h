#pragma once
// Converted morph shapes, kept per morph and ratio. A morph tween shows a new
// ratio every frame and often plays again, so recent ratios are kept; the
// number kept is bounded, and geometries go only between frames, never while
// a frame's draw list may still point at them.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "flash/render/ShapeGeometry.h"
#include "flash/swf/MorphDefinitions.h"

namespace flash::render {

class MorphCache {
 public:
  const ShapeGeometry& geometry(const swf::MorphShapeDefinition& morph, uint16_t ratio);

  // Called before a frame is collected. When more geometries are kept than
  // the bound, those the previous frame did not use are dropped (the ones it
  // used stay, so its draw list can still be compared with the new one).
  void startFrame();
  // Grows each time geometries are dropped: whatever was keyed by their
  // addresses (brushes for their fill styles) is stale then.
  uint64_t drops() const { return drops_; }
  size_t size() const { return entries_.size(); }
  void clear();

 private:
  struct Entry {
    std::unique_ptr<ShapeGeometry> geometry;
    uint64_t usedInFrame = 0;
  };
  std::map<std::pair<const swf::MorphShapeDefinition*, uint16_t>, Entry> entries_;
  uint64_t frame_ = 1;
  uint64_t drops_ = 0;
};

}  // namespace flash::render
