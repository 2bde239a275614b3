// Clips that scripts make, move and take away: attachMovie,
// createEmptyMovieClip, duplicateMovieClip, removeMovieClip and swapDepths,
// with the depths scripts see (the display list's depth - 16384).
#include <algorithm>
#include <limits>
#include <optional>

#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/movie/Clip.h"
#include "flash/movie/Movie.h"
#include "flash/swf/BitmapPixels.h"
#include "flash/swf/FontDefinitions.h"

namespace movie {

namespace {

// The depths scripts may use, in the display list's numbering: from the
// lowest timeline depth up to the highest the player accepts.
constexpr Depth kLowestDepth = 0;
constexpr Depth kHighestDepth = 2130690044 + kScriptDepthOffset;
// Scripts may remove clips from here up (0 as they see it).
constexpr Depth kFirstScriptDepth = kScriptDepthOffset;

// A depth given by a script, in the display list's numbering; nullopt when out of range.
std::optional<Depth> ListDepth(int scriptDepth) {
  const int64_t depth = int64_t{scriptDepth} + kScriptDepthOffset;
  if (depth < kLowestDepth || depth > kHighestDepth) return std::nullopt;
  return static_cast<Depth>(depth);
}


}  // namespace

Depth Clip::depthOf(const Clip* child) const {
  for (const auto& [depth, instance] : displayList_.instances()) {
    if (instance.clip.get() == child) return depth;
  }
  return 0;
}

int Clip::depth() const { return (parent_ ? parent_->depthOf(this) : 0) - kScriptDepthOffset; }

avm1::StageClip* Clip::clipAtDepth(int depth) {
  const int64_t at = int64_t{depth} + kScriptDepthOffset;
  if (at > std::numeric_limits<Depth>::max()) return nullptr;
  const PlacedInstance* instance = displayList_.at(static_cast<Depth>(at));
  if (!instance) return nullptr;
  if (instance->clip && !instance->button) return instance->clip.get();
  return this;
}

int Clip::nextHighestDepth() const {
  const auto& instances = displayList_.instances();
  if (instances.empty()) return 0;
  return std::max(0, instances.rbegin()->first + 1 - kScriptDepthOffset);
}

Clip* Clip::addScriptClip(Depth depth, const swf::FrameList& frames, int spriteId, uint16_t characterId,
                          const std::string& name) {
  if (characterId && !mayNest(characterId)) {
    ++context_.placementsRefused;
    return nullptr;
  }
  remove(depth);
  if (context_.liveInstances >= context_.limits.maxInstances) {
    ++context_.placementsRefused;
    return nullptr;
  }
  PlacedInstance instance;
  instance.characterId = characterId;
  instance.character = characterId && film_ ? film_->dictionary.find(characterId) : nullptr;
  instance.name = name;
  instance.placedByScript = true;
  instance.clip = std::make_unique<Clip>(frames, context_, this, spriteId);
  ++context_.liveInstances;
  auto [it, inserted] = displayList_.instances().insert_or_assign(depth, std::move(instance));
  displayList_.noteName(name);
  changed(it->second);
  Clip* clip = it->second.clip.get();
  clip->lastDepth_ = depth;
  clip->enterFirstFrame();
  return clip;
}

avm1::StageClip* Clip::attachClip(std::string_view symbol, const std::string& name, int depth) {
  const std::optional<Depth> at = ListDepth(depth);
  const std::optional<uint16_t> id = film_ ? film_->exportedCharacter(symbol) : std::nullopt;
  const swf::SpriteDefinition* sprite = id ? film_->dictionary.sprite(*id) : nullptr;
  if (!at || !sprite) return nullptr;
  Clip* clip = addScriptClip(*at, sprite->frames, *id, *id, name);
  if (clip) clip->queueLoadEvents(true);
  return clip;
}

std::optional<avm1::StageBitmap> Clip::libraryBitmap(std::string_view symbol) {
  const std::optional<uint16_t> id = film_ ? film_->exportedCharacter(symbol) : std::nullopt;
  const swf::BitmapDefinition* bitmap = id ? film_->dictionary.bitmap(*id) : nullptr;
  if (!bitmap || bitmap->format != swf::BitmapFormat::Lossless) return std::nullopt;
  swf::BitmapPixels pixels = swf::DecodeLosslessBitmap(*bitmap);
  if (pixels.argb.empty()) return std::nullopt;
  return avm1::StageBitmap{static_cast<int>(pixels.width), static_cast<int>(pixels.height), std::move(pixels.argb)};
}

avm1::StageClip* Clip::createEmptyClip(const std::string& name, int depth) {
  const std::optional<Depth> at = ListDepth(depth);
  if (!at) return nullptr;
  Clip* clip = addScriptClip(*at, NoFrames(), -1, 0, name);
  if (clip) clip->queueLoadEvents(true);
  return clip;
}

avm1::StageClip* Clip::createTextField(const std::string& name, int depth, double x, double y, double width,
                                        double height) {
  const std::optional<Depth> at = ListDepth(depth);
  if (!at) return nullptr;
  Clip* field = addScriptClip(*at, NoFrames(), -1, 0, name);
  if (!field) return nullptr;
  // A new field: a dynamic, single-line text in a 12-point serif face.
  swf::EditTextFields definition;
  definition.bounds = {0, PixelsToTwips(width), 0, PixelsToTwips(height)};
  definition.readOnly = true;
  definition.fontHeight = 240;
  field->becomeTextField(definition);
  PlacedInstance& placed = *field->placement();
  placed.matrix.tx = PixelsToTwips(x);
  placed.matrix.ty = PixelsToTwips(y);
  return field;
}

avm1::StageClip* Clip::duplicateClip(const std::string& name, int depth) {
  const std::optional<Depth> at = ListDepth(depth);
  const PlacedInstance* source = placement();
  // A timeline with no parent (_root, a level) has no place to copy into.
  if (!at || !source || source->button || !parent_) return nullptr;
  // The source's placement, read before the new clip may replace it.
  const swf::Matrix matrix = source->matrix;
  const swf::ColorTransform colorTransform = source->colorTransform;
  const std::vector<swf::ClipAction>* clipActions = source->clipActions;
  const uint16_t characterId = source->characterId;
  const uint16_t ratio = source->ratio;
  std::unique_ptr<ClipDrawing> drawing = drawing_ ? std::make_unique<ClipDrawing>(*drawing_) : nullptr;
  avm1::Runtime* runtime = context_.runtime;
  // A copy made at this clip's own depth replaces it: nothing of `this` is
  // used past this call.
  Clip* copy = parent_->addScriptClip(*at, *frames_, spriteId_, characterId, name);
  if (!copy) return nullptr;
  PlacedInstance& placed = *copy->placement();
  placed.matrix = matrix;
  placed.colorTransform = colorTransform;
  placed.clipActions = clipActions;
  placed.ratio = ratio;
  copy->drawing_ = std::move(drawing);
  const std::weak_ptr<const int> alive = copy->aliveToken();
  // The copy is constructed at once; it initializes and loads in turn.
  if (runtime) {
    if (avm1::ClipObject* object = copy->object()) {
      avm1::ConstructClipObject(*runtime, *object, copy->registeredConstructor());
      if (clipActions) {
        for (const swf::ClipAction& action : *clipActions) {
          if (action.events & swf::ClipEventConstruct) runtime->runBlock(action.code, object);
        }
      }
    }
  }
  if (alive.expired()) return nullptr;  // its construct handlers took it away
  copy->queueClipEventFirst(swf::ClipEventInitialize);
  copy->queueLoadEvents(true);
  return copy;
}

void Clip::removeByScript() {
  if (!parent_ || unloading_) return;
  const Depth depth = parent_->depthOf(this);
  if (depth >= kFirstScriptDepth && depth <= kHighestDepth) parent_->remove(depth);  // this clip may be gone now
}

void Clip::swapDepth(int depth) {
  const std::optional<Depth> to = ListDepth(depth);
  if (!parent_ || !to || unloading_ || !placement()) return;
  auto& instances = parent_->displayList_.instances();
  const Depth from = parent_->depthOf(this);
  if (from == *to) return;
  PlacedInstance mine = std::move(instances.at(from));
  mine.placedByScript = true;
  const auto other = instances.find(*to);
  if (other != instances.end()) {
    other->second.placedByScript = true;
    instances.at(from) = std::move(other->second);
    other->second = std::move(mine);
    changed(instances.at(from));
  } else {
    instances.erase(from);
    instances.emplace(*to, std::move(mine));
  }
  changed(instances.at(*to));
}

void Clip::swapWith(avm1::StageClip& other) {
  auto* clip = dynamic_cast<Clip*>(&other);
  if (!clip || clip == this || clip->parent_ != parent_ || !parent_ || clip->unloading_) return;
  swapDepth(parent_->depthOf(clip) - kScriptDepthOffset);
}

avm1::Value Clip::registeredConstructor() const {
  if (!context_.runtime || !film_ || spriteId_ < 0) return avm1::Value();
  for (const auto& [name, id] : film_->exports) {
    if (id != spriteId_) continue;
    avm1::Value constructor = context_.runtime->registeredClass(name);
    if (constructor.isObject()) return constructor;
  }
  return avm1::Value();
}

}  // namespace movie
