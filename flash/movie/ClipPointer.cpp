// What the pointer and the keys do to clips: clips with pointer handlers act
// as buttons, and every clip hears mouse and key events.
#include <string_view>

#include "flash/avm1/ClipObject.h"
#include "flash/movie/Clip.h"
#include "flash/movie/Movie.h"
#include "flash/swf/ButtonDefinitions.h"

namespace movie {

namespace {

// A button transition as a clip hears it: its clip event and its handler.
struct PointerEvent {
  uint16_t condition;
  uint32_t clipEvent;
  const char* handler;
};

constexpr PointerEvent kPointerEvents[] = {
    {swf::ConditionIdleToOverUp, swf::ClipEventRollOver, "onRollOver"},
    {swf::ConditionOverUpToIdle, swf::ClipEventRollOut, "onRollOut"},
    {swf::ConditionOverUpToOverDown, swf::ClipEventPress, "onPress"},
    {swf::ConditionOverDownToOverUp, swf::ClipEventRelease, "onRelease"},
    {swf::ConditionOutDownToIdle, swf::ClipEventReleaseOutside, "onReleaseOutside"},
    {swf::ConditionOverDownToOutDown, swf::ClipEventDragOut, "onDragOut"},
    {swf::ConditionOutDownToOverDown, swf::ClipEventDragOver, "onDragOver"},
};

constexpr uint32_t kPointerClipEvents = swf::ClipEventRollOver | swf::ClipEventRollOut | swf::ClipEventPress |
                                        swf::ClipEventRelease | swf::ClipEventReleaseOutside |
                                        swf::ClipEventDragOut | swf::ClipEventDragOver;

const char* InputHandler(uint32_t clipEvent) {
  switch (clipEvent) {
    case swf::ClipEventMouseDown:
      return "onMouseDown";
    case swf::ClipEventMouseUp:
      return "onMouseUp";
    case swf::ClipEventMouseMove:
      return "onMouseMove";
    default:
      return nullptr;  // a clip's onKeyDown and onKeyUp wait for the keyboard focus
  }
}

}  // namespace

bool Clip::enabledByScript() const {
  // `enabled = false` (anywhere up the prototypes) turns the button off.
  const avm1::Object* holder = object_;
  for (int hops = 0; holder && hops < 256; holder = holder->proto(), ++hops) {
    if (const avm1::Property* enabled = holder->own("enabled"); enabled && !enabled->isVirtual()) {
      return !enabled->value.isBoolean() || enabled->value.boolean();
    }
  }
  return true;
}

bool Clip::actsAsButton() const {
  if (unloading_ || !parent_ || !enabledByScript()) return false;
  const PlacedInstance* instance = placement();
  if (instance && instance->clipActions) {
    for (const swf::ClipAction& action : *instance->clipActions) {
      if (action.events & kPointerClipEvents) return true;
    }
  }
  for (const PointerEvent& event : kPointerEvents) {
    if (mayHandle(event.handler)) return true;
  }
  return false;
}

void Clip::pointerTransition(uint16_t buttonCondition) {
  if (unloading_) return;
  for (const PointerEvent& event : kPointerEvents) {
    if (!(event.condition & buttonCondition)) continue;
    queueClipEvent(event.clipEvent);
    if (mayHandle(event.handler)) context_.queue({alive_, this, nullptr, ClipJob::Handler, event.handler});
  }
}

void Clip::showPointerLook(ButtonLook look) {
  const char* label = look == ButtonLook::Up ? "_up" : look == ButtonLook::Over ? "_over" : "_down";
  const int frame = findLabel(label);
  if (frame < 0) return;
  gotoFrame(frame);
  stop();
}

void Clip::queueInputEvent(uint32_t clipEvent) {
  // A button hears the pointer through its transitions only.
  if (unloading_ || isButton()) return;
  queueClipEvent(clipEvent);
  const char* handler = InputHandler(clipEvent);
  if (handler && mayHandle(handler)) context_.queue({alive_, this, nullptr, ClipJob::Handler, handler});
}

}  // namespace movie
