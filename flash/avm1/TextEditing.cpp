/*
 * Turns typed characters and editing keys into changes of the focused input field's text and
 * selection. Both entry points first look up the focused input field and do nothing when there is
 * none. Each then clamps and orders the selection against the current character length before
 * using it. A text change goes through Replace, which collapses the selection after the new text,
 * and then through Changed, which writes the variable and broadcasts onChanged; caret moves change
 * only the selection and notify no one.
 */
#include "flash/avm1/TextEditing.h"

#include <algorithm>

#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/StageText.h"
#include "flash/avm1/StringText.h"

namespace avm1 {

namespace {

// Key codes as EditFocusByKey receives them; any other code is ignored.
constexpr int kBackspace = 8, kEnter = 13, kEnd = 35, kHome = 36, kLeft = 37, kRight = 39, kDelete = 46;

// Field text is always counted in UTF-8 characters, whatever the film's version.
int Length(const StageText& text) { return static_cast<int>(CharLength(text.text(), true)); }

// The focused object when it is an input field: its object and its text.
struct FocusedField {
  ClipObject* object = nullptr;
  StageText* text = nullptr;
};

FocusedField FocusedInput(Runtime& runtime) {
  auto* object = dynamic_cast<ClipObject*>(runtime.player().focus);
  StageClip* clip = object ? object->clip() : nullptr;
  StageText* text = clip ? clip->textField() : nullptr;
  // An empty result, with a null text, is how callers learn that there is nothing to edit.
  if (!text || !text->settings().input) return {};
  return {object, text};
}

void Collapse(StageText::Selection& selection, int at) { selection = {at, at, at}; }

// Writes what the user changed to the field's variable and tells its listeners.
void Changed(Runtime& runtime, const FocusedField& field) {
  const std::string& variable = field.text->settings().variable;
  StageClip* parent = field.object->clip() ? field.object->clip()->parentClip() : nullptr;
  // The variable is set on the parent clip's object, and only when a variable name is given and
  // the clip has a parent.
  if (!variable.empty() && parent) runtime.setVariableText(parent->object(), variable, field.text->text());
  const Value args[] = {Value("onChanged"), Value(static_cast<Object*>(field.object))};
  runtime.callMethod(field.object, "broadcastMessage", args);
}

void Replace(StageText& text, int begin, int end, const std::string& with, int insertedChars) {
  text.replaceRangeInNewFormat(begin, end, with);
  // The caret lands after the inserted text, counted in characters, not bytes.
  Collapse(text.selection, begin + insertedChars);
}

// What a restricted field takes for `c`: itself, or for a Latin letter the
// same letter in the other case when only that case is let in; 0 for nothing.
char32_t Admitted(std::string_view restrict, char32_t c) {
  if (RestrictAllows(restrict, c)) return c;
  char32_t other = c;
  // Example: with restrict "A-Z", 'a' is refused but its partner 'A' is let in, so 'A' is taken.
  if (c >= U'a' && c <= U'z') other = c - U'a' + U'A';
  if (c >= U'A' && c <= U'Z') other = c - U'A' + U'a';
  return other != c && RestrictAllows(restrict, other) ? other : 0;
}

}  // namespace

void SelectAll(StageText& text) {
  const int length = Length(text);
  text.selection = {0, length, length};
}

bool RestrictAllows(std::string_view restrict, char32_t c) {
  std::u32string list;
  // The restrict string is first read as UTF-8 characters into a list, so the indexes below count
  // characters.
  for (size_t i = 0; i < CharLength(restrict, true); ++i) list += static_cast<char32_t>(*CharCodeAt(restrict, i, true));
  if (list.empty()) return true;
  // A leading "^" starts from everything allowed; otherwise nothing is allowed until it is listed.
  // Later entries override earlier ones, so "a-z^m" keeps m out but lets b in.
  bool allowed = list.front() == U'^';
  bool including = true;
  // Where a "-" ranges from: the last character listed, or the first of all.
  char32_t rangeStart = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    char32_t listed = list[i];
    if (listed == U'^') {
      // Each "^" flips between letting in and keeping out, and a "-" right after it ranges from
      // the first character of all.
      including = !including;
      rangeStart = 0;
      continue;
    }
    if (listed == U'-') {
      // A range to the next character; from the start of all characters
      // when nothing stands before it. Dashes in a row count as one.
      while (i + 1 < list.size() && list[i + 1] == U'-') ++i;
      if (i + 1 == list.size()) break;
      listed = list[++i];
      if (listed == U'\\' && i + 1 < list.size()) listed = list[++i];
      if (c >= rangeStart && c <= listed) allowed = including;
      // Reset, so in "a-c-e" the second dash ranges from the first character of all up to e.
      rangeStart = 0;
      continue;
    }
    if (listed == U'\\') {
      if (i + 1 == list.size()) break;  // escapes nothing
      listed = list[++i];
    }
    if (c == listed) allowed = including;
    rangeStart = listed;
  }
  return allowed;
}

void TypeIntoFocus(Runtime& runtime, const std::u32string& typed) {
  const FocusedField field = FocusedInput(runtime);
  if (!field.text) return;
  StageText& text = *field.text;
  const TextFieldSettings& settings = text.settings();
  std::string inserted;
  int count = 0;
  for (char32_t c : typed) {
    if (c < 0x20 || c == 0x7F) continue;  // control characters are keys, not text
    if (settings.restrict) c = Admitted(*settings.restrict, c);
    if (c == 0) continue;
    AppendUtf8(inserted, static_cast<uint32_t>(c));
    ++count;
  }
  const int length = Length(text);
  const int begin = std::clamp(std::min(text.selection.begin, text.selection.end), 0, length);
  const int end = std::clamp(std::max(text.selection.begin, text.selection.end), 0, length);
  if (settings.maxChars > 0) {
    // room is maxChars less the characters that remain once the selection is removed. Example:
    // maxChars 5, length 4 and one character selected give room 5 - 3 = 2.
    const int room = std::max(0, settings.maxChars - (length - (end - begin)));
    if (count > room) {
      inserted = CharSubstring(inserted, 0, static_cast<size_t>(room), true);
      count = room;
    }
  }
  // When nothing is left to insert, as when the field is full or every character was refused,
  // nothing changes and no onChanged is sent.
  if (count == 0) return;
  Replace(text, begin, end, inserted, count);
  Changed(runtime, field);
}

void EditFocusByKey(Runtime& runtime, int code) {
  const FocusedField field = FocusedInput(runtime);
  if (!field.text) return;
  StageText& text = *field.text;
  const int length = Length(text);
  const int begin = std::clamp(std::min(text.selection.begin, text.selection.end), 0, length);
  const int end = std::clamp(std::max(text.selection.begin, text.selection.end), 0, length);
  const int caret = std::clamp(text.selection.caret, 0, length);
  switch (code) {
    case kBackspace:
    case kDelete: {
      int from = begin, to = end;
      if (from == to) {
        // With nothing selected, Backspace takes the character before the selection point and
        // Delete the one after it. At the start or end there is none, so nothing happens.
        if (code == kBackspace && from > 0) --from;
        if (code == kDelete && to < length) ++to;
      }
      if (from == to) return;
      Replace(text, from, to, "", 0);
      Changed(runtime, field);
      return;
    }
    case kLeft:
      // A selection collapses to its left or right edge; otherwise the caret moves one character,
      // kept within 0..length.
      Collapse(text.selection, begin != end ? begin : std::max(0, caret - 1));
      return;
    case kRight:
      Collapse(text.selection, begin != end ? end : std::min(length, caret + 1));
      return;
    case kHome:
      Collapse(text.selection, 0);
      return;
    case kEnd:
      Collapse(text.selection, length);
      return;
    case kEnter:
      // A single-line field ignores Enter; a multiline one gets "\r" in place of the selection.
      if (!text.settings().multiline) return;
      Replace(text, begin, end, "\r", 1);
      Changed(runtime, field);
      return;
    default:
      return;
  }
}

}  // namespace avm1
