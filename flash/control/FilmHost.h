#pragma once
// What a film's actions ask of the control: web pages open in the desktop's
// browser (the interpreter lets only http and https addresses through), and
// the quality switch and traced lines go back to the control.
#include <functional>

#include "flash/script/ScriptTargets.h"

namespace flash {

class FilmHost final : public script::Host {
 public:
  FilmHost(std::function<void()> toggleQuality, std::function<void(const std::string&)> trace)
      : toggleQuality_(std::move(toggleQuality)), trace_(std::move(trace)) {}

  void openInBrowser(const std::string& address, const std::string& window) override;
  void toggleQuality() override { toggleQuality_(); }
  void stopSounds() override {}  // no sound is played yet
  void trace(const std::string& line) override { trace_(line); }

 private:
  std::function<void()> toggleQuality_;
  std::function<void(const std::string&)> trace_;
};

}  // namespace flash
