#pragma once
// Events of the player that films hear through the listeners of Key, Mouse,
// Stage and Selection. The host calls the first ones from its input and its
// view; the built-ins call the others when a script changes the stage or the
// focus. Each sends the event through the object's broadcastMessage.
#include <span>

#include "flash/avm1/StageState.h"
#include "flash/avm1/Value.h"

namespace avm1 {

class Object;
class Runtime;

// The object that has the keyboard focus, if it is still on the stage.
Object* LiveFocus(Runtime& runtime);

// A key went down or up: the key table follows, then onKeyDown / onKeyUp
// of the clip or button that has the focus and of Key's listeners.
// `code` is in the numbering films use (Key.LEFT...), `ascii` the character
// it typed, 0 for none.
void KeyPressed(Runtime& runtime, int code, int ascii);
void KeyReleased(Runtime& runtime, int code, int ascii);

enum class MouseEvent { Down, Up, Move };
void MouseChanged(Runtime& runtime, MouseEvent event);

// The host's view has a new size in pixels (onResize when the film sees it).
void ViewResized(Runtime& runtime, int width, int height);

// Stage.displayState: onResize when the stage's size follows, then onFullScreen.
void SetFullScreen(Runtime& runtime, bool fullScreen);

// Stage.scaleMode: onResize when the stage's size changes with it.
void SetScaleMode(Runtime& runtime, ScaleMode mode);

// Selection.setFocus: the clip losing the focus hears onKillFocus, the one
// gaining it onSetFocus, then Selection's listeners onSetFocus(old, new).
// `clip` is null to leave no focus.
void MoveFocus(Runtime& runtime, Object* clip);

}  // namespace avm1
