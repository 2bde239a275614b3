#include "flash/movie/Clip.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <type_traits>

#include "flash/avm1/ClipObject.h"
#include "flash/movie/Buttons.h"
#include "flash/movie/Movie.h"
#include "flash/movie/TextField.h"
#include "flash/swf/ButtonDefinitions.h"

namespace movie {

const swf::FrameList& NoFrames() {
  static const swf::FrameList none;
  return none;
}

namespace {

bool SameName(const std::string& a, const std::string& b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

Clip::Clip(const swf::FrameList& frames, MovieContext& context, Clip* parent, int spriteId)
    : frames_(&frames),
      film_(parent ? parent->film_ : context.film),
      context_(context),
      parent_(parent),
      spriteId_(spriteId),
      nesting_(parent ? parent->nesting() + 1 : 0) {
  context_.executionOrder.push_front(this);
  executionEntry_ = context_.executionOrder.begin();
}

Clip::~Clip() {
  if (context_.sound) context_.sound->clipGone(this);
  context_.executionOrder.erase(executionEntry_);
  if (object_) object_->detach();
  context_.liveInstances -= static_cast<int>(displayList_.size());
}

int Clip::totalFrames() const { return std::max(1, frames_->count()); }

void Clip::enterFirstFrame() {
  currentFrame_ = 0;
  applyFrame(0, true);
  playFrameSounds(0, true);
}

Clip* Clip::findChildSprite(const std::string& name) {
  constexpr int kFirstCaseSensitiveVersion = 7;
  const bool ignoreCase = film_ && film_->header.version < kFirstCaseSensitiveVersion;
  for (auto& [depth, instance] : displayList_.instances()) {
    if (instance.clip && !instance.button && SameName(instance.name, name, ignoreCase)) return instance.clip.get();
  }
  return nullptr;
}

void Clip::gotoFrame(int frame) {
  frame = std::clamp(frame, 0, totalFrames() - 1);
  if (frame == currentFrame_) return;
  if (frame > currentFrame_) {
    // Only the frame gone to runs its actions, not the frames passed on the way.
    for (int next = currentFrame_ + 1; next <= frame; ++next) applyFrame(next, next == frame);
    currentFrame_ = frame;
  } else {
    rebuildTo(frame);
    queueFrameActions(frame);
  }
  playFrameSounds(frame, true);
}

void Clip::stepFrame(bool loop) {
  if (currentFrame_ + 1 < totalFrames()) {
    ++currentFrame_;
    applyFrame(currentFrame_, true);
    playFrameSounds(currentFrame_, false);
  } else if (loop && totalFrames() > 1) {
    rebuildTo(0);
    queueFrameActions(0);
    playFrameSounds(0, true);
  }
}

void Clip::playFrameSounds(int frame, bool jumped) {
  // The movie's sounds are those of its own film: a loaded film plays silent.
  if (context_.sound && film_ == context_.film) context_.sound->frameEntered(this, *frames_, frame, jumped, playing_);
}

void Clip::queueFrameActions(int frame) {
  if (frame < 0 || frame >= frames_->count()) return;
  const swf::Frame& entered = frames_->frames[static_cast<size_t>(frame)];
  // A sprite's init actions run once, before the actions of the first frame that reaches them.
  for (const auto& [spriteId, block] : entered.initActions) {
    if (context_.initActionsRun.insert(spriteId).second) context_.queue({alive_, this, block.code});
  }
  for (const swf::ActionBlock& block : entered.actions) context_.queue({alive_, this, block.code});
}

void Clip::queueClipEvent(uint32_t event) {
  const PlacedInstance* instance = placement();
  if (!instance || !instance->clipActions) return;
  for (const swf::ClipAction& action : *instance->clipActions) {
    if (action.events & event) context_.queue({alive_, this, action.code});
  }
}

void Clip::queueClipEventFirst(uint32_t event) {
  const PlacedInstance* instance = placement();
  if (!instance || !instance->clipActions) return;
  for (const swf::ClipAction& action : *instance->clipActions) {
    if (action.events & event) context_.queueFirst({alive_, this, action.code});
  }
}

void Clip::queueEnterFrame() {
  if (unloading_) return;
  queueClipEvent(swf::ClipEventEnterFrame);
  if (mayHandle("onEnterFrame")) context_.queue({alive_, this, nullptr, ClipJob::Handler, "onEnterFrame"});
}

void Clip::variablesLoaded() {
  if (unloading_) return;
  queueClipEvent(swf::ClipEventData);
  if (mayHandle("onData")) context_.queue({alive_, this, nullptr, ClipJob::Handler, "onData"});
}

void Clip::placeChild(const swf::PlaceObjectTag& tag) { applyPlace(tag, currentFrame_); }

void Clip::removeChild(Depth depth) { remove(depth); }

void Clip::applyFrame(int frame, bool withActions) {
  if (frame < 0 || frame >= frames_->count()) return;
  const swf::Frame& entered = frames_->frames[static_cast<size_t>(frame)];
  if (withActions) {
    // A sprite's init actions run once, before the actions of the first frame that reaches them.
    for (const auto& [spriteId, block] : entered.initActions) {
      if (context_.initActionsRun.insert(spriteId).second) context_.queue({alive_, this, block.code});
    }
  }
  // Actions queue in step with the tags around them: a clip placed after a
  // DoAction queues its own first frame after that DoAction's actions.
  size_t nextBlock = 0;
  const auto queueBlocksBefore = [&](size_t tagIndex) {
    for (; withActions && nextBlock < entered.actions.size(); ++nextBlock) {
      const size_t place = nextBlock < entered.actionPlaces.size() ? entered.actionPlaces[nextBlock] : SIZE_MAX;
      if (place > tagIndex) break;
      context_.queue({alive_, this, entered.actions[nextBlock].code});
    }
  };
  for (size_t tagIndex = 0; tagIndex < entered.tags.size(); ++tagIndex) {
    queueBlocksBefore(tagIndex);
    const swf::ControlTag& tag = entered.tags[tagIndex];
    std::visit(
        [&](const auto& t) {
          using T = std::decay_t<decltype(t)>;
          if constexpr (std::is_same_v<T, swf::PlaceObjectTag>) {
            // From version 6 on a new placement onto a depth that is taken
            // is ignored; before, it replaces what stood there.
            constexpr int kFirstKeepingVersion = 6;
            if (!t.move && version() >= kFirstKeepingVersion && displayList_.at(t.depth)) return;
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
  queueBlocksBefore(SIZE_MAX);
}

void Clip::applyPlace(const swf::PlaceObjectTag& tag, int frame) {
  PlacedInstance* existing = displayList_.at(tag.depth);
  if (!tag.move) {
    if (tag.characterId) placeNew(tag, frame);
    return;
  }
  // A move onto an empty depth finds nothing to move, even when it names a character.
  if (!existing) return;
  if (tag.characterId && *tag.characterId != existing->characterId) setCharacter(*existing, *tag.characterId);
  // Once a script has moved or coloured an instance, the timeline's moves leave it be.
  if (!existing->transformedByScript) {
    if (tag.matrix) existing->matrix = *tag.matrix;
    if (tag.colorTransform) existing->colorTransform = *tag.colorTransform;
    if (tag.ratio) existing->ratio = *tag.ratio;
  }
  if (tag.name) {
    existing->name = *tag.name;
    displayList_.noteName(existing->name);
  }
  if (tag.clipDepth) existing->clipDepth = *tag.clipDepth;
  applyLook(tag, *existing);
  changed(*existing);
}

void Clip::applyLook(const swf::PlaceObjectTag& tag, PlacedInstance& instance) {
  if (tag.blendMode) instance.blendMode = swf::BlendModeFromNumber(*tag.blendMode);
  if (tag.hasFilters) instance.filters = tag.filters;
  if (tag.cacheAsBitmap) instance.cacheAsBitmap = *tag.cacheAsBitmap;
  if (tag.opaqueBackground) instance.opaqueBackground = tag.opaqueBackground;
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
    // A placement replaces whatever is at its depth, without its unload
    // handlers; the replaced instance leaves room in the budget before the
    // new one is counted.
    remove(tag.depth, false);
    if (context_.liveInstances >= context_.limits.maxInstances) {
      ++context_.placementsRefused;
      return;
    }
    // Counted before a sprite in it places its own first frame.
    ++context_.liveInstances;
    setCharacter(instance, characterId);
    instance.placedAtFrame = frame;
  } else {
    remove(tag.depth, false);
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
  instance.blendMode = swf::BlendMode::Normal;
  instance.filters.clear();
  instance.cacheAsBitmap = false;
  instance.opaqueBackground.reset();
  applyLook(tag, instance);
  auto [it, inserted] = displayList_.instances().insert_or_assign(tag.depth, std::move(instance));
  displayList_.noteName(it->second.name);
  if (it->second.clip) it->second.clip->lastDepth_ = tag.depth;
  changed(it->second);
  if (!reused && it->second.clip && !it->second.button && !it->second.clip->text_) {
    it->second.clip->queuePlacedEvents();
  }
}

void Clip::queuePlacedEvents() {
  // Initialize and construct come before any ordinary action, the class
  // constructor between them; load waits its turn.
  queueClipEventFirst(swf::ClipEventInitialize);
  if (registeredConstructor().isObject()) context_.queueFirst({alive_, this, nullptr, ClipJob::Construct});
  queueClipEventFirst(swf::ClipEventConstruct);
  queueLoadEvents(false);
}

void Clip::queueLoadEvents(bool madeByScript) {
  queueClipEvent(swf::ClipEventLoad);
  // The script that made a clip may give it onLoad before the event comes.
  if (madeByScript || mayHandle("onLoad")) context_.queue({alive_, this, nullptr, ClipJob::Handler, "onLoad"});
}

void Clip::setCharacter(PlacedInstance& instance, uint16_t characterId) {
  instance.characterId = characterId;
  instance.character = film_ ? film_->dictionary.find(characterId) : nullptr;
  if (instance.clip && !instance.button) instance.clip->leaveStage(dotPath() + "." + instance.name);
  instance.clip.reset();
  instance.button.reset();
  if (const swf::ButtonDefinition* button = film_ ? film_->dictionary.button(characterId) : nullptr) {
    placeButton(instance, *button);
    return;
  }
  if (instance.character && instance.character->kind == swf::CharacterKind::EditText) {
    instance.clip = std::make_unique<Clip>(NoFrames(), context_, this, -1);
    instance.clip->becomeTextField(*static_cast<const swf::EditTextDefinition*>(instance.character));
    return;
  }
  if (instance.character && instance.character->kind == swf::CharacterKind::Video) {
    instance.clip = std::make_unique<Clip>(NoFrames(), context_, this, -1);
    instance.clip->becomeVideo(*static_cast<const swf::VideoStreamDefinition*>(instance.character));
    return;
  }
  const swf::SpriteDefinition* sprite = film_ ? film_->dictionary.sprite(characterId) : nullptr;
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

void Clip::remove(Depth depth, bool withUnload) {
  auto& instances = displayList_.instances();
  const auto it = instances.find(depth);
  if (it == instances.end()) return;
  PlacedInstance instance = std::move(it->second);
  instances.erase(it);
  --context_.liveInstances;
  ++context_.generation;
  if (withUnload) {
    retire(depth, std::move(instance));
  } else if (instance.clip && !instance.button) {
    instance.clip->leaveStage(dotPath() + "." + instance.name);
  }
}

void Clip::retire(Depth depth, PlacedInstance instance) {
  // A clip with unload handlers stays until they have run, parked below
  // every depth scripts can use (scripts see it at -32769 - its depth).
  if (!instance.clip || instance.button) return;
  Clip* clip = instance.clip.get();
  const auto leave = [&] { clip->leaveStage(dotPath() + "." + instance.name); };
  if (clip->unloading_ || !clip->queueUnload(instance.clipActions)) return leave();
  const Depth parked = -1 - depth;
  if (context_.actions.size() >= static_cast<size_t>(context_.limits.maxBlocksPerRun)) return leave();
  if (displayList_.instances().contains(parked)) return leave();
  displayList_.instances().emplace(parked, std::move(instance));
  ++context_.liveInstances;
  context_.queueLast({clip->alive_, clip, nullptr, ClipJob::FinishUnload});
}

bool Clip::queueUnload(const std::vector<swf::ClipAction>* clipActions) {
  unloading_ = true;
  bool queued = false;
  if (clipActions) {
    for (const swf::ClipAction& action : *clipActions) {
      if (!(action.events & swf::ClipEventUnload)) continue;
      context_.queue({alive_, this, action.code});
      queued = true;
    }
  }
  if (mayHandle("onUnload")) {
    context_.queue({alive_, this, nullptr, ClipJob::Handler, "onUnload"});
    queued = true;
  }
  for (auto& [depth, child] : displayList_.instances()) {
    if (child.clip && !child.button && child.clip->queueUnload(child.clipActions)) queued = true;
  }
  return queued;
}

void Clip::leaveStage(const std::string& path) {
  if (object_) object_->detach(path);
  object_ = nullptr;
  for (auto& [depth, child] : displayList_.instances()) {
    if (child.clip && !child.button) child.clip->leaveStage(path + "." + child.name);
  }
}

void Clip::finishUnload(const Clip* clip) {
  auto& instances = displayList_.instances();
  for (auto it = instances.begin(); it != instances.end(); ++it) {
    if (it->second.clip.get() != clip) continue;
    it->second.clip->leaveStage(dotPath() + "." + it->second.name);
    instances.erase(it);
    --context_.liveInstances;
    ++context_.generation;
    return;
  }
}

bool Clip::mayHandle(const char* handler) const {
  if (text_) return false;  // a text field hears no clip events
  // Without a script object only the MovieClip prototype can hold a handler.
  const avm1::Object* holder = object_;
  if (!holder && context_.runtime) holder = context_.runtime->prototypes().movieClip;
  for (int hops = 0; holder && hops < 256; holder = holder->proto(), ++hops) {
    if (holder->own(handler)) return true;
  }
  return false;
}

void Clip::runJob(const QueuedActions& entry) {
  avm1::Runtime* runtime = context_.runtime;
  if (!runtime) return;
  switch (entry.job) {
    case ClipJob::Code:
      runtime->runBlock(entry.code, object());
      return;
    case ClipJob::Handler:
      if (avm1::ClipObject* self = object()) runtime->callMethod(self, entry.handler, {});
      return;
    case ClipJob::Construct:
      if (avm1::ClipObject* self = object()) avm1::ConstructClipObject(*runtime, *self, registeredConstructor());
      return;
    case ClipJob::FinishUnload:
      if (parent_) parent_->finishUnload(this);  // this clip is gone now
      return;
    case ClipJob::EmptyContent:
      emptyContent();
      return;
  }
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
  // Clips that scripts made or moved live on where nothing took their depth;
  // the other instances that did not survive go, with their unload handlers.
  for (auto& [depth, instance] : previous) {
    if ((instance.placedByScript || (instance.clip && instance.clip->unloading_)) &&
        displayList_.instances().try_emplace(depth, std::move(instance)).second) {
      ++context_.liveInstances;
    } else {
      retire(depth, std::move(instance));
    }
  }
}

}  // namespace movie
