#include "flash/avm1/KeyTable.h"

namespace avm1 {

void KeyTable::press(int code, int ascii) {
  if (!inRange(code)) return;
  // A key held down repeats its press; a lock key flips only on the first.
  if (!down_[code]) {
    if (code == kCapsLock) capsLock_ = !capsLock_;
    if (code == kNumLock) numLock_ = !numLock_;
    if (code == kScrollLock) scrollLock_ = !scrollLock_;
  }
  down_[code] = true;
  lastCode_ = code;
  lastAscii_ = ascii;
}

void KeyTable::release(int code, int ascii) {
  if (!inRange(code)) return;
  down_[code] = false;
  lastCode_ = code;
  lastAscii_ = ascii;
}

bool KeyTable::isToggled(int code) const {
  switch (code) {
    case kCapsLock:
      return capsLock_;
    case kNumLock:
      return numLock_;
    case kScrollLock:
      return scrollLock_;
    default:
      return false;
  }
}

}  // namespace avm1
