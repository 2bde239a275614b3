#pragma once
// A film being played: its main timeline with play/stop and loop, the sprites
// inside it, and the background colour. Time comes from the host: each
// tick() is one frame of time; nothing here runs by itself.
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "flash/avm1/Runtime.h"
#include "flash/movie/ActionQueue.h"
#include "flash/movie/ButtonState.h"
#include "flash/movie/Clip.h"
#include "flash/movie/SharedObjectStore.h"
#include "flash/script/ScriptTargets.h"
#include "flash/sound/FilmSound.h"
#include "flash/swf/Film.h"

namespace movie {

class RemoteFiles;

struct Limits {
  // Sprites placed inside sprites deeper than this are left empty (a film can
  // make a sprite place itself).
  int maxNesting = 64;
  // At most this many placed instances live at once in the whole movie;
  // placements beyond it are ignored (a few nested sprites can multiply).
  int maxInstances = 100000;
  // At most this many actions, and this many blocks of actions, run for one
  // tick, goto or pointer event; the rest of the queue is dropped (frames can
  // send each other to frames with more actions without end, and each goto
  // back costs a rebuild of the display list). A run past the actions stops
  // the film's scripts for good, as one that would never end.
  int64_t maxActionsPerRun = 10'000'000;
  int maxBlocksPerRun = 10000;
};

// Shared by every clip of one movie.
struct MovieContext {
  const swf::Film* film = nullptr;
  avm1::Runtime* runtime = nullptr;  // runs the film's scripts
  Limits limits;
  uint64_t generation = 0;  // grows whenever anything visible changes
  int liveInstances = 0;
  swf::Rgba background{255, 255, 255, 255};
  int placementsRefused = 0;  // placements dropped because of the limits
  ActionQueue actions;         // actions of frames entered and of buttons, waiting to run
  uint64_t buttonSerial = 0;   // the serial of the last button placed
  int instancesNamed = 0;      // clips named "instanceN" so far
  std::set<uint16_t> initActionsRun;  // sprites whose DoInitAction has run
  // Every clip, the newest first: the order in which clips step each tick.
  // A clip adds and removes itself.
  std::list<Clip*> executionOrder;
  // Settings of the whole stage that scripts read and set through any clip.
  struct StageSettings {
    int quality = 2;  // 0 to 3: LOW, MEDIUM, HIGH, BEST
    bool focusRect = true;
    int soundBufferSeconds = 5;
  } stageSettings;
  sound::FilmSound* sound = nullptr;  // the film's sounds; timelines start them as they play

  // Queues a block, unless the queue holds as many as one run may run: a
  // run drops the rest anyway, and so the queue cannot grow without bound.
  void queue(const QueuedActions& entry) {
    if (actions.size() < static_cast<size_t>(limits.maxBlocksPerRun)) actions.normal.push_back(entry);
  }
  // Queues after every other entry, even those queued later.
  void queueLast(const QueuedActions& entry) {
    if (actions.size() < static_cast<size_t>(limits.maxBlocksPerRun)) actions.last.push_back(entry);
  }
  // Queues before every ordinary entry, after the first-class ones already waiting.
  void queueFirst(const QueuedActions& entry) {
    if (actions.size() < static_cast<size_t>(limits.maxBlocksPerRun)) actions.first.push_back(entry);
  }
};

class ButtonEvents;
class MovieSound;
class ScriptHost;

// A new movie shows frame 0 and is stopped, looping; the host calls play().
// The actions of frame 0 wait until the host has said whether it plays: they
// run at runPendingActions() or at the first tick, whichever comes first, so
// that a Stop there is not undone by the host's play().
class Movie {
 public:
  // Actions that ask things of the program (opening a web page, the drawing
  // quality) go to `host`, which must outlive the movie; by default nothing
  // leaves the film.
  explicit Movie(std::shared_ptr<const swf::Film> film, Limits limits = {});
  ~Movie();
  Movie(const Movie&) = delete;
  Movie& operator=(const Movie&) = delete;

  const swf::Film& film() const { return *film_; }

  // One frame of time: sprites always advance; the main timeline advances
  // only while playing and, at its last frame, goes to frame 0 when looping
  // or stops when not.
  void tick();
  void play();
  void stop() { root_->stop(); }
  // False once the host stopped the film or its actions did.
  bool isPlaying() const { return root_->isPlaying(); }
  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

  // Goes to a main-timeline frame (clamped to 0..totalFrames()-1); the play
  // state is left as it is, unless the frame's actions change it.
  void gotoFrame(int frame);
  // Goes to the frame with this label; false (and nothing moves) when no frame has it.
  bool gotoLabel(const std::string& label);
  // Goes to a frame without running any action, and drops the actions
  // waiting: for a film read again as more of it arrives, which carries on
  // where the shorter reading was.
  void resumeAt(int frame);

  void setHost(script::Host* host);
  // The folder of the film's file: scripts may load the files in it and
  // below (loadVariables, LoadVars, XML). Without one nothing loads.
  void setFilmFolder(const std::filesystem::path& folder);
  // Where the film's local shared objects are kept (none by default).
  void setSharedObjectStore(SharedObjectStore store);
  // Where scripts' files from the network come from (Sound.loadSound); null:
  // none do. It must outlive the movie or be unset first.
  void setRemoteFiles(RemoteFiles* remote);
  // Stops the film's scripts for good, as a run that breaks its bounds does
  // (the host hears of it): for a fuller reading of a film whose scripts
  // were stopped in the shorter one.
  void stopScripts(const std::string& why) { runtime_->stopScripts(why); }
  bool scriptsStopped() const { return runtime_->stopped(); }
  // Runs the actions waiting (the first frame's, before the first tick).
  void runPendingActions();
  // Completes the files the scripts asked for and runs their data events;
  // every tick ends with this. Loads asked for by the first frame's
  // actions may complete right after them, before the first tick.
  void finishLoads();
  // Whether files the scripts asked for are still to come.
  bool loadsPending() const;

  // Where the pointer is over the stage, in the film's pixels: _xmouse and
  // _ymouse tell it. The host says so before each of the calls below.
  void pointerAt(double x, double y);
  // What the pointer does over the film; `over` is the button under it, as a
  // hit test found it. Button actions run before these return.
  void pointerMoved(const std::optional<ButtonPath>& over);
  void pointerPressed(const std::optional<ButtonPath>& over);
  void pointerReleased(const std::optional<ButtonPath>& over);
  void pointerLeft();
  // The host's view of the film has a new size in pixels: Stage tells
  // films of it (Stage.width in noScale mode, onResize).
  void setViewSize(int width, int height);
  // A key went down or up, by the codes films use (Key.LEFT is 37);
  // `ascii` is the character it typed, 0 for none. Key listeners hear it.
  void keyPressed(int code, int ascii);
  void keyReleased(int code, int ascii);
  // Characters typed (after their keys' presses): into the input field
  // that has the focus, if any.
  void textTyped(const std::u32string& text);
  // An editing key (Backspace 8, Delete 46, Enter 13, the arrows, Home,
  // End), after its press: it edits the input field that has the focus.
  void editKey(int code);
  // Every key is up: the view lost the keyboard and hears no more releases.
  void releaseAllKeys();
  // False once the film hid the pointer over it (Mouse.hide).
  bool pointerShown() const { return runtime_->player().mouseShown; }
  // Every placed button, in drawing order.
  std::vector<ButtonPath> buttons() const;
  // Shows a button's look without running its actions (for pictures of each
  // look); false when the path leads to no button.
  bool showButtonLook(const ButtonPath& button, ButtonLook look);

  int currentFrame() const { return root_->currentFrame(); }
  int totalFrames() const { return root_->totalFrames(); }
  const Clip& root() const { return *root_; }
  // Films loaded into levels above 0, by level.
  const std::map<int, std::unique_ptr<Clip>>& levels() const { return levels_; }
  Clip* level(int number);
  bool loadLevel(int number, const std::string& bytes);
  void unloadLevel(int number);
  const DisplayList& displayList() const { return root_->displayList(); }
  swf::Rgba backgroundColor() const { return context_->background; }
  // Grows whenever anything visible changes: compare with the value seen at
  // the last paint to know whether to paint again.
  uint64_t generation() const { return context_->generation; }
  int placementsRefused() const { return context_->placementsRefused; }
  // The film's sounds: the host mixes them at its output's pace.
  sound::FilmSound& sound() { return *sound_; }

 private:
  void stepClips();
  // Text fields bound to variables show the variables' values now.
  void showBoundVariables();
  std::vector<std::pair<std::weak_ptr<const int>, Clip*>> clipsInExecutionOrder() const;
  // Queues a mouse or key event for every clip.
  void queueInputEvent(uint32_t clipEvent);
  // Enter or Space: the button or button-like clip that has the focus is
  // pressed and released.
  void clickFocusByKey();

  std::shared_ptr<const swf::Film> film_;
  std::unique_ptr<MovieContext> context_;
  std::unique_ptr<sound::FilmSound> sound_;
  std::unique_ptr<MovieSound> scriptSound_;  // what Sound objects reach
  std::unique_ptr<ScriptHost> scriptHost_;
  std::unique_ptr<avm1::Runtime> runtime_;
  std::unique_ptr<Clip> root_;
  std::map<int, std::unique_ptr<Clip>> levels_;
  std::unique_ptr<ButtonEvents> buttonEvents_;
  script::SilentHost silentHost_;
  script::Host* host_ = &silentHost_;
  bool loop_ = true;
};

}  // namespace movie
