/*
 * Maps a desktop key to a film key code and character: F1 to F12 by offset, keys below 0x80
 * through the interpreter's character table, others through a fixed list; no code means nullopt.
 */
#include "flash/control/FilmKeys.h"

#include <utility>

#include "flash/avm1/KeyTable.h"

namespace flash {

namespace {

// Tab and Backtab share one film code.
const std::pair<int, int> kNamedKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},     {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},     {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},      {Qt::Key_Home, 36},       {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},       {Qt::Key_Right, 39},    {Qt::Key_Down, 40},       {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},   {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
};

}  // namespace

std::optional<FilmKey> FilmKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  FilmKey key;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
    // F1 to F12 run consecutively in both numberings: F3 gives 112 + 2 = 114.
    key.code = 112 + (qtKey - Qt::Key_F1);
  } else if (qtKey > 0 && qtKey < 0x80) {
    // Printable keys: Qt names them by their (capital) character.
    key.code = avm1::KeyCodeForCharacter(static_cast<char32_t>(qtKey), modifiers.testFlag(Qt::KeypadModifier));
    // A keypad lookup that finds nothing falls back to the plain character's code.
    if (key.code == 0) key.code = avm1::KeyCodeForCharacter(static_cast<char32_t>(qtKey));
  } else {
    for (const auto& [named, code] : kNamedKeys) {
      // A key missing from the list keeps code 0.
      if (named == qtKey) key.code = code;
    }
  }
  if (key.code == 0) return std::nullopt;
  // Control characters and DEL type nothing, so the code's own character is used instead.
  const bool typesText = !text.isEmpty() && text.front().unicode() >= 0x20 && text.front().unicode() != 0x7f;
  key.ascii = typesText ? text.front().unicode() : avm1::AsciiOfKey(key.code);
  return key;
}

}  // namespace flash
