/*
 * Tracks key and mouse-button state by code, ignoring codes outside the table, and maps typed
 * characters to key codes. Keys and buttons share the down and toggled arrays; only keys update
 * the last code and ASCII.
 */
#include "flash/avm1/KeyTable.h"

namespace avm1 {

void KeyTable::press(int code, int ascii) {
  if (!inRange(code)) return;
  pressButton(code);
  // A release also becomes the last key, so Key.getCode answers the released key afterwards.
  lastCode_ = code;
  lastAscii_ = ascii;
}

void KeyTable::release(int code, int ascii) {
  if (!inRange(code)) return;
  releaseButton(code);
  lastCode_ = code;
  lastAscii_ = ascii;
}

void KeyTable::pressButton(int code) {
  if (!inRange(code)) return;
  // A key held down repeats its press; it flips only on the first.
  if (!down_[code]) toggled_[code] = !toggled_[code];
  down_[code] = true;
}

void KeyTable::releaseButton(int code) {
  if (inRange(code)) down_[code] = false;
}

int KeyCodeForCharacter(char32_t c, bool numpad) {
  if (numpad) {
    // Keypad digits run from 96, so '7' gives 96 + 7 = 103.
    if (c >= '0' && c <= '9') return 96 + static_cast<int>(c - '0');
    switch (c) {
      case '*': return 106;
      case '+': return 107;
      case '-': return 109;
      case '.': return 110;
      case '/': return 111;
      default: return 0;
    }
  }
  // Lowercase letters map to their capital's code: 'q' gives 81, the code for 'Q'.
  if (c >= 'a' && c <= 'z') return static_cast<int>(c - 'a' + 'A');
  if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') return static_cast<int>(c);
  switch (c) {
    // Shifted digit symbols give the digit key's code, so '(' gives the code of '9'.
    case ')': return '0';
    case '!': return '1';
    case '@': return '2';
    case '#': return '3';
    case '$': return '4';
    case '%': return '5';
    case '^': return '6';
    case '&': return '7';
    case '*': return '8';
    case '(': return '9';
    case ';': case ':': return 186;
    case '=': case '+': return 187;
    case ',': case '<': return 188;
    case '-': case '_': return 189;
    case '.': case '>': return 190;
    case '/': case '?': return 191;
    case '`': case '~': return 192;
    case '[': case '{': return 219;
    case '\\': case '|': return 220;
    case ']': case '}': return 221;
    case '\'': case '"': return 222;
    default: return 0;
  }
}

int AsciiOfKey(int code) {
  switch (code) {
    // Backspace, Tab, Enter, Escape and Space type the character equal to their code.
    case 8: case 9: case 13: case 27: case 32: return code;
    case 46: return 127;
    default: return 0;
  }
}

}  // namespace avm1
