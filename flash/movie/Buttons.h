#pragma once
// Placed buttons: showing a look, finding a button by its path, and turning
// what the pointer does into button transitions, whose actions are queued.
//
// A button is idle (up) until the pointer comes over it (over); pressing
// there holds it down (down). Dragged out while held, a push button shows
// over and comes back down when the pointer returns; a menu button lets go
// instead, and menu buttons the held pointer passes over go down in turn.
// Releasing over the button runs its release actions.
#include <optional>
#include <vector>

#include "flash/movie/ButtonState.h"
#include "flash/movie/DisplayList.h"

namespace movie {

class Clip;

// Shows the characters the button's records give for `look`. Characters that
// stay at their depth keep running (a sprite in both looks plays on).
void ShowButtonLook(PlacedInstance& instance, ButtonLook look);

// Every placed button, in drawing order (sprites' buttons included; buttons
// inside buttons only show and are not listed).
std::vector<ButtonPath> ListButtons(const Clip& root);

struct FoundButton {
  PlacedInstance* instance = nullptr;
  Clip* holder = nullptr;  // the timeline whose display list holds the button
};
std::optional<FoundButton> FindButton(Clip& root, const ButtonPath& path);
// The clip a path of a clip acting as a button leads to, if it is still there.
Clip* FindPointerClip(Clip& root, const ButtonPath& path);
// The serial that tells a clip acting as a button apart in its path.
uint64_t PointerClipSerial(const Clip& clip);

// Follows the pointer over the buttons of one movie. Each call takes the
// button under the pointer now (from a hit test), or none.
class ButtonEvents {
 public:
  explicit ButtonEvents(Clip& root) : root_(root) {}

  void moved(const std::optional<ButtonPath>& over);
  void pressed(const std::optional<ButtonPath>& over);
  void released(const std::optional<ButtonPath>& over);
  void left() { moved(std::nullopt); }
  // A key pressed: the first button (in drawing order) with actions for it
  // queues them, and the key is taken. `code` and `ascii` are as films see
  // the key (Key.getCode).
  bool keyPressed(int code, int ascii);
  // The button whose content clip is `button` is pressed and released from
  // the keyboard (Enter or Space while it has the focus).
  void clickByKey(const Clip& button);

 private:
  void movedWhileDown(const std::optional<ButtonPath>& over);
  bool isMenu(const ButtonPath& path);
  // Shows `look` and queues the actions of the button's `condition`.
  void transition(const ButtonPath& path, uint16_t condition, ButtonLook look);

  Clip& root_;
  std::optional<ButtonPath> hovered_;  // the button the pointer is over
  std::optional<ButtonPath> held_;     // the button pressed, while the mouse button is down
  bool heldInside_ = false;
  bool down_ = false;
};

}  // namespace movie
