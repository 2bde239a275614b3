#pragma once
// What a film's actions ask of the control: web pages open in the desktop's
// browser (the interpreter lets only http and https addresses through), and
// the quality switch goes back to the control.
#include <functional>

#include "flash/script/ScriptTargets.h"

namespace flash {

class FilmHost final : public script::Host {
 public:
  explicit FilmHost(std::function<void()> toggleQuality) : toggleQuality_(std::move(toggleQuality)) {}

  void openInBrowser(const std::string& address, const std::string& window) override;
  void toggleQuality() override { toggleQuality_(); }
  void stopSounds() override {}  // no sound is played yet

 private:
  std::function<void()> toggleQuality_;
};

}  // namespace flash
