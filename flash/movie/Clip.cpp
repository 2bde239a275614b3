#include "flash/movie/Clip.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

#include "flash/avm1/ClipObject.h"
#include "flash/movie/Buttons.h"
#include "flash/movie/Movie.h"
#include "flash/swf/ButtonDefinitions.h"

namespace movie {

namespace {

// What a button's clip plays: no frames; the button places its characters.
const swf::FrameList& NoFrames() {
  static const swf::FrameList none;
  return none;
}

bool SameName(const std::string& a, const std::string& b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

Clip::Clip(const swf::FrameList& frames, MovieContext& context, Clip* parent, int spriteId)
    : frames_(frames),
      context_(context),
      parent_(parent),
      spriteId_(spriteId),
      nesting_(parent ? parent->nesting() + 1 : 0) {}

Clip::~Clip() {
  if (object_) object_->detach();
  context_.liveInstances -= static_cast<int>(displayList_.size());
}

int Clip::totalFrames() const { return std::max(1, frames_.count()); }

void Clip::enterFirstFrame() {
  currentFrame_ = 0;
  applyFrame(0);
  queueFrameActions(0);
}

Clip* Clip::findChildSprite(const std::string& name) {
  constexpr int kFirstCaseSensitiveVersion = 7;
  const bool ignoreCase = context_.film && context_.film->header.version < kFirstCaseSensitiveVersion;
  for (auto& [depth, instance] : displayList_.instances()) {
    if (instance.clip && !instance.button && SameName(instance.name, name, ignoreCase)) return instance.clip.get();
  }
  return nullptr;
}

void Clip::gotoFrame(int frame) {
  frame = std::clamp(frame, 0, totalFrames() - 1);
  if (frame == currentFrame_) return;
  if (frame > currentFrame_) {
    for (int next = currentFrame_ + 1; next <= frame; ++next) applyFrame(next);
    currentFrame_ = frame;
  } else {
    rebuildTo(frame);
  }
  // Only the frame gone to runs its actions, not the frames passed on the way.
  queueFrameActions(frame);
}

void Clip::advance(bool advanceSelf, bool loop) {
  // Sprites already here step first; sprites that this frame places start
  // at their frame 0 and step from the next tick on.
  advanceChildren();
  if (!advanceSelf) return;
  if (currentFrame_ + 1 < totalFrames()) {
    ++currentFrame_;
    applyFrame(currentFrame_);
    queueFrameActions(currentFrame_);
  } else if (loop && totalFrames() > 1) {
    rebuildTo(0);
    queueFrameActions(0);
  }
}

void Clip::advanceChildren() {
  for (auto& [depth, instance] : displayList_.instances()) {
    if (instance.clip) instance.clip->advance(instance.clip->isPlaying(), true);
  }
}

void Clip::queueFrameActions(int frame) {
  if (frame < 0 || frame >= frames_.count()) return;
  // A sprite's init actions run once, before the actions of the first frame that reaches them.
  for (const auto& [spriteId, block] : frames_.frames[static_cast<size_t>(frame)].initActions) {
    if (context_.initActionsRun.insert(spriteId).second) context_.queue({alive_, this, block.code});
  }
  for (const swf::ActionBlock& block : frames_.frames[static_cast<size_t>(frame)].actions) {
    context_.queue({alive_, this, block.code});
  }
}

void Clip::queueClipEvent(uint32_t event) {
  const PlacedInstance* instance = placement();
  if (!instance || !instance->clipActions) return;
  for (const swf::ClipAction& action : *instance->clipActions) {
    if (action.events & event) context_.queue({alive_, this, action.code});
  }
}

void Clip::queueEnterFrame() {
  queueClipEvent(swf::ClipEventEnterFrame);
  for (auto& [depth, instance] : displayList_.instances()) {
    if (instance.clip && !instance.button) instance.clip->queueEnterFrame();
  }
}

void Clip::placeChild(const swf::PlaceObjectTag& tag) { applyPlace(tag, currentFrame_); }

void Clip::removeChild(uint16_t depth) { remove(depth); }

void Clip::applyFrame(int frame) {
  if (frame < 0 || frame >= frames_.count()) return;
  for (const auto& tag : frames_.frames[static_cast<size_t>(frame)].tags) {
    std::visit(
        [&](const auto& t) {
          using T = std::decay_t<decltype(t)>;
          if constexpr (std::is_same_v<T, swf::PlaceObjectTag>) {
            applyPlace(t, frame);
          } else if constexpr (std::is_same_v<T, swf::RemoveObjectTag>) {
            remove(t.depth);
          } else if constexpr (std::is_same_v<T, swf::SetBackgroundColorTag>) {
            // Only the main timeline sets the film's background.
            if (nesting_ == 0 && context_.background != t.color) {
              context_.background = t.color;
              ++context_.generation;
            }
          }
        },
        tag);
  }
}

void Clip::applyPlace(const swf::PlaceObjectTag& tag, int frame) {
  PlacedInstance* existing = displayList_.at(tag.depth);
  if (!tag.move || !existing) {
    // A new placement; a "move" onto an empty depth places its character, if it names one.
    if (tag.characterId) placeNew(tag, frame);
    return;
  }
  if (tag.characterId && *tag.characterId != existing->characterId) setCharacter(*existing, *tag.characterId);
  // Once a script has moved or coloured an instance, the timeline's moves leave it be.
  if (!existing->transformedByScript) {
    if (tag.matrix) existing->matrix = *tag.matrix;
    if (tag.colorTransform) existing->colorTransform = *tag.colorTransform;
    if (tag.ratio) existing->ratio = *tag.ratio;
  }
  if (tag.name) existing->name = *tag.name;
  if (tag.clipDepth) existing->clipDepth = *tag.clipDepth;
  changed(*existing);
}

void Clip::placeNew(const swf::PlaceObjectTag& tag, int frame) {
  const uint16_t characterId = *tag.characterId;
  PlacedInstance instance;
  bool reused = false;
  // Going back: the very tag that placed an instance before places it again,
  // so the instance (and a sprite's own state) is taken over, not recreated.
  if (previous_) {
    const auto it = previous_->find(tag.depth);
    if (it != previous_->end() && it->second.characterId == characterId && it->second.placedAtFrame == frame) {
      instance = std::move(it->second);
      previous_->erase(it);
      reused = true;
    }
  }
  if (!reused) {
    // A placement replaces whatever is at its depth; the replaced instance
    // leaves room in the budget before the new one is counted.
    remove(tag.depth);
    if (context_.liveInstances >= context_.limits.maxInstances) {
      ++context_.placementsRefused;
      return;
    }
    // Counted before a sprite in it places its own first frame.
    ++context_.liveInstances;
    setCharacter(instance, characterId);
    instance.placedAtFrame = frame;
  } else {
    remove(tag.depth);
    ++context_.liveInstances;
  }
  instance.matrix = tag.matrix.value_or(swf::Matrix{});
  instance.colorTransform = tag.colorTransform.value_or(swf::ColorTransform{});
  instance.ratio = tag.ratio.value_or(0);
  // A clip taken over keeps the name it was given; a new one without a
  // name is named as the player names them.
  if (tag.name || !reused) instance.name = tag.name.value_or(std::string{});
  if (!reused) {
    instance.clipActions = tag.clipActions.empty() ? nullptr : &tag.clipActions;
    if (instance.name.empty() && instance.clip) instance.name = "instance" + std::to_string(++context_.instancesNamed);
  }
  instance.clipDepth = tag.clipDepth.value_or(0);
  auto [it, inserted] = displayList_.instances().insert_or_assign(tag.depth, std::move(instance));
  changed(it->second);
  if (!reused && it->second.clip && it->second.clipActions) {
    for (const uint32_t event : {swf::ClipEventInitialize, swf::ClipEventConstruct, swf::ClipEventLoad}) {
      it->second.clip->queueClipEvent(event);
    }
  }
}

void Clip::setCharacter(PlacedInstance& instance, uint16_t characterId) {
  instance.characterId = characterId;
  instance.character = context_.film ? context_.film->dictionary.find(characterId) : nullptr;
  instance.clip.reset();
  instance.button.reset();
  if (const swf::ButtonDefinition* button = context_.film ? context_.film->dictionary.button(characterId) : nullptr) {
    placeButton(instance, *button);
    return;
  }
  const swf::SpriteDefinition* sprite = context_.film ? context_.film->dictionary.sprite(characterId) : nullptr;
  if (!sprite) return;
  if (!mayNest(characterId)) {
    // The instance stays, empty: drawing nothing is the sound answer to a
    // sprite that would contain itself or nest without end.
    ++context_.placementsRefused;
    return;
  }
  instance.clip = std::make_unique<Clip>(sprite->frames, context_, this, characterId);
  instance.clip->enterFirstFrame();
}

void Clip::placeButton(PlacedInstance& instance, const swf::ButtonDefinition& button) {
  if (!mayNest(button.id)) {
    ++context_.placementsRefused;  // a button showing itself, however deep, stays empty
    return;
  }
  instance.clip = std::make_unique<Clip>(NoFrames(), context_, this, button.id);
  instance.clip->enterFirstFrame();
  instance.button = ButtonState{&button, ButtonLook::Up, ++context_.buttonSerial};
  ShowButtonLook(instance, ButtonLook::Up);
}

bool Clip::mayNest(uint16_t characterId) const {
  if (nesting_ + 1 > context_.limits.maxNesting) return false;
  for (const Clip* clip = this; clip; clip = clip->parent_) {
    if (clip->spriteId_ == characterId) return false;
  }
  return true;
}

void Clip::remove(uint16_t depth) {
  auto& instances = displayList_.instances();
  const auto it = instances.find(depth);
  if (it == instances.end()) return;
  instances.erase(it);
  --context_.liveInstances;
  ++context_.generation;
}

void Clip::changed(PlacedInstance& instance) { instance.changedAt = ++context_.generation; }

void Clip::rebuildTo(int frame) {
  // Going back cannot undo tags one at a time: a removal or a move does not
  // say what was there before. So the display list is built again from frame
  // 0 up to the target. Instances placed by the same tag as before are kept
  // (placeNew takes them over), so sprites that live on through the jump go
  // on playing, as they would have had the timeline simply stayed.
  DisplayList::Map previous;
  previous.swap(displayList_.instances());
  context_.liveInstances -= static_cast<int>(previous.size());
  previous_ = &previous;
  for (int next = 0; next <= frame; ++next) applyFrame(next);
  previous_ = nullptr;
  currentFrame_ = frame;
  ++context_.generation;
  // `previous` now holds the instances that did not survive; they go here.
}

}  // namespace movie
