#pragma once
// Converted drawings, the shapes scripts draw into clips. A drawing is a new
// shape definition after every change, so entries are keyed by the
// definition and hold it, which keeps its address from being reused while
// the entry lives. As with morphs, geometries go only between frames and
// only those the previous frame did not use.
//
// Text fields are kept by what they show rather than by definition: a field
// bound to a variable gets a new definition whenever the variable is set,
// mostly to a text it showed before, and many fields show the same text. A
// text laid out once is not laid out again while it is kept.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "flash/render/ShapeGeometry.h"
#include "flash/swf/Definitions.h"

namespace flash::render {

class GlyphOutlines;

class DrawingCache {
 public:
  const ShapeGeometry& geometry(const std::shared_ptr<const swf::ShapeDefinition>& drawing);
  // A text field as it is now (also a new definition after every change).
  const ShapeGeometry& text(const std::shared_ptr<const swf::EditTextDefinition>& field, const swf::Dictionary& fonts,
                            GlyphOutlines& glyphs);

  // Called before a frame is collected; drops what is no longer drawn once
  // more than a few drawings are kept.
  void startFrame();
  // Grows each time geometries are dropped (brushes keyed by their fill
  // styles' addresses are stale then).
  uint64_t drops() const { return drops_; }
  size_t size() const { return entries_.size() + texts_.size(); }
  void clear();

 private:
  struct Entry {
    std::shared_ptr<const swf::Character> drawing;
    std::unique_ptr<ShapeGeometry> geometry;
    uint64_t usedInFrame = 0;
  };
  std::unordered_map<const swf::Character*, Entry> entries_;
  struct TextEntry {
    std::unique_ptr<ShapeGeometry> geometry;
    uint64_t usedInFrame = 0;
    size_t elements = 0;  // path elements, for the memory they take
  };
  // By the fonts' dictionary and the field's look (EditTextLook).
  std::unordered_map<std::string, TextEntry> texts_;
  size_t textElements_ = 0;
  uint64_t frame_ = 1;
  uint64_t drops_ = 0;
};

}  // namespace flash::render
