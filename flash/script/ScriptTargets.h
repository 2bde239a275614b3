#pragma once
// The program around the film, as the film's scripts reach it: the control
// (or a tool, or a test) implements Host; the movie hands it what scripts ask.
#include <string>

namespace script {

// The program around the film.
class Host {
 public:
  virtual ~Host() = default;

  // Shows an http or https address in the web browser; no other address
  // ever reaches here. `window` is the target window the film names.
  virtual void openInBrowser(const std::string& address, const std::string& window) = 0;
  // Switches the drawing quality between high and low.
  virtual void toggleQuality() = 0;
  virtual void stopSounds() = 0;
  // A line of the film's trace output.
  virtual void trace(const std::string& /*line*/) {}
  // The film's scripts were stopped because a run would not end; `why` says
  // what happened, for a notice to the user.
  virtual void scriptsStopped(const std::string& /*why*/) {}
};

// A host that does nothing: for playing a film where nothing may leave it.
class SilentHost final : public Host {
 public:
  void openInBrowser(const std::string&, const std::string&) override {}
  void toggleQuality() override {}
  void stopSounds() override {}
};

}  // namespace script
