/*
 * Caches each morph's converted geometry per ratio: operator[] adds an empty entry, the first
 * lookup fills it by blending and converting, and every use is stamped with the current frame for
 * startFrame.
 */
#include "flash/render/MorphCache.h"

#include "flash/render/MorphBlend.h"
#include "flash/render/ShapeConverter.h"

namespace flash::render {

namespace {
// Enough for a few dozen morphs tweening over a few dozen frames each.
constexpr size_t kMostGeometries = 512;
}  // namespace

const ShapeGeometry& MorphCache::geometry(const swf::MorphShapeDefinition& morph, uint16_t ratio) {
  Entry& entry = entries_[{&morph, ratio}];
  if (!entry.geometry) entry.geometry = std::make_unique<ShapeGeometry>(ConvertShape(*BlendMorphShape(morph, ratio)));
  entry.usedInFrame = frame_;
  return *entry.geometry;
}

void MorphCache::startFrame() {
  const uint64_t previous = frame_++;
  if (entries_.size() <= kMostGeometries) return;
  const size_t before = entries_.size();
  // previous is the frame just collected, so entries it used stay; drops counts sweeps that
  // removed something, not entries removed.
  std::erase_if(entries_, [previous](const auto& item) { return item.second.usedInFrame < previous; });
  if (entries_.size() != before) ++drops_;
}

void MorphCache::clear() {
  entries_.clear();
  ++drops_;
}

}  // namespace flash::render
