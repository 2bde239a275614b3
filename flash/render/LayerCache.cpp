/*
 * Keeps pictures of cacheAsBitmap layers, keyed by each layer's key. keep stores the picture with
 * copies of the begin entry and the items inside the layer. find gives the picture back only when
 * antialiasing matches and the layer's transform differs from the kept one by a whole-pixel
 * translation. The inner item count must also match, and every item must equal its kept copy moved
 * by that same step. keepOnly drops entries whose layer is no longer a cacheAsBitmap layer in the
 * current list.
 */
#include "flash/render/LayerCache.h"

#include <cmath>
#include <unordered_set>

namespace flash::render {

namespace {

// Whether `now` is `then` moved by `shift`, and drawn the same otherwise.
bool MovedBy(const DrawItem& now, const DrawItem& then, const QPointF& shift) {
  // Geometry is compared by pointer, so a shape converted anew never matches.
  if (now.kind != then.kind || now.geometry != then.geometry || !(now.color == then.color)) return false;
  if (now.transform != then.transform * QTransform::fromTranslate(shift.x(), shift.y())) return false;
  if (bool(now.clip) != bool(then.clip)) return false;
  if (now.clip && *now.clip != then.clip->translated(shift)) return false;
  if (bool(now.layer) != bool(then.layer)) return false;
  if (now.layer) {
    LayerStyle moved = *then.layer;
    // Only the content bounds move with the shift; every other layer style field must match
    // exactly.
    moved.contentBounds.translate(shift);
    if (!(*now.layer == moved)) return false;
  }
  return true;
}

// The whole-pixel step from `then` to `now`, when the two differ by nothing else.
bool WholeStep(const QTransform& now, const QTransform& then, QPointF& step) {
  if (now.m11() != then.m11() || now.m12() != then.m12() || now.m21() != then.m21() || now.m22() != then.m22() ||
      now.m13() != then.m13() || now.m23() != then.m23() || now.m33() != then.m33()) {
    return false;
  }
  step = QPointF(now.dx() - then.dx(), now.dy() - then.dy());
  return step.x() == std::round(step.x()) && step.y() == std::round(step.y());
}

}  // namespace

QImage LayerCache::find(const DrawList& items, size_t begin, bool antialias) const {
  const DrawItem& layer = items[begin];
  const auto found = kept_.find(layer.key);
  if (found == kept_.end() || found->second.antialias != antialias) return {};
  const Kept& kept = found->second;
  QPointF step;
  if (!WholeStep(layer.transform, kept.layer.transform, step)) return {};
  const size_t end = std::min(layer.layerEnd, items.size());
  // The counts are compared before any item, so the loop below reads only items inside this layer.
  if (end - begin - 1 != kept.inside.size()) return {};
  if (!MovedBy(layer, kept.layer, step)) return {};
  for (size_t i = 0; i < kept.inside.size(); ++i) {
    if (!MovedBy(items[begin + 1 + i], kept.inside[i], step)) return {};
  }
  return kept.picture;
}

void LayerCache::keep(const DrawList& items, size_t begin, bool antialias, const QImage& picture) {
  const DrawItem& layer = items[begin];
  const size_t end = std::min(layer.layerEnd, items.size());
  // Creates the entry or overwrites an earlier picture for the same key.
  Kept& kept = kept_[layer.key];
  kept.picture = picture;
  kept.layer = layer;
  kept.inside.assign(items.begin() + ptrdiff_t(begin) + 1, items.begin() + ptrdiff_t(end));
  kept.antialias = antialias;
}

void LayerCache::keepOnly(const DrawList& items) {
  // With nothing kept, the scan of the items is skipped.
  if (kept_.empty()) return;
  std::unordered_set<uint64_t> present;
  for (const DrawItem& item : items) {
    if (item.kind == DrawKind::BeginLayer && item.layer && item.layer->cacheAsBitmap) present.insert(item.key);
  }
  std::erase_if(kept_, [&present](const auto& entry) { return !present.count(entry.first); });
}

}  // namespace flash::render
