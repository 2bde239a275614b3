#include "flash/render/DrawList.h"

#include <climits>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "flash/movie/Clip.h"
#include "flash/movie/TextField.h"
#include "flash/swf/MorphDefinitions.h"
#include "flash/swf/VideoDefinitions.h"

namespace flash::render {

namespace {

// Anti-aliased edges and one-pixel hairlines reach a little past a shape's bounds.
constexpr double kBoundsMargin = 2.0;
// Sprites cannot nest deeper than the movie allows; this guards the walk anyway.
constexpr int kDeepestNesting = 64;
// More changed rectangles than this are merged into their bounding rectangle.
constexpr int kMostChangedRects = 64;

const swf::ShapeDefinition* AsShape(const swf::Character* character) {
  if (character == nullptr || character->kind != swf::CharacterKind::Shape) return nullptr;
  return static_cast<const swf::ShapeDefinition*>(character);
}

const swf::VideoStreamDefinition* AsVideo(const swf::Character* character) {
  if (character == nullptr || character->kind != swf::CharacterKind::Video) return nullptr;
  return static_cast<const swf::VideoStreamDefinition*>(character);
}

// A video covers its declared size, one pixel to 20 twips.
QRectF VideoRect(const swf::VideoStreamDefinition& stream) {
  return QRectF(0, 0, stream.width * 20.0, stream.height * 20.0);
}

const swf::MorphShapeDefinition* AsMorph(const swf::Character* character) {
  if (character == nullptr || character->kind != swf::CharacterKind::MorphShape) return nullptr;
  return static_cast<const swf::MorphShapeDefinition*>(character);
}

QTransform ToQt(const swf::Matrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

// Bent shapes are kept by their placement's numbers, which must compare.
bool IsFinite(const swf::Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d);
}

uint64_t ChildKey(uint64_t parent, int32_t depth) {
  return (parent ^ (uint64_t(uint32_t(depth)) + 1)) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull;
}

// The key of the layer around a placement, apart from the placement's own.
uint64_t LayerKey(uint64_t key) { return (key ^ 0x4C41594552ull) * 0x100000001B3ull; }

// The key of a clip's drawing among its children's keys: below every depth.
constexpr int32_t kDrawingDepth = INT32_MIN;

std::shared_ptr<const swf::ShapeDefinition> DrawingOf(const movie::Clip& clip) {
  return clip.drawing() ? clip.drawing()->shape() : nullptr;
}

std::shared_ptr<const QPainterPath> Intersect(const std::shared_ptr<const QPainterPath>& a,
                                              const std::shared_ptr<const QPainterPath>& b) {
  if (!a) return b;
  if (!b) return a;
  return std::make_shared<const QPainterPath>(a->intersected(*b));
}

class Walker {
 public:
  Walker(ShapeCache& cache, DrawList& out, const swf::Dictionary& dictionary)
      : cache_(cache), out_(out), dictionary_(&dictionary) {}

  // `warp` bends the list's shapes (not those of nested clips) by the scaling
  // grid of the clip that holds it; `toDevice` is then that clip's transform.
  void walk(const movie::DisplayList& list, const QTransform& toDevice, const ColorXform& color, uint64_t key,
            const std::shared_ptr<const QPainterPath>& inheritedClip, int nesting, const GridWarp* warp = nullptr) {
    if (nesting > kDeepestNesting) return;
    struct Mask {
      int32_t lastDepth;
      std::shared_ptr<const QPainterPath> path;
    };
    std::vector<Mask> masks;
    std::shared_ptr<const QPainterPath> clip = inheritedClip;

    for (const auto& [depth, instance] : list.instances()) {
      // Masks end after the last depth they cover.
      const size_t before = masks.size();
      std::erase_if(masks, [depth = depth](const Mask& mask) { return mask.lastDepth < depth; });
      if (masks.size() != before) {
        clip = inheritedClip;
        for (const Mask& mask : masks) clip = Intersect(clip, mask.path);
      }

      const QTransform instanceToDevice = ToQt(instance.matrix) * toDevice;
      if (instance.clipDepth > 0) {
        QPainterPath outline;
        outline.setFillRule(Qt::WindingFill);
        addOutline(instance, instanceToDevice, outline, nesting);
        masks.push_back({instance.clipDepth, std::make_shared<const QPainterPath>(outline)});
        clip = Intersect(clip, masks.back().path);
        continue;  // a mask is not drawn itself
      }
      if (!instance.visible) continue;  // hidden by a script (_visible)

      const ColorXform instanceColor = color.after(ColorXform::from(instance.colorTransform));
      const uint64_t instanceKey = ChildKey(key, depth);
      // A layer's children are masked inside it; the outer masks cut its finished picture.
      const bool layered =
          NeedsLayer(instance.blendMode, instance.filters, instance.cacheAsBitmap, instance.opaqueBackground);
      const size_t begin = layered ? openLayer(instanceKey, instanceToDevice, clip) : 0;
      const std::shared_ptr<const QPainterPath> inner = layered ? nullptr : clip;
      if (const ShapeGeometry* geometry = geometryOf(instance)) {
        if (warp && IsFinite(instance.matrix)) {
          add(cache_.scalingGrids().geometry(*geometry, ToQt(instance.matrix), *warp), toDevice, instanceColor,
              instanceKey, inner);
        } else {
          add(*geometry, instanceToDevice, instanceColor, instanceKey, inner);
        }
      } else if (const swf::VideoStreamDefinition* stream = AsVideo(instance.character)) {
        addVideo(instance, *stream, instanceToDevice, instanceColor, instanceKey, inner);
      } else if (instance.clip) {
        walkClip(*instance.clip, instanceToDevice, instanceColor, instanceKey, inner, nesting + 1,
                 gridWarp(instance));
      }
      if (layered) closeLayer(begin, instance);
    }
  }

  // A main timeline (of the film or of a level), through a layer when
  // scripts gave it a blend mode, filters or the like.
  void walkTimeline(const movie::Clip& clip, const QTransform& toDevice, uint64_t key) {
    const movie::PlacedInstance* placement = clip.placement();
    const bool layered = placement && NeedsLayer(placement->blendMode, placement->filters, placement->cacheAsBitmap,
                                                 placement->opaqueBackground);
    const size_t begin = layered ? openLayer(key, toDevice, nullptr) : 0;
    walkClip(clip, toDevice, ColorXform{}, key, nullptr, 0);
    if (layered) closeLayer(begin, *placement);
  }

  // A clip: what scripts drew into it, then its children over that.
  void walkClip(const movie::Clip& clip, const QTransform& toDevice, const ColorXform& color, uint64_t key,
                const std::shared_ptr<const QPainterPath>& clipPath, int nesting,
                const std::optional<GridWarp>& warp = std::nullopt) {
    // A clip a film was loaded into shows that film's characters.
    const swf::Dictionary* outer = dictionary_;
    if (clip.film()) dictionary_ = &clip.film()->dictionary;
    if (const std::shared_ptr<const swf::ShapeDefinition> drawing = DrawingOf(clip)) {
      const ShapeGeometry& geometry = cache_.drawings().geometry(drawing);
      add(warp ? cache_.scalingGrids().geometry(geometry, QTransform(), *warp) : geometry, toDevice, color,
          ChildKey(key, kDrawingDepth), clipPath);
    }
    walk(clip.displayList(), toDevice, color, key, clipPath, nesting, warp ? &*warp : nullptr);
    dictionary_ = outer;
  }

 private:
  // The begin entry of a layer; its bounds are known once its children are in.
  size_t openLayer(uint64_t key, const QTransform& toDevice, const std::shared_ptr<const QPainterPath>& clip) {
    DrawItem item;
    item.kind = DrawKind::BeginLayer;
    item.key = LayerKey(key);
    item.transform = toDevice;
    item.clip = clip;
    out_.push_back(std::move(item));
    return out_.size() - 1;
  }

  void closeLayer(size_t begin, const movie::PlacedInstance& instance) {
    auto style = std::make_shared<LayerStyle>();
    style->blendMode = instance.blendMode;
    style->filters = instance.filters;
    style->cacheAsBitmap = instance.cacheAsBitmap;
    style->opaqueBackground = instance.opaqueBackground;
    style->filterScaleX = filterScaleX_;
    style->filterScaleY = filterScaleY_;
    for (size_t i = begin + 1; i < out_.size(); ++i) {
      const DrawItem& inside = out_[i];
      if (inside.kind == DrawKind::Shape) {
        QRectF drawn = inside.transform.mapRect(inside.geometry->bounds);
        if (inside.clip) drawn &= inside.clip->boundingRect();
        style->contentBounds |= drawn;
      } else if (inside.kind == DrawKind::BeginLayer) {
        style->contentBounds |= inside.deviceBounds;
      }
    }
    for (const swf::Filter& filter : instance.filters) {
      style->filterReach += FilterReach(filter, filterScaleX_, filterScaleY_);
    }
    DrawItem& item = out_[begin];
    item.deviceBounds = QRectF(style->pictureRect());
    if (item.clip) item.deviceBounds &= item.clip->boundingRect().adjusted(-1, -1, 1, 1);
    item.layer = std::move(style);
    item.layerEnd = out_.size();
    DrawItem end;
    end.kind = DrawKind::EndLayer;
    end.key = item.key;
    end.layer = item.layer;
    out_.push_back(std::move(end));
  }

  void add(const ShapeGeometry& geometry, const QTransform& toDevice, const ColorXform& color, uint64_t key,
           const std::shared_ptr<const QPainterPath>& clip) {
    DrawItem item;
    item.key = key;
    item.geometry = &geometry;
    item.dictionary = dictionary_;
    item.devicePixelsPerTwip = devicePixelsPerTwip_;
    item.transform = toDevice;
    item.color = color;
    item.deviceBounds =
        toDevice.mapRect(geometry.bounds).adjusted(-kBoundsMargin, -kBoundsMargin, kBoundsMargin, kBoundsMargin);
    item.clip = clip;
    if (clip) item.deviceBounds &= clip->boundingRect().adjusted(-1, -1, 1, 1);
    out_.push_back(std::move(item));
  }

  // A timeline video shows the frame its placement's ratio names, unless a
  // script attached a NetStream to it or cleared it.
  void addVideo(const movie::PlacedInstance& instance, const swf::VideoStreamDefinition& stream,
                const QTransform& toDevice, const ColorXform& color, uint64_t key,
                const std::shared_ptr<const QPainterPath>& clip) {
    const movie::Clip::VideoState* state = instance.clip ? instance.clip->videoState() : nullptr;
    if (state && state->clearedAt && *state->clearedAt == instance.clip->videoMoment()) return;
    const VideoCache::Shown shown = state && state->feed ? cache_.videos().show(key, *state->feed)
                                                         : cache_.videos().show(key, stream, instance.ratio);
    if (!shown.picture) return;
    DrawItem item;
    item.key = key;
    item.picture = shown.picture;
    item.pictureSerial = shown.serial;
    item.pictureRect = VideoRect(stream);
    if (item.pictureRect.isEmpty()) item.pictureRect = QRectF(QPointF(0, 0), QSizeF(shown.picture->size()) * 20.0);
    item.smoothPicture = state ? state->smoothing : stream.smoothing;
    item.transform = toDevice;
    item.color = color;
    item.deviceBounds = toDevice.mapRect(item.pictureRect).adjusted(-1, -1, 1, 1);
    item.clip = clip;
    if (clip) item.deviceBounds &= clip->boundingRect().adjusted(-1, -1, 1, 1);
    out_.push_back(std::move(item));
  }

  // The bending a sprite's or button's scaling grid gives its shapes at the
  // placement's scale; none without a grid.
  std::optional<GridWarp> gridWarp(const movie::PlacedInstance& instance) const {
    if (instance.character == nullptr) return std::nullopt;
    const swf::Rect* grid = dictionary_->scalingGrid(instance.character->id);
    if (grid == nullptr) return std::nullopt;
    const movie::Box box = instance.clip->contentBounds(movie::Affine{});
    if (box.empty) return std::nullopt;
    const QRectF content(QPointF(box.xMin, box.yMin), QPointF(box.xMax, box.yMax));
    return MakeGridWarp(*grid, content, instance.matrix);
  }

  // The filled area of an instance in device coordinates, for masking.
  void addOutline(const movie::PlacedInstance& instance, const QTransform& toDevice, QPainterPath& into,
                  int nesting) {
    if (nesting > kDeepestNesting) return;
    if (const ShapeGeometry* geometry = geometryOf(instance)) {
      into.addPath(toDevice.map(geometry->outline()));
    } else if (const swf::VideoStreamDefinition* stream = AsVideo(instance.character)) {
      QPainterPath rect;
      rect.addRect(VideoRect(*stream));
      into.addPath(toDevice.map(rect));
    } else if (instance.clip) {
      if (const std::shared_ptr<const swf::ShapeDefinition> drawing = DrawingOf(*instance.clip)) {
        into.addPath(toDevice.map(cache_.drawings().geometry(drawing).outline()));
      }
      for (const auto& [depth, child] : instance.clip->displayList().instances()) {
        addOutline(child, ToQt(child.matrix) * toDevice, into, nesting + 1);
      }
    }
  }

  // The paths of a placed shape, morph shape (at the instance's ratio) or text.
  const ShapeGeometry* geometryOf(const movie::PlacedInstance& instance) {
    if (const movie::TextField* text = instance.clip ? instance.clip->liveText() : nullptr) {
      return &cache_.liveText(text->shown(), *dictionary_);
    }
    if (const auto* shape = AsShape(instance.character)) return &cache_.geometry(*shape);
    if (const auto* morph = AsMorph(instance.character)) return &cache_.morphs().geometry(*morph, instance.ratio);
    if (instance.character) return cache_.text(*instance.character, *dictionary_);
    return nullptr;
  }

  ShapeCache& cache_;
  DrawList& out_;
  const swf::Dictionary* dictionary_;

 public:
  // Filters follow the view's scale, not the clip's own.
  double filterScaleX_ = 1, filterScaleY_ = 1;
  double devicePixelsPerTwip_ = 1.0 / 20;
};

}  // namespace

bool DrawItem::drawsLike(const DrawItem& other) const {
  const bool sameClip = clip == other.clip || (clip && other.clip && *clip == *other.clip);
  const bool sameLayer = layer == other.layer || (layer && other.layer && *layer == *other.layer);
  return kind == other.kind && geometry == other.geometry && picture == other.picture &&
         pictureSerial == other.pictureSerial && transform == other.transform && color == other.color && sameClip &&
         sameLayer;
}

DrawList CollectDrawList(const movie::Movie& movie, const QTransform& stageToDevice, ShapeCache& cache) {
  DrawList list;
  const uint64_t morphDrops = cache.morphs().drops();
  const uint64_t drawingDrops = cache.drawings().drops();
  cache.morphs().startFrame();
  cache.drawings().startFrame();
  // Bent shapes are keyed by the address of what they bend, which may now be reused.
  if (cache.morphs().drops() != morphDrops || cache.drawings().drops() != drawingDrops) {
    cache.scalingGrids().clear();
  }
  cache.scalingGrids().startFrame();
  cache.videos().startFrame();
  Walker walker(cache, list, movie.film().dictionary);
  // The stage is in twips; filters are sized in its pixels.
  constexpr double kTwipsPerPixel = 20;
  walker.filterScaleX_ = std::hypot(stageToDevice.m11(), stageToDevice.m12()) * kTwipsPerPixel;
  walker.filterScaleY_ = std::hypot(stageToDevice.m21(), stageToDevice.m22()) * kTwipsPerPixel;
  walker.devicePixelsPerTwip_ = std::sqrt(std::abs(stageToDevice.determinant()));
  walker.walkTimeline(movie.root(), stageToDevice, 0);
  // Higher levels draw over lower ones.
  for (const auto& [number, level] : movie.levels()) {
    walker.walkTimeline(*level, stageToDevice, ChildKey(0x4C45564C, number));
  }
  cache.videos().endFrame();
  return list;
}

QRegion ChangedRegion(const DrawList& before, const DrawList& after) {
  std::unordered_map<uint64_t, const DrawItem*> previous;
  previous.reserve(before.size());
  for (const DrawItem& item : before) {
    if (item.kind != DrawKind::EndLayer) previous.emplace(item.key, &item);
  }

  std::vector<QRect> rects;
  const auto add = [&rects](const QRectF& bounds) {
    if (!bounds.isEmpty()) rects.push_back(bounds.toAlignedRect());
  };
  // A change inside a layer changes its whole picture (filters spread it,
  // blend modes mix it with what is below), in both frames.
  std::unordered_set<uint64_t> changedLayers;
  std::vector<uint64_t> around;
  const auto markAround = [&] { changedLayers.insert(around.begin(), around.end()); };
  for (const DrawItem& item : after) {
    if (item.kind == DrawKind::EndLayer) {
      if (!around.empty()) around.pop_back();
      continue;
    }
    const auto found = previous.find(item.key);
    if (found == previous.end()) {
      add(item.deviceBounds);
      markAround();
    } else {
      if (!item.drawsLike(*found->second)) {
        add(item.deviceBounds);
        add(found->second->deviceBounds);
        markAround();
      }
      previous.erase(found);
    }
    if (item.kind == DrawKind::BeginLayer) around.push_back(item.key);
  }
  around.clear();
  for (const DrawItem& item : before) {
    if (item.kind == DrawKind::EndLayer) {
      if (!around.empty()) around.pop_back();
      continue;
    }
    if (previous.count(item.key)) {  // gone
      add(item.deviceBounds);
      markAround();
    }
    if (item.kind == DrawKind::BeginLayer) around.push_back(item.key);
  }
  for (const DrawList* list : {&before, &after}) {
    for (const DrawItem& item : *list) {
      if (item.kind == DrawKind::BeginLayer && changedLayers.count(item.key)) add(item.deviceBounds);
    }
  }

  QRegion region;
  if (int(rects.size()) > kMostChangedRects) {
    QRect all;
    for (const QRect& rect : rects) all |= rect;
    return QRegion(all);
  }
  for (const QRect& rect : rects) region += rect;
  return region;
}

}  // namespace flash::render
