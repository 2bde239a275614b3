/*
 * Drives buttons from pointer and key input. ButtonEvents tracks the hovered button and the one
 * held while the pointer is down. It turns each change into a transition that shows the button's
 * look, plays its sound, queues its matching actions and calls its script handlers. Buttons are
 * named by ButtonPath, and each use walks from the root again through FindButton or
 * FindPointerClip, so a button removed since then finds nothing and its event is dropped.
 */
#include "flash/movie/Buttons.h"

#include <cstdint>
#include <map>

#include "flash/movie/Clip.h"
#include "flash/movie/Movie.h"
#include "flash/swf/ButtonDefinitions.h"

namespace movie {

namespace {

uint8_t StateFlag(ButtonLook look) {
  switch (look) {
    case ButtonLook::Over:
      return swf::ButtonOver;
    case ButtonLook::Down:
      return swf::ButtonDown;
    case ButtonLook::Up:
      break;
  }
  return swf::ButtonUp;
}

// Depth-first over the display list, extending `depths` on the way down and undoing it on the way
// back; a button ends its branch, and clips nested deeper than 64 levels are not searched.
void ListInto(const Clip& clip, std::vector<int32_t>& depths, std::vector<ButtonPath>& out, int nesting) {
  constexpr int kDeepest = 64;
  if (nesting > kDeepest) return;
  for (const auto& [depth, instance] : clip.displayList().instances()) {
    depths.push_back(depth);
    if (instance.button) {
      out.push_back({depths, instance.button->serial});
    } else if (instance.clip) {
      ListInto(*instance.clip, depths, out, nesting + 1);
    }
    depths.pop_back();
  }
}

}  // namespace

void ShowButtonLook(PlacedInstance& instance, ButtonLook look) {
  if (!instance.button || !instance.clip || !instance.button->definition) return;
  instance.button->look = look;
  const uint8_t flag = StateFlag(look);
  std::map<uint16_t, const swf::ButtonRecord*> wanted;
  for (const swf::ButtonRecord& record : instance.button->definition->records) {
    if (record.states & flag) wanted[record.depth] = &record;  // a later record at a depth replaces an earlier one
  }
  Clip& content = *instance.clip;
  // Depths are gathered first and removed afterwards, so the display list does not change while it
  // is iterated.
  std::vector<Depth> gone;
  for (const auto& [depth, child] : content.displayList().instances()) {
    if (!wanted.contains(depth)) gone.push_back(depth);
  }
  for (const Depth depth : gone) content.removeChild(depth);
  for (const auto& [depth, record] : wanted) {
    swf::PlaceObjectTag tag;
    tag.depth = depth;
    tag.characterId = record->characterId;
    tag.matrix = record->matrix;
    tag.colorTransform = record->colorTransform;
    // The record's filters and blend mode, as PlaceObject3 would give them.
    tag.hasFilters = true;
    tag.filters = record->filters;
    tag.blendMode = record->blendMode == 0 ? uint8_t(swf::BlendMode::Normal) : record->blendMode;
    const PlacedInstance* existing = content.displayList().at(depth);
    // When the same character already sits at that depth, it is moved in place rather than placed
    // anew.
    tag.move = existing && existing->characterId == record->characterId;
    content.placeChild(tag);
  }
}

std::vector<ButtonPath> ListButtons(const Clip& root) {
  std::vector<ButtonPath> buttons;
  std::vector<int32_t> depths;
  ListInto(root, depths, buttons, 0);
  return buttons;
}

// The clip's address serves as its serial.
uint64_t PointerClipSerial(const Clip& clip) { return reinterpret_cast<uintptr_t>(&clip); }

Clip* FindPointerClip(Clip& root, const ButtonPath& path) {
  Clip* clip = &root;
  // Each step must be a clip that is not a button; an empty path ends at the root itself.
  for (const int32_t depth : path.depths) {
    PlacedInstance* instance = clip->displayList().at(depth);
    if (!instance || !instance->clip || instance->button) return nullptr;
    clip = instance->clip.get();
  }
  // The address is checked against the clip found, never followed.
  return path.clip && PointerClipSerial(*clip) == path.serial ? clip : nullptr;
}

std::optional<FoundButton> FindButton(Clip& root, const ButtonPath& path) {
  if (path.clip) return std::nullopt;
  Clip* holder = &root;
  for (size_t i = 0; i < path.depths.size(); ++i) {
    PlacedInstance* instance = holder->displayList().at(path.depths[i]);
    if (!instance) return std::nullopt;
    // Only the last step may be a button, and its serial must match, so another button placed
    // later at that depth is not taken for the old one.
    if (i + 1 == path.depths.size()) {
      if (!instance->button || instance->button->serial != path.serial) return std::nullopt;
      return FoundButton{instance, holder};
    }
    if (!instance->clip || instance->button) return std::nullopt;
    holder = instance->clip.get();
  }
  return std::nullopt;
}

bool ButtonEvents::isMenu(const ButtonPath& path) {
  if (path.clip) return false;
  const auto found = FindButton(root_, path);
  return found && found->instance->button->definition->trackAsMenu;
}

void ButtonEvents::transition(const ButtonPath& path, uint16_t condition, ButtonLook look) {
  if (path.clip) {
    if (Clip* clip = FindPointerClip(root_, path)) {
      clip->showPointerLook(look);
      clip->pointerTransition(condition);
    }
    return;
  }
  const auto found = FindButton(root_, path);
  if (!found) return;  // the button went (a goto removed it)
  ShowButtonLook(*found->instance, look);
  if (sound::FilmSound* sound = root_.context().sound) {
    sound->buttonTransition(*found->instance->button->definition, condition, found->holder);
  }
  for (const swf::ButtonAction& action : found->instance->button->definition->actions) {
    if (action.conditions & condition) {
      // Each action whose condition bits include this transition is queued against the holder, the
      // clip containing the button, and runs when the queue runs.
      root_.context().queue({found->holder->aliveToken(), found->holder, action.actions.code});
    }
  }
  // Then its handlers set by scripts (onPress, onRelease...).
  if (found->instance->clip) found->instance->clip->pointerTransition(condition);
}

namespace {

// The number a button's key condition gives a key: its own for the keys
// that type nothing, the character for the others.
int ButtonKeyOf(int code, int ascii) {
  // Left arrow (code 37) gives 1, while a key typing 'a' gives 97; a key that types nothing and is
  // not listed gives 0.
  switch (code) {
    case 37: return 1;   // left
    case 39: return 2;   // right
    case 36: return 3;   // home
    case 35: return 4;   // end
    case 45: return 5;   // insert
    case 46: return 6;   // delete
    case 8: return 8;    // backspace
    case 13: return 13;  // enter
    case 38: return 14;  // up
    case 40: return 15;  // down
    case 33: return 16;  // page up
    case 34: return 17;  // page down
    case 9: return 18;   // tab
    case 27: return 19;  // escape
    default: return ascii >= 32 && ascii <= 126 ? ascii : 0;
  }
}

}  // namespace

bool ButtonEvents::keyPressed(int code, int ascii) {
  const int key = ButtonKeyOf(code, ascii);
  if (key == 0) return false;
  // Buttons are tried in ListButtons order, skipping those disabled by script; the first with an
  // action for the key queues every such action and ends the search.
  for (const ButtonPath& path : ListButtons(root_)) {
    const auto found = FindButton(root_, path);
    if (!found || (found->instance->clip && !found->instance->clip->enabledByScript())) continue;
    bool handled = false;
    for (const swf::ButtonAction& action : found->instance->button->definition->actions) {
      if (action.keyCode != key) continue;
      root_.context().queue({found->holder->aliveToken(), found->holder, action.actions.code});
      handled = true;
    }
    if (handled) return true;
  }
  return false;
}

void ButtonEvents::clickByKey(const Clip& button) {
  for (const ButtonPath& path : ListButtons(root_)) {
    const auto found = FindButton(root_, path);
    if (!found || found->instance->clip.get() != &button) continue;
    // A press and then a release inside the button, as a mouse click would give.
    transition(path, swf::ConditionOverUpToOverDown, ButtonLook::Down);
    transition(path, swf::ConditionOverDownToOverUp, ButtonLook::Over);
    return;
  }
}

void ButtonEvents::moved(const std::optional<ButtonPath>& over) {
  if (down_) {
    movedWhileDown(over);
    return;
  }
  // ButtonPath equality compares depths, serial and the clip flag, so the same button placed anew
  // counts as a different one.
  if (over == hovered_) return;
  if (hovered_) transition(*hovered_, swf::ConditionOverUpToIdle, ButtonLook::Up);
  hovered_ = over;
  if (over) transition(*over, swf::ConditionIdleToOverUp, ButtonLook::Over);
}

void ButtonEvents::movedWhileDown(const std::optional<ButtonPath>& over) {
  // Leaving a held menu button releases it; with nothing held, the code below may then press the
  // menu button the pointer came to.
  if (held_ && isMenu(*held_)) {
    if (over == held_) return;
    // A menu button lets go when the pointer leaves it.
    transition(*held_, swf::ConditionOverDownToIdle, ButtonLook::Up);
    held_.reset();
    hovered_.reset();
  }
  if (held_) {
    const bool inside = over == held_;
    // Transitions fire only when the pointer crosses the held button's edge, not on every move.
    if (inside == heldInside_) return;
    heldInside_ = inside;
    if (inside) {
      transition(*held_, swf::ConditionOutDownToOverDown, ButtonLook::Down);
    } else {
      transition(*held_, swf::ConditionOverDownToOutDown, ButtonLook::Over);
    }
    return;
  }
  // Nothing held: a menu button the pointer comes to goes down.
  if (over && over != hovered_ && isMenu(*over)) {
    transition(*over, swf::ConditionIdleToOverDown, ButtonLook::Down);
    held_ = over;
    heldInside_ = true;
    hovered_ = over;
  }
}

void ButtonEvents::pressed(const std::optional<ButtonPath>& over) {
  if (down_) return;
  // Runs before down_ is set, so it acts as a plain rollover; with no hovered button, down_ still
  // turns on, and later moves go to movedWhileDown, where dragging onto a menu button presses it.
  moved(over);  // a press may come without a move before it
  down_ = true;
  if (!hovered_) return;
  held_ = hovered_;
  heldInside_ = true;
  transition(*held_, swf::ConditionOverUpToOverDown, ButtonLook::Down);
}

void ButtonEvents::released(const std::optional<ButtonPath>& over) {
  if (!down_) {
    moved(over);
    return;
  }
  down_ = false;
  if (held_) {
    const ButtonPath held = *held_;
    held_.reset();
    // hovered_ is set or reset here so the final moved(over) rolls over only a button other than
    // one released inside.
    if (over == held) {
      hovered_ = held;
      transition(held, swf::ConditionOverDownToOverUp, ButtonLook::Over);
    } else {
      hovered_.reset();
      transition(held, swf::ConditionOutDownToIdle, ButtonLook::Up);
    }
  }
  moved(over);  // the button now under the pointer, if another, is rolled over
}

}  // namespace movie
