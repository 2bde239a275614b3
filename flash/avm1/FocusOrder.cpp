/*
 * Builds the Tab order by walking each level's display list, collecting visible tab-enabled
 * objects as candidates with an optional tabIndex and a place on the stage, then sorting them.
 * MoveFocusByTab steps through that order, and MoveFocusByClick searches the levels from the top
 * for a selectable text field under the pointer; both hand their choice to MoveFocus. CanTakeFocus
 * decides what Selection.setFocus may focus. Both walks give up below a fixed nesting depth, so a
 * deep or looping display list cannot exhaust the stack.
 */
#include "flash/avm1/FocusOrder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "flash/avm1/ClipObject.h"
#include "flash/avm1/PlayerEvents.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/StageText.h"

namespace avm1 {

namespace {

constexpr int kDeepestNesting = 64;
constexpr int kLevels = 16;  // levels searched for focusable objects
constexpr double kTwipsPerPixel = 20;  // the mouse position is kept in twips

bool IsInputField(StageClip& clip) {
  StageText* text = clip.textField();
  return text && text->settings().input;
}

// Whether Tab visits the object when nothing says otherwise.
bool TabbableByKind(StageClip& clip) {
  if (clip.isButton()) return true;
  if (clip.textField()) return IsInputField(clip);
  return clip.actsAsButton();
}

struct Candidate {
  Object* object;
  std::optional<double> tabIndex;
  double place;  // y * 6 + x of the top-left corner, in twips
};

// Depth-first in display-list order, so candidates arrive lowest depth first and level by level;
// the stable sorts below keep that order among ties.
void Collect(Runtime& runtime, StageClip& clip, std::vector<Candidate>& out, int nesting) {
  if (nesting > kDeepestNesting) return;
  std::vector<StageClip*> children;
  clip.children(children);
  for (StageClip* child : children) {
    // The continue also skips the recursion, so an invisible clip hides its whole subtree, as does
    // a child with no script object.
    if (child->number(PropVisible) == 0) continue;
    ClipObject* object = child->object();
    if (!object) continue;
    const Value enabled = runtime.getMember(object, "tabEnabled");
    const bool tabbable =
        enabled.isUndefined() ? TabbableByKind(*child) : ToBoolean(enabled, runtime.version());
    if (tabbable) {
      const Value index = runtime.getMember(object, "tabIndex");
      const StageRect bounds = child->boundsIn(nullptr);
      Candidate candidate{object, std::nullopt, 0};
      // A tabIndex that is not a number, or is NaN or infinite, counts as no tabIndex at all.
      if (index.isNumber() && std::isfinite(index.number())) candidate.tabIndex = index.number();
      // Pixels times 20 give twips, rounded so that nearby objects compare as integers; a field at
      // x 10, y 5 gets 100 * 6 + 200 = 800. Objects with empty bounds keep place 0 and sort first.
      if (!bounds.empty) candidate.place = std::round(bounds.yMin * 20) * 6 + std::round(bounds.xMin * 20);
      out.push_back(candidate);
    }
    const Value tabChildren = runtime.getMember(object, "tabChildren");
    const bool insides = tabChildren.isUndefined() || ToBoolean(tabChildren, runtime.version());
    // Text fields and buttons are leaves here: their insides are never searched, even when
    // tabChildren allows it.
    if (insides && !child->textField() && !child->isButton()) Collect(runtime, *child, out, nesting + 1);
  }
}

// The topmost visible text field under the point that a click may focus (a
// selectable one), searched from the highest depth down.
StageClip* FieldUnder(StageClip& clip, double x, double y, int nesting) {
  if (nesting > kDeepestNesting) return nullptr;
  std::vector<StageClip*> children;
  clip.children(children);
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if ((*child)->number(PropVisible) == 0) continue;
    if (StageText* text = (*child)->textField()) {
      if (!(*child)->hitTest(x, y, false)) continue;
      if (text->settings().selectable) return *child;
      // Returning null rather than continuing means a hit on a non-selectable field stops the
      // whole search, including the lower levels in MoveFocusByClick.
      return nullptr;  // a field that takes no clicks covers what lies under it
    }
    // Buttons neither match nor let the search reach their insides.
    if ((*child)->isButton()) continue;
    if (StageClip* found = FieldUnder(**child, x, y, nesting + 1)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<Object*> TabOrder(Runtime& runtime) {
  std::vector<Candidate> candidates;
  if (StageHost* stage = runtime.stage()) {
    for (int level = 0; level < kLevels; ++level) {
      if (StageClip* root = stage->level(level)) Collect(runtime, *root, candidates, 0);
    }
  }
  // One candidate with a finite tabIndex is enough to switch the whole order to tabIndex mode.
  const bool custom = std::any_of(candidates.begin(), candidates.end(), [](const Candidate& c) { return c.tabIndex; });
  if (custom) {
    // Objects without a tabIndex drop out, and the stable sort keeps display-list order among
    // equal indexes.
    std::erase_if(candidates, [](const Candidate& c) { return !c.tabIndex; });
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return *a.tabIndex < *b.tabIndex; });
  } else {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.place < b.place; });
    // After the sort, equal places sit side by side, so unique keeps only the first of each run,
    // the one met earliest in the walk.
    auto last = std::unique(candidates.begin(), candidates.end(),
                            [](const Candidate& a, const Candidate& b) { return a.place == b.place; });
    candidates.erase(last, candidates.end());
  }
  std::vector<Object*> order;
  order.reserve(candidates.size());
  for (const Candidate& candidate : candidates) order.push_back(candidate.object);
  return order;
}

void MoveFocusByTab(Runtime& runtime, bool backwards) {
  std::vector<Object*> order = TabOrder(runtime);
  if (order.empty()) return;
  if (backwards) std::reverse(order.begin(), order.end());
  const auto current = std::find(order.begin(), order.end(), runtime.player().focus);
  // A focus that is missing from the order (none, or an object Tab does not visit) and a focus on
  // the last entry both go to the front. After the reversal, that front is the forward order's
  // last object.
  const bool atEnd = current == order.end() || current + 1 == order.end();
  MoveFocus(runtime, atEnd ? order.front() : *(current + 1));
}

void MoveFocusByClick(Runtime& runtime) {
  // Before version 6 a click never moves the focus.
  if (runtime.version() < 6) return;
  StageHost* stage = runtime.stage();
  if (!stage) return;
  const PlayerState& player = runtime.player();
  StageClip* field = nullptr;
  // The highest level is searched first and the loop stops at the first field found, so upper
  // levels cover lower ones.
  for (int level = kLevels - 1; level >= 0 && !field; --level) {
    if (StageClip* root = stage->level(level)) {
      // The mouse position is kept in twips, but hit tests take pixels.
      field = FieldUnder(*root, player.mouseX / kTwipsPerPixel, player.mouseY / kTwipsPerPixel, 0);
    }
  }
  Object* target = field ? static_cast<Object*>(field->object()) : nullptr;
  // With no field under the pointer, the target is null, which takes the focus away; MoveFocus
  // runs only when the target differs from the current focus.
  if (target != player.focus) MoveFocus(runtime, target);
}

bool CanTakeFocus(Runtime& runtime, Object* object) {
  auto* display = dynamic_cast<ClipObject*>(object);
  StageClip* clip = display ? display->clip() : nullptr;
  // A level's root clip has no parent and never takes the focus.
  if (!clip || !clip->parentClip()) return false;
  // Text fields are objects that take the focus from version 6 on.
  if (clip->textField()) return runtime.version() >= 6;
  if (clip->isButton()) return true;
  const Value focusEnabled = runtime.getMember(object, "focusEnabled");
  // Any value that converts to true for the film's version enables the focus.
  return ToBoolean(focusEnabled, runtime.version()) || clip->actsAsButton();
}

}  // namespace avm1
