#include "flash/render/ShapePictures.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "flash/render/StrokeOutline.h"

namespace flash::render {

namespace {

// Anti-aliased edges and one-pixel hairlines reach this far past a shape.
constexpr double kEdgeMargin = 2.0;
// Positions past this many pixels are drawn directly (whole pixels must fit an int).
constexpr double kFarthest = 1 << 24;
// Families are small, but shapes that change scale every frame make a new
// one each frame; past this many the oldest go even while recent.
constexpr size_t kMostFamilies = 8192;
constexpr uint64_t kMarkFrames = 4;

// Whether the shape's pixels follow from its geometry, linear transform and
// colour alone: not so for bitmap fills (their pictures are not the shape's)
// and for lines drawn as device outlines (snapped to pixels, or not scaled
// with the shape).
bool Suits(const ShapeGeometry& geometry) {
  bool drawsSomething = false;
  for (const StyleGroup& group : geometry.groups) {
    for (const FillLayer& fill : group.fills) {
      if (fill.style.isBitmap()) return false;
      drawsSomething = true;
    }
    for (const StrokeLayer& stroke : group.strokes) {
      if (NeedsStrokeOutline(stroke.style)) return false;
      drawsSomething = true;
    }
  }
  return drawsSomething;
}

// What the shape covers in device pixels under `linear`, anchored at the
// origin: its fills, its lines as wide as their pens reach, and its declared
// bounds, with room for anti-aliasing.
QRectF DeviceCover(const ShapeGeometry& geometry, const QTransform& linear) {
  QRectF cover = geometry.bounds;
  for (const StyleGroup& group : geometry.groups) {
    for (const FillLayer& fill : group.fills) cover |= fill.bounds;
    for (const StrokeLayer& stroke : group.strokes) {
      // Miter joins reach out to their limit times the half width.
      const double limit = stroke.style.join == swf::JoinStyle::Miter ? std::max(1.0, stroke.style.miterLimit) : 1.0;
      const double reach = stroke.style.width * limit;
      cover |= stroke.path.boundingRect().adjusted(-reach, -reach, reach, reach);
    }
  }
  return linear.mapRect(cover).adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin);
}

// The whole pixel at or left of `position` and the quarter step past it.
bool Anchor(double position, int steps, int& whole, int& step) {
  if (!std::isfinite(position) || std::abs(position) > kFarthest) return false;
  double floor = std::floor(position);
  long fraction = std::lround((position - floor) * steps);
  if (fraction == steps) {
    floor += 1;
    fraction = 0;
  }
  whole = int(floor);
  step = int(fraction);
  return true;
}

}  // namespace

size_t ShapePictures::KeyHash::operator()(const Key& key) const {
  size_t hash = std::hash<uint64_t>()(key.geometry);
  const auto mix = [&hash](size_t value) { hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2); };
  for (double value : key.linear) mix(std::hash<double>()(value));
  for (int i = 0; i < 4; ++i) {
    mix(std::hash<float>()(key.color.mult[i]));
    mix(std::hash<float>()(key.color.add[i]));
  }
  mix(key.antialias);
  return hash;
}

void ShapePictures::startFrame() {
  ++frame_;
  // Forget families unused for a while; then, if pictures still take too
  // much room, the least recently used until a quarter is free again, so that
  // a film whose shapes outgrow the budget does not drop some every frame.
  // A family without pictures only marks a shape as seen; it is worth
  // keeping for a few frames (a text shown every other frame still gets its
  // picture), not more (texts that change every frame, shapes that scale every
  // frame leave such marks by the hundred).
  for (auto it = families_.begin(); it != families_.end();) {
    auto next = std::next(it);
    const Family& family = it->second;
    const bool unused = family.lastFrame + kForgetAfterFrames < frame_;
    const bool mark = family.lastFrame + kMarkFrames < frame_ && family.bytes == 0;
    if (unused || mark) dropFamily(it);
    it = next;
  }
  if (bytes_ <= kMostBytes * 3 / 4 && families_.size() <= kMostFamilies) return;
  using Iterator = std::unordered_map<Key, Family, KeyHash>::iterator;
  std::vector<Iterator> byAge;
  byAge.reserve(families_.size());
  for (auto it = families_.begin(); it != families_.end(); ++it) byAge.push_back(it);
  std::sort(byAge.begin(), byAge.end(),
            [](Iterator a, Iterator b) { return a->second.lastFrame < b->second.lastFrame; });
  for (Iterator it : byAge) {
    if (bytes_ <= kMostBytes / 2 && families_.size() <= kMostFamilies * 3 / 4) break;
    dropFamily(it);
  }
}

void ShapePictures::dropFamily(std::unordered_map<Key, Family, KeyHash>::iterator at) {
  bytes_ -= at->second.bytes;
  families_.erase(at);
}

ShapePictures::Placed ShapePictures::find(const ShapeGeometry& geometry, const QTransform& toSurface,
                                          const ColorXform& color, bool antialias, const Paint& paint) {
  if (toSurface.type() > QTransform::TxShear) return {};  // perspective: never from a film
  // A key that is not equal to itself would make a new family at every call.
  for (double value : {toSurface.m11(), toSurface.m12(), toSurface.m21(), toSurface.m22()}) {
    if (!std::isfinite(value)) return {};
  }
  const Key key{geometry.identity(), {toSurface.m11(), toSurface.m12(), toSurface.m21(), toSurface.m22()}, color,
                antialias};
  auto [at, added] = families_.try_emplace(key);
  Family& family = at->second;
  if (added) {
    family.firstFrame = frame_;
    family.bounds = DeviceCover(geometry, QTransform(toSurface.m11(), toSurface.m12(), toSurface.m21(),
                                                     toSurface.m22(), 0, 0));
    family.suitable = Suits(geometry) && family.bounds.width() <= kLargestSide &&
                      family.bounds.height() <= kLargestSide;
  }
  family.lastFrame = frame_;
  if (!family.suitable || family.firstFrame == frame_) return {};

  int wholeX = 0, wholeY = 0, stepX = 0, stepY = 0;
  if (!Anchor(toSurface.dx(), kSteps, wholeX, stepX) || !Anchor(toSurface.dy(), kSteps, wholeY, stepY)) return {};
  Picture& picture = family.pictures[size_t(stepY * kSteps + stepX)];
  if (picture.image.isNull()) {
    const size_t estimate = size_t((family.bounds.width() + 2) * (family.bounds.height() + 2)) * 4;
    if (bytes_ + estimate > kMostBytes) return {};
    picture = make(family, key, stepX, stepY, paint);
    if (picture.image.isNull()) return {};
    family.bytes += size_t(picture.image.sizeInBytes());
    bytes_ += size_t(picture.image.sizeInBytes());
  }
  return {&picture.image, QPoint(wholeX, wholeY) + picture.offset};
}

ShapePictures::Picture ShapePictures::make(const Family& family, const Key& key, int stepX, int stepY,
                                           const Paint& paint) const {
  const double shiftX = double(stepX) / kSteps, shiftY = double(stepY) / kSteps;
  const QRectF cover = family.bounds.translated(shiftX, shiftY);
  const int left = int(std::floor(cover.left())), top = int(std::floor(cover.top()));
  const int right = int(std::ceil(cover.right())), bottom = int(std::ceil(cover.bottom()));
  Picture picture;
  picture.image = QImage(std::max(1, right - left), std::max(1, bottom - top), QImage::Format_ARGB32_Premultiplied);
  if (picture.image.isNull()) return picture;
  picture.image.fill(Qt::transparent);
  picture.offset = QPoint(left, top);
  QPainter painter(&picture.image);
  painter.setRenderHint(QPainter::Antialiasing, key.antialias);
  painter.setTransform(
      QTransform(key.linear[0], key.linear[1], key.linear[2], key.linear[3], shiftX - left, shiftY - top));
  paint(painter);
  return picture;
}

void ShapePictures::clear() {
  families_.clear();
  bytes_ = 0;
}

size_t ShapePictures::pictureCount() const {
  size_t count = 0;
  for (const auto& [key, family] : families_) {
    count += size_t(std::count_if(family.pictures.begin(), family.pictures.end(),
                                  [](const Picture& picture) { return !picture.image.isNull(); }));
  }
  return count;
}

}  // namespace flash::render
