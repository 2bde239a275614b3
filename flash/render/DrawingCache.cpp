#include "flash/render/DrawingCache.h"

#include "flash/render/ShapeConverter.h"
#include "flash/render/TextGeometry.h"

namespace flash::render {

namespace {
// Drawings no longer shown are kept up to this many, so that a film that
// redraws every frame does not throw its brushes away every frame.
constexpr size_t kMostKept = 64;
// Texts no longer shown are kept up to this many, or while their paths hold
// fewer elements than this together (a few tens of megabytes).
constexpr size_t kMostTextsKept = 1024;
constexpr size_t kMostTextElements = size_t(1) << 20;

size_t ElementCount(const ShapeGeometry& geometry) {
  size_t count = 0;
  for (const StyleGroup& group : geometry.groups) {
    for (const FillLayer& fill : group.fills) count += size_t(fill.path.elementCount());
    for (const StrokeLayer& stroke : group.strokes) count += size_t(stroke.path.elementCount());
  }
  return count;
}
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
  std::string key(reinterpret_cast<const char*>(&fonts), sizeof(&fonts));
  key += EditTextLook(*field);
  TextEntry& entry = texts_[std::move(key)];
  if (!entry.geometry) {
    entry.geometry = std::make_unique<ShapeGeometry>(EditTextGeometry(*field, fonts, glyphs));
    entry.elements = ElementCount(*entry.geometry);
    textElements_ += entry.elements;
  }
  entry.usedInFrame = frame_;
  return *entry.geometry;
}

void DrawingCache::startFrame() {
  const uint64_t previous = frame_++;
  const size_t before = size();
  if (entries_.size() > kMostKept) {
    std::erase_if(entries_, [previous](const auto& item) { return item.second.usedInFrame < previous; });
  }
  if (texts_.size() > kMostTextsKept || textElements_ > kMostTextElements) {
    std::erase_if(texts_, [this, previous](const auto& item) {
      if (item.second.usedInFrame >= previous) return false;
      textElements_ -= item.second.elements;
      return true;
    });
  }
  if (size() != before) ++drops_;
}

void DrawingCache::clear() {
  entries_.clear();
  texts_.clear();
  textElements_ = 0;
  ++drops_;
}

}  // namespace flash::render
