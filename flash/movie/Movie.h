#pragma once
// A film being played: its main timeline with play/stop and loop, the sprites
// inside it, and the background colour. Time comes from the host: each
// tick() is one frame of time; nothing here runs by itself.
#include <cstdint>
#include <memory>
#include <string>

#include "flash/movie/Clip.h"
#include "flash/swf/Film.h"

namespace movie {

struct Limits {
  // Sprites placed inside sprites deeper than this are left empty (a film can
  // make a sprite place itself).
  int maxNesting = 64;
  // At most this many placed instances live at once in the whole movie;
  // placements beyond it are ignored (a few nested sprites can multiply).
  int maxInstances = 100000;
};

// Shared by every clip of one movie.
struct MovieContext {
  const swf::Film* film = nullptr;
  Limits limits;
  uint64_t generation = 0;  // grows whenever anything visible changes
  int liveInstances = 0;
  swf::Rgba background{255, 255, 255, 255};
  int placementsRefused = 0;  // placements dropped because of the limits
};

// A new movie shows frame 0 and is stopped, looping; the host calls play().
class Movie {
 public:
  explicit Movie(std::shared_ptr<const swf::Film> film, Limits limits = {});
  ~Movie();
  Movie(const Movie&) = delete;
  Movie& operator=(const Movie&) = delete;

  const swf::Film& film() const { return *film_; }

  // One frame of time: sprites always advance; the main timeline advances
  // only while playing and, at its last frame, goes to frame 0 when looping
  // or stops when not.
  void tick();
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  // Goes to a main-timeline frame (clamped to 0..totalFrames()-1); the play
  // state is left as it is.
  void gotoFrame(int frame);
  // Goes to the frame with this label; false (and nothing moves) when no frame has it.
  bool gotoLabel(const std::string& label);

  int currentFrame() const { return root_->currentFrame(); }
  int totalFrames() const { return root_->totalFrames(); }
  const Clip& root() const { return *root_; }
  const DisplayList& displayList() const { return root_->displayList(); }
  swf::Rgba backgroundColor() const { return context_->background; }
  // Grows whenever anything visible changes: compare with the value seen at
  // the last paint to know whether to paint again.
  uint64_t generation() const { return context_->generation; }
  int placementsRefused() const { return context_->placementsRefused; }

 private:
  std::shared_ptr<const swf::Film> film_;
  std::unique_ptr<MovieContext> context_;
  std::unique_ptr<Clip> root_;
  bool playing_ = false;
  bool loop_ = true;
};

}  // namespace movie
