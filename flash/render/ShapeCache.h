#pragma once
// Converted shapes, kept per character definition: a shape is turned into paths
// the first time it is drawn and never again while its film lives.
#include <memory>
#include <unordered_map>

#include "flash/render/DrawingCache.h"
#include "flash/render/GlyphOutlines.h"
#include "flash/render/MorphCache.h"
#include "flash/render/ScalingGrid.h"
#include "flash/render/ShapeGeometry.h"
#include "flash/render/VideoCache.h"
#include "flash/swf/Definitions.h"

namespace flash::render {

class ShapeCache {
 public:
  const ShapeGeometry& geometry(const swf::ShapeDefinition& shape);
  // A static or edit text as the outlines of its glyphs; its fonts are found
  // in `fonts`. Null for any other kind of character.
  const ShapeGeometry* text(const swf::Character& text, const swf::Dictionary& fonts);
  size_t size() const { return shapes_.size(); }
  // Morph shapes, converted per ratio.
  MorphCache& morphs() { return morphs_; }
  const MorphCache& morphs() const { return morphs_; }
  // A text field as it is now.
  const ShapeGeometry& liveText(const std::shared_ptr<const swf::EditTextDefinition>& field,
                                const swf::Dictionary& fonts) {
    return drawings_.text(field, fonts, glyphs_);
  }
  // What scripts drew into clips.
  DrawingCache& drawings() { return drawings_; }
  const DrawingCache& drawings() const { return drawings_; }
  // Shapes bent by the scaling grids of their clips.
  ScalingGridCache& scalingGrids() { return grids_; }
  const ScalingGridCache& scalingGrids() const { return grids_; }
  // Placed videos and their decoders.
  VideoCache& videos() { return videos_; }
  void clear() {
    videos_.clear();
    grids_.clear();
    shapes_.clear();
    morphs_.clear();
    drawings_.clear();
    texts_.clear();
    glyphs_.clear();
  }

 private:
  std::unordered_map<const swf::ShapeDefinition*, std::unique_ptr<ShapeGeometry>> shapes_;
  MorphCache morphs_;
  ScalingGridCache grids_;
  DrawingCache drawings_;
  std::unordered_map<const swf::Character*, std::unique_ptr<ShapeGeometry>> texts_;
  GlyphOutlines glyphs_;
  VideoCache videos_;
};

}  // namespace flash::render
