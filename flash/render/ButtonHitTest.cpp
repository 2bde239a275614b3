#include "flash/render/ButtonHitTest.h"

#include <variant>
#include <vector>

#include "flash/movie/Clip.h"
#include "flash/swf/ButtonDefinitions.h"

namespace flash::render {

namespace {

// As deep as the movie lets sprites nest.
constexpr int kDeepestNesting = 64;
// Hit areas made of sprites are followed through the sprites' definitions,
// which a film can make branch endlessly: one test looks at this many
// characters at most.
constexpr int kMostCharacterVisits = 10000;

QTransform ToQt(const swf::Matrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

class HitWalker {
 public:
  HitWalker(const swf::Dictionary& dictionary, ShapeCache& shapes, const QPointF& point)
      : dictionary_(dictionary), shapes_(shapes), point_(point) {}

  // Later instances draw over earlier ones, so the last hit is the topmost.
  void walk(const movie::DisplayList& list, const QTransform& toDevice, int nesting) {
    if (nesting > kDeepestNesting) return;
    for (const auto& [depth, instance] : list.instances()) {
      if (instance.clipDepth > 0 || !instance.visible) continue;  // masks and hidden clips take no pointer
      const QTransform instanceToDevice = ToQt(instance.matrix) * toDevice;
      depths_.push_back(depth);
      if (instance.button) {
        if (hitsButton(*instance.button->definition, instanceToDevice)) {
          found_ = movie::ButtonPath{depths_, instance.button->serial};
        }
      } else if (instance.clip) {
        walk(instance.clip->displayList(), instanceToDevice, nesting + 1);
      }
      depths_.pop_back();
    }
  }

  const std::optional<movie::ButtonPath>& found() const { return found_; }

 private:
  bool hitsButton(const swf::ButtonDefinition& button, const QTransform& toDevice) {
    for (const swf::ButtonRecord& record : button.records) {
      if ((record.states & swf::ButtonHitTest) &&
          hitsCharacter(record.characterId, ToQt(record.matrix) * toDevice, 0)) {
        return true;
      }
    }
    return false;
  }

  bool hitsCharacter(uint16_t id, const QTransform& toDevice, int nesting) {
    if (nesting > kDeepestNesting || visitsLeft_ <= 0) return false;
    --visitsLeft_;
    if (const swf::ShapeDefinition* shape = dictionary_.shape(id)) {
      bool invertible = false;
      const QPointF local = toDevice.inverted(&invertible).map(point_);
      if (!invertible) return false;
      const ShapeGeometry& geometry = shapes_.geometry(*shape);
      if (!geometry.bounds.contains(local)) return false;
      for (const StyleGroup& group : geometry.groups) {
        for (const FillLayer& fill : group.fills) {
          if (fill.path.contains(local)) return true;
        }
      }
      return false;
    }
    if (const swf::SpriteDefinition* sprite = dictionary_.sprite(id); sprite && sprite->frames.count() > 0) {
      for (const swf::ControlTag& tag : sprite->frames.frames.front().tags) {
        const auto* place = std::get_if<swf::PlaceObjectTag>(&tag);
        if (!place || !place->characterId || place->clipDepth) continue;
        const QTransform childToDevice = ToQt(place->matrix.value_or(swf::Matrix{})) * toDevice;
        if (hitsCharacter(*place->characterId, childToDevice, nesting + 1)) return true;
      }
    }
    return false;
  }

  const swf::Dictionary& dictionary_;
  ShapeCache& shapes_;
  QPointF point_;
  std::vector<int32_t> depths_;
  std::optional<movie::ButtonPath> found_;
  int visitsLeft_ = kMostCharacterVisits;
};

}  // namespace

std::optional<movie::ButtonPath> ButtonHitTest::buttonAt(const movie::Movie& movie, const QTransform& stageToDevice,
                                                         const QPointF& point) {
  HitWalker walker(movie.film().dictionary, shapes_, point);
  walker.walk(movie.displayList(), stageToDevice, 0);
  return walker.found();
}

}  // namespace flash::render
