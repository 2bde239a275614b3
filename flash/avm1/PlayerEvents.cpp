/*
 * Turns host input and script changes to the stage or focus into player events. Each entry point
 * first updates the player's state (key table, button state, stage size or focus), then calls the
 * focused object's handler where there is one, then broadcasts to the built-in Key, Mouse, Stage
 * or Selection object. Stage changes record the size beforehand and send onResize only when width
 * or height differ afterwards. The focus is always read through LiveFocus, so a clip that left the
 * stage counts as no focus.
 */
#include "flash/avm1/PlayerEvents.h"

#include "flash/avm1/StageText.h"
#include "flash/avm1/TextEditing.h"

#include <string>
#include <utility>
#include <vector>

#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"

namespace avm1 {

namespace {

// Builds the argument list with the event name first, then the extra arguments: onFullScreen with
// true sends ["onFullScreen", true]. A null broadcaster sends nothing.
void Broadcast(Runtime& runtime, Object* broadcaster, const char* event, std::span<const Value> args = {}) {
  if (!broadcaster) return;
  std::vector<Value> message;
  message.reserve(args.size() + 1);
  message.emplace_back(event);
  message.insert(message.end(), args.begin(), args.end());
  runtime.callMethod(broadcaster, "broadcastMessage", message);
}

using StageSize = std::pair<int, int>;

StageSize SizeOf(const StageState& stage) { return {stage.width(), stage.height()}; }

// Stage listeners hear onResize whenever what Stage.width and height say changes.
void ResizedSince(Runtime& runtime, StageSize before) {
  // Compares the pair, so a scale-mode change that leaves the stage at 550 by 400 broadcasts no
  // onResize.
  if (SizeOf(runtime.player().stage) != before) Broadcast(runtime, runtime.player().stageObject, "onResize");
}

}  // namespace

Object* LiveFocus(Runtime& runtime) {
  Object* focus = runtime.player().focus;
  // A clip that left the stage took the focus with it.
  if (const auto* left = dynamic_cast<const ClipObject*>(focus); left && !left->clip()) return nullptr;
  return focus;
}

// The focused clip or button, which hears keys itself (text fields do not).
Object* FocusHearingKeys(Runtime& runtime) {
  auto* focus = dynamic_cast<ClipObject*>(LiveFocus(runtime));
  return focus && !focus->isText() ? focus : nullptr;
}

void KeyPressed(Runtime& runtime, int code, int ascii) {
  runtime.player().keys.press(code, ascii);
  // The key table is updated first, so handlers reading Key see the new state; the focused clip
  // hears before Key's listeners.
  if (Object* focus = FocusHearingKeys(runtime)) runtime.callMethod(focus, "onKeyDown", {});
  Broadcast(runtime, runtime.player().keyObject, "onKeyDown");
}

void KeyReleased(Runtime& runtime, int code, int ascii) {
  runtime.player().keys.release(code, ascii);
  if (Object* focus = FocusHearingKeys(runtime)) runtime.callMethod(focus, "onKeyUp", {});
  Broadcast(runtime, runtime.player().keyObject, "onKeyUp");
}

void MouseChanged(Runtime& runtime, MouseEvent event) {
  constexpr int kLeftButton = 1;
  // Only Down and Up change button 1; Move leaves it as it was.
  if (event == MouseEvent::Down) runtime.player().keys.pressButton(kLeftButton);
  if (event == MouseEvent::Up) runtime.player().keys.releaseButton(kLeftButton);
  const char* name = event == MouseEvent::Down ? "onMouseDown" : event == MouseEvent::Up ? "onMouseUp" : "onMouseMove";
  Broadcast(runtime, runtime.player().mouseObject, name);
}

void ViewResized(Runtime& runtime, int width, int height) {
  StageState& stage = runtime.player().stage;
  const StageSize before = SizeOf(stage);
  stage.setViewSize(width, height);
  ResizedSince(runtime, before);
}

void SetFullScreen(Runtime& runtime, bool fullScreen) {
  StageState& stage = runtime.player().stage;
  // An unchanged state sends no events at all, not even onFullScreen.
  if (stage.fullScreen == fullScreen) return;
  const StageSize before = SizeOf(stage);
  stage.fullScreen = fullScreen;
  ResizedSince(runtime, before);
  // Listeners hear onResize before onFullScreen.
  const Value args[] = {Value(fullScreen)};
  Broadcast(runtime, runtime.player().stageObject, "onFullScreen", args);
}

void SetScaleMode(Runtime& runtime, ScaleMode mode) {
  StageState& stage = runtime.player().stage;
  const StageSize before = SizeOf(stage);
  stage.scaleMode = mode;
  ResizedSince(runtime, before);
}

void MoveFocus(Runtime& runtime, Object* clip) {
  PlayerState& player = runtime.player();
  Object* old = LiveFocus(runtime);
  // The assignment still runs here: a focus that left the stage reads as null, so moving the focus
  // to null clears the stale pointer without sending any events.
  if (old == clip) {
    player.focus = clip;
    return;
  }
  // The clip losing the focus still has it while it hears so.
  const Value toNew[] = {Value(clip)};
  // player.focus is still the old clip during onKillFocus.
  if (old) runtime.callMethod(old, "onKillFocus", toNew);
  player.focus = clip;
  // A text field's contents are selected before it hears onSetFocus.
  if (auto* field = dynamic_cast<ClipObject*>(clip); field && field->clip() && field->clip()->textField()) {
    SelectAll(*field->clip()->textField());
  }
  const Value fromOld[] = {Value(old)};
  if (clip) runtime.callMethod(clip, "onSetFocus", fromOld);
  const Value both[] = {Value(old), Value(clip)};
  // The old value is null when nothing had the focus.
  Broadcast(runtime, player.selectionObject, "onSetFocus", both);
}

}  // namespace avm1
