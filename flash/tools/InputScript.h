#pragma once
// A recorded run of mouse and key input, read from the JSON form the
// conformance corpus uses: a list of events such as
//   {"type": "MouseDown", "pos": [134, 69], "btn": "Left"}
//   {"type": "KeyDown", "key": {"Char": "a"}}   {"type": "KeyDown", "key": "Tab"}
//   {"type": "TextInput", "codepoint": "a"}     {"type": "Wait"}
// "Wait" ends a batch: one batch is fed after each frame.
#include <optional>
#include <string>
#include <vector>

namespace flash::tools {

struct InputEvent {
  enum class Kind { MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, TextInput, TextEdit, Other };
  Kind kind = Kind::Other;
  double x = 0, y = 0;    // the pointer, in stage pixels
  bool leftButton = true; // MouseDown/MouseUp: only the left button reaches films
  int keyCode = 0;        // KeyDown/KeyUp: the code films see (Key.LEFT is 37); TextEdit: the editing key
  int ascii = 0;          // the character the key types, 0 for none
  std::u32string text;    // TextInput
};

struct InputScript {
  // The events fed after frame 1, after frame 2, ...
  std::vector<std::vector<InputEvent>> batches;
};

// Nullopt with `error` set when the text is not such a list.
std::optional<InputScript> ParseInputScript(const std::string& json, std::string* error = nullptr);

// The code films see for a key named as in the JSON form ("ArrowLeft",
// "Enter", "F1"); 0 for a name it does not know.
int KeyCodeForName(const std::string& name);

}  // namespace flash::tools
