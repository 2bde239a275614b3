#pragma once
// What actions act on. The interpreter sees timelines and the program around
// the film only through these interfaces: the movie layer implements
// Timeline for its clips, and the control (or a tool, or a test) implements Host.
#include <memory>
#include <string>

namespace script {

// The timeline of the main film or of a placed sprite.
class Timeline {
 public:
  virtual ~Timeline() = default;

  virtual void play() = 0;
  virtual void stop() = 0;
  // Goes to a frame numbered from 0, brought into range. The frame's own
  // actions run after the actions now running.
  virtual void gotoFrame(int frame) = 0;
  // False (and nothing moves) when no frame carries the label.
  virtual bool gotoLabel(const std::string& label) = 0;
  virtual int currentFrame() const = 0;

  // The timeline a target path names, seen from this one: "" is this one,
  // "name" or "a/b" are sprites inside it by instance name, "/" and "/a"
  // start at the main film, ".." is the parent. Null when nothing matches.
  virtual std::unique_ptr<Timeline> find(const std::string& path) = 0;
};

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
  // One line of the film's trace output (the Trace action), for whoever
  // listens: a tool, a test, a player started to show it. Unheard by default.
  virtual void trace(const std::string& /*line*/) {}
};

// A host that does nothing: for playing a film where nothing may leave it.
class SilentHost final : public Host {
 public:
  void openInBrowser(const std::string&, const std::string&) override {}
  void toggleQuality() override {}
  void stopSounds() override {}
};

}  // namespace script
