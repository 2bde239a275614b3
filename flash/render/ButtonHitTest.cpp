#include "flash/render/ButtonHitTest.h"

#include <variant>
#include <vector>

#include "flash/movie/Buttons.h"
#include "flash/movie/Clip.h"
#include "flash/movie/ClipDrawing.h"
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
      : dictionary_(&dictionary), shapes_(shapes), point_(point) {}

  // Later instances draw over earlier ones, so the last hit is the topmost.
  void walk(const movie::DisplayList& list, const QTransform& toDevice, int nesting) {
    if (nesting > kDeepestNesting) return;
    for (const auto& [depth, instance] : list.instances()) {
      if (instance.clipDepth > 0 || !instance.visible) continue;  // masks and hidden clips take no pointer
      const QTransform instanceToDevice = ToQt(instance.matrix) * toDevice;
      depths_.push_back(depth);
      if (instance.button) {
        const bool enabled = !instance.clip || instance.clip->enabledByScript();
        if (enabled && hitsButton(*instance.button->definition, instanceToDevice)) {
          found_ = movie::ButtonPath{depths_, instance.button->serial};
        }
      } else if (instance.clip && instance.clip->actsAsButton()) {
        // A clip with pointer handlers takes the pointer for all it holds.
        if (hitsContent(*instance.clip, instanceToDevice, nesting + 1)) {
          found_ = movie::ButtonPath{depths_, movie::PointerClipSerial(*instance.clip), true};
        }
      } else if (instance.clip) {
        // A clip a film was loaded into holds that film's characters.
        const swf::Dictionary* outer = dictionary_;
        if (instance.clip->film()) dictionary_ = &instance.clip->film()->dictionary;
        walk(instance.clip->displayList(), instanceToDevice, nesting + 1);
        dictionary_ = outer;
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

  // Whether the point is on what a clip shows now: its shapes, the clips
  // and buttons inside, and what scripts drew in it.
  bool hitsContent(const movie::Clip& clip, const QTransform& toDevice, int nesting) {
    if (nesting > kDeepestNesting) return false;
    if (const movie::ClipDrawing* drawing = clip.drawing(); drawing && !drawing->isEmpty()) {
      if (const auto shape = drawing->shape(); shape && hitsGeometry(shapes_.drawings().geometry(shape), toDevice)) {
        return true;
      }
    }
    for (const auto& [depth, instance] : clip.displayList().instances()) {
      if (instance.clipDepth > 0 || !instance.visible) continue;
      const QTransform instanceToDevice = ToQt(instance.matrix) * toDevice;
      if (instance.button) {
        if (hitsButton(*instance.button->definition, instanceToDevice)) return true;
      } else if (instance.clip) {
        if (hitsContent(*instance.clip, instanceToDevice, nesting + 1)) return true;
      } else if (hitsCharacter(instance.characterId, instanceToDevice, nesting + 1)) {
        return true;
      }
    }
    return false;
  }

  bool hitsGeometry(const ShapeGeometry& geometry, const QTransform& toDevice) {
    bool invertible = false;
    const QPointF local = toDevice.inverted(&invertible).map(point_);
    if (!invertible) return false;
    if (!geometry.bounds.contains(local)) return false;
    for (const StyleGroup& group : geometry.groups) {
      for (const FillLayer& fill : group.fills) {
        if (fill.path.contains(local)) return true;
      }
    }
    return false;
  }

  bool hitsCharacter(uint16_t id, const QTransform& toDevice, int nesting) {
    if (nesting > kDeepestNesting || visitsLeft_ <= 0) return false;
    --visitsLeft_;
    if (const swf::ShapeDefinition* shape = dictionary_->shape(id)) return hitsGeometry(shapes_.geometry(*shape), toDevice);
    if (const swf::SpriteDefinition* sprite = dictionary_->sprite(id); sprite && sprite->frames.count() > 0) {
      for (const swf::ControlTag& tag : sprite->frames.frames.front().tags) {
        const auto* place = std::get_if<swf::PlaceObjectTag>(&tag);
        if (!place || !place->characterId || place->clipDepth) continue;
        const QTransform childToDevice = ToQt(place->matrix.value_or(swf::Matrix{})) * toDevice;
        if (hitsCharacter(*place->characterId, childToDevice, nesting + 1)) return true;
      }
    }
    return false;
  }

  const swf::Dictionary* dictionary_;
  ShapeCache& shapes_;
  QPointF point_;
  std::vector<int32_t> depths_;
  std::optional<movie::ButtonPath> found_;
  int visitsLeft_ = kMostCharacterVisits;
};

}  // namespace

std::optional<movie::ButtonPath> ButtonHitTest::buttonAt(const movie::Movie& movie, const QTransform& stageToDevice,
                                                         const QPointF& point) {
  shapes_.drawings().startFrame();  // drawings that changed since the last test go
  HitWalker walker(movie.film().dictionary, shapes_, point);
  walker.walk(movie.displayList(), stageToDevice, 0);
  return walker.found();
}

}  // namespace flash::render
