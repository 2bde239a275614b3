#pragma once
// What a film's actions ask of the control: web pages open in the desktop's
// browser (the interpreter lets only http and https addresses through), and
// the quality switch, traced lines and the news that the film's scripts
// were stopped go back to the control.
#include <functional>
#include <string>

#include "flash/script/ScriptTargets.h"

namespace flash {

class FilmHost final : public script::Host {
 public:
  FilmHost(std::function<void()> toggleQuality, std::function<void(const std::string&)> trace,
           std::function<void(const std::string&)> scriptsStopped)
      : toggleQuality_(std::move(toggleQuality)),
        trace_(std::move(trace)),
        scriptsStopped_(std::move(scriptsStopped)) {}

  void openInBrowser(const std::string& address, const std::string& window) override;
  void toggleQuality() override { toggleQuality_(); }
  void stopSounds() override {}  // no sound is played yet
  void trace(const std::string& line) override { trace_(line); }
  void scriptsStopped(const std::string& why) override { scriptsStopped_(why); }

 private:
  std::function<void()> toggleQuality_;
  std::function<void(const std::string&)> trace_;
  std::function<void(const std::string&)> scriptsStopped_;
};

}  // namespace flash
