#pragma once
// Pictures of clips that cache themselves as bitmaps (cacheAsBitmap), kept
// from frame to frame. A kept picture is shown again while what is drawn
// inside the clip stays the same, moved at most by whole device pixels;
// anything else draws the clip anew.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "flash/render/DrawList.h"

namespace flash::render {

class LayerCache {
 public:
  // The kept picture for the layer that opens at `items[begin]`, when it is
  // still right; a null picture otherwise.
  QImage find(const DrawList& items, size_t begin, bool antialias) const;
  // Keeps `picture` as the layer's picture, drawn from these items.
  void keep(const DrawList& items, size_t begin, bool antialias, const QImage& picture);
  // Forgets the pictures of layers that are not in `items`.
  void keepOnly(const DrawList& items);
  void clear() { kept_.clear(); }

 private:
  struct Kept {
    QImage picture;
    DrawItem layer;               // the begin entry
    std::vector<DrawItem> inside;  // everything up to the end entry
    bool antialias = true;
  };
  std::unordered_map<uint64_t, Kept> kept_;
};

}  // namespace flash::render
