#pragma once
// What the user does to the text field that has the keyboard focus: typing
// replaces the selection (within `maxChars` and what `restrict` lets in),
// the editing keys move the caret or delete, and each change is written to
// the field's variable and told to its onChanged listeners.
#include <string>
#include <string_view>

namespace avm1 {

class ClipObject;
class Runtime;
class StageText;

// A field that takes the focus has all its text selected.
void SelectAll(StageText& text);

// Whether `restrict` lets `c` in: the characters listed and ranges "a-z"
// are let in, those after a "^" kept out (a leading "^" lets in all the
// rest); "\\" makes the next character plain. A "-" with nothing before it
// ranges from the first character of all, one with nothing after it is
// ignored, and a range backwards holds its first character only.
bool RestrictAllows(std::string_view restrict, char32_t c);

// Characters typed into the focused field, if it is an input field. A
// Latin letter `restrict` refuses is taken in its other case when that one is let in.
void TypeIntoFocus(Runtime& runtime, const std::u32string& typed);
// An editing key (Backspace, Delete, the arrows, Home, End, Enter) pressed
// while an input field has the focus.
void EditFocusByKey(Runtime& runtime, int code);

}  // namespace avm1
