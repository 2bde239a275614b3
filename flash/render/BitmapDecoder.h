#pragma once
// Bitmap characters turned into pictures for drawing, and kept: each bitmap is
// decoded the first time a fill uses it and never again while its film lives.
#include <QImage>
#include <memory>
#include <unordered_map>

#include "flash/swf/BitmapDefinitions.h"

namespace flash::render {

// The bitmap's picture as premultiplied ARGB, or a null image when it cannot
// be decoded (broken data, a size past the limits). JPEG, PNG and GIF go
// through Qt's image readers; lossless pixels are decoded by the film reader's
// code. A JPEG's separate alpha plane is applied when it is whole.
QImage DecodeBitmap(const swf::BitmapDefinition& bitmap);

class BitmapCache {
 public:
  // The decoded picture (null when decoding failed; that is not tried again).
  const QImage& image(const swf::BitmapDefinition& bitmap);
  size_t size() const { return pictures_.size(); }
  void clear() { pictures_.clear(); }

 private:
  std::unordered_map<const swf::BitmapDefinition*, QImage> pictures_;
};

}  // namespace flash::render
