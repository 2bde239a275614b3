#pragma once
// The keyboard as scripts see it through Key: which keys are down, which
// lock keys are on, and the last key pressed. The host's input path feeds it
// key codes in the numbering films use (Key.LEFT is 37, Key.ENTER 13...).
#include <array>
#include <cstdint>

namespace avm1 {

class KeyTable {
 public:
  static constexpr int kCodes = 256;
  static constexpr int kCapsLock = 20;
  static constexpr int kNumLock = 144;
  static constexpr int kScrollLock = 145;

  // A key went down: it is down until released, and it is the last key.
  // Every key flips its toggled state at each press, as the lock keys do.
  // Codes out of range are ignored.
  void press(int code, int ascii);
  void release(int code, int ascii);
  // The mouse's buttons (1 is the left one): down and toggled like keys,
  // but never the last key.
  void pressButton(int code);
  void releaseButton(int code);
  // Every key up (the view lost the keyboard); lock states stay.
  void releaseAll() { down_.fill(false); }

  bool isDown(int code) const { return inRange(code) && down_[code]; }
  bool isToggled(int code) const { return inRange(code) && toggled_[code]; }
  // Key.getCode and Key.getAscii: the last key pressed or released, 0 before any.
  int lastCode() const { return lastCode_; }
  int lastAscii() const { return lastAscii_; }

 private:
  static bool inRange(int code) { return code >= 0 && code < kCodes; }

  std::array<bool, kCodes> down_{};
  std::array<bool, kCodes> toggled_{};
  int lastCode_ = 0;
  int lastAscii_ = 0;
};

// The code of the key that types `c` on a US keyboard (the letter's capital,
// the digit under a shifted symbol, 186 to 222 for punctuation), or of the
// keypad key when `numpad`; 0 for a character no key types.
int KeyCodeForCharacter(char32_t c, bool numpad = false);

// What a key types by itself: the control keys their control character
// (Delete 127), Space a blank; 0 for the others.
int AsciiOfKey(int code);

}  // namespace avm1
