#pragma once
// The keyboard focus among what is on the stage: which clips, buttons and
// text fields can take it, and the order Tab moves it in.
//
// Tab visits, level by level and down each display list from the lowest
// depth, every object that is visible and tab-enabled: `tabEnabled` when set,
// else buttons, clips that act as buttons and input fields; `tabChildren =
// false` keeps a clip's insides out. When any of them has a `tabIndex`, only
// those are visited, by that number; otherwise by their place on the stage,
// read like lines of text that may slope a little: the top-left corner's
// y * 6 + x, and of two objects with the same such place only the first.
#include <vector>

namespace avm1 {

class Object;
class Runtime;

std::vector<Object*> TabOrder(Runtime& runtime);

// Tab (Shift+Tab with `backwards`): the focus moves to the next object in
// that order, or to the first when none has it or the last had it.
void MoveFocusByTab(Runtime& runtime, bool backwards);

// A press of the mouse button: a selectable text field under the
// pointer takes the focus; a press anywhere else takes it away.
void MoveFocusByClick(Runtime& runtime);

// Whether Selection.setFocus may give the object the focus: a text field,
// a button, or a clip that acts as a button or has `focusEnabled`.
bool CanTakeFocus(Runtime& runtime, Object* object);

}  // namespace avm1
