#include "flash/render/DrawingCache.h"

#include "flash/render/ShapeConverter.h"
#include "flash/render/TextGeometry.h"

namespace flash::render {

namespace {
// Drawings no longer shown are kept up to this many, so that a film that
// redraws every frame does not throw its brushes away every frame.
constexpr size_t kMostKept = 64;
}  // namespace

const ShapeGeometry& DrawingCache::geometry(const std::shared_ptr<const swf::ShapeDefinition>& drawing) {
  Entry& entry = entries_[drawing.get()];
  if (!entry.geometry) {
    entry.drawing = drawing;
    entry.geometry = std::make_unique<ShapeGeometry>(ConvertShape(*drawing));
  }
  entry.usedInFrame = frame_;
  return *entry.geometry;
}

const ShapeGeometry& DrawingCache::text(const std::shared_ptr<const swf::EditTextDefinition>& field,
                                        const swf::Dictionary& fonts, GlyphOutlines& glyphs) {
  Entry& entry = entries_[field.get()];
  if (!entry.geometry) {
    entry.drawing = field;
    entry.geometry = std::make_unique<ShapeGeometry>(EditTextGeometry(*field, fonts, glyphs));
  }
  entry.usedInFrame = frame_;
  return *entry.geometry;
}

void DrawingCache::startFrame() {
  const uint64_t previous = frame_++;
  if (entries_.size() <= kMostKept) return;
  const size_t before = entries_.size();
  std::erase_if(entries_, [previous](const auto& item) { return item.second.usedInFrame < previous; });
  if (entries_.size() != before) ++drops_;
}

void DrawingCache::clear() {
  entries_.clear();
  ++drops_;
}

}  // namespace flash::render
