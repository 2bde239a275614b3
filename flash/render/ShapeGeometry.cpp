/*
 * Hands each geometry a number from a process-wide counter. Copies draw a fresh number; moves pass
 * theirs to the target and give the source a fresh one, so no two live geometries share a number.
 */
#include "flash/render/ShapeGeometry.h"

#include <atomic>

namespace flash::render {

uint64_t ShapeGeometry::NextIdentity() {
  // Relaxed order is enough here: only the uniqueness of each fetched value matters, not its order
  // against other memory.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

ShapeGeometry::ShapeGeometry(const ShapeGeometry& other) : groups(other.groups), bounds(other.bounds) {}

ShapeGeometry::ShapeGeometry(ShapeGeometry&& other) noexcept
    : groups(std::move(other.groups)), bounds(other.bounds), identity_(other.identity_) {
  other.identity_ = NextIdentity();
}

ShapeGeometry& ShapeGeometry::operator=(const ShapeGeometry& other) {
  if (this != &other) {
    groups = other.groups;
    bounds = other.bounds;
    identity_ = NextIdentity();
  }
  return *this;
}

ShapeGeometry& ShapeGeometry::operator=(ShapeGeometry&& other) noexcept {
  if (this != &other) {
    groups = std::move(other.groups);
    bounds = other.bounds;
    identity_ = other.identity_;
    other.identity_ = NextIdentity();
  }
  return *this;
}

QPainterPath ShapeGeometry::outline() const {
  QPainterPath all;
  all.setFillRule(Qt::WindingFill);
  for (const StyleGroup& group : groups) {
    for (const FillLayer& fill : group.fills) all.addPath(fill.path);
  }
  return all;
}

}  // namespace flash::render
