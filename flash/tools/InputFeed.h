#pragma once
// Feeds a recorded run of input to a film played without a window, as a user
// at a window of the film's own size would give it: the pointer's place in
// stage pixels finds the button under it the way the control finds it.
#include "flash/movie/Movie.h"
#include "flash/render/ButtonHitTest.h"
#include "flash/tools/InputScript.h"

namespace flash::tools {

class InputFeed {
 public:
  explicit InputFeed(InputScript script) : script_(std::move(script)) {}

  // Feeds the events due after frame `frame` (the first frame is 1).
  void afterFrame(movie::Movie& movie, int frame);

 private:
  void feed(movie::Movie& movie, const InputEvent& event);

  InputScript script_;
  render::ButtonHitTest hitTest_;
};

}  // namespace flash::tools
