#pragma once
// The state of a placed button: which of its looks it shows. The button's
// characters for that look live in the instance's clip, as children.
#include <cstdint>
#include <vector>

namespace swf {
struct ButtonDefinition;
}

namespace movie {

enum class ButtonLook { Up, Over, Down };

struct ButtonState {
  const swf::ButtonDefinition* definition = nullptr;
  ButtonLook look = ButtonLook::Up;
  // Tells this button apart from one placed later at the same depth.
  uint64_t serial = 0;
};

// Where a placed button is: the depths from the main timeline down through
// sprites to the button, and the button's serial. It stays valid while the
// button does; a path to a button that went finds nothing.
struct ButtonPath {
  std::vector<int32_t> depths;
  uint64_t serial = 0;
  // The path leads to a clip that acts as a button (it has pointer
  // handlers); `serial` then tells the clip itself from one placed later.
  bool clip = false;
  bool operator==(const ButtonPath&) const = default;
};

}  // namespace movie
