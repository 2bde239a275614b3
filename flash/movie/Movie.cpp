#include "flash/movie/Movie.h"

#include <algorithm>
#include <variant>

#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Dragging.h"
#include "flash/avm1/FocusOrder.h"
#include "flash/avm1/PlayerEvents.h"
#include "flash/avm1/TextEditing.h"
#include "flash/avm1/globals/Globals.h"
#include "flash/movie/Buttons.h"
#include "flash/movie/MovieSound.h"
#include "flash/movie/ScriptHost.h"
#include "flash/movie/TextField.h"
#include "flash/swf/ButtonDefinitions.h"
#include "flash/swf/FilmTwips.h"

namespace movie {

namespace {

// The film's background is the first SetBackgroundColor of its main timeline,
// wherever it stands: it shows from the very first frame.
swf::Rgba initialBackground(const swf::Film& film) {
  for (const auto& frame : film.frames.frames) {
    for (const auto& tag : frame.tags) {
      if (const auto* background = std::get_if<swf::SetBackgroundColorTag>(&tag)) return background->color;
    }
  }
  return swf::Rgba{255, 255, 255, 255};
}

std::shared_ptr<const swf::Film> orEmptyFilm(std::shared_ptr<const swf::Film> film) {
  if (film) return film;
  auto empty = std::make_shared<swf::Film>();
  empty->frames.frames.emplace_back();
  return empty;
}

}  // namespace

Movie::Movie(std::shared_ptr<const swf::Film> film, Limits limits)
    : film_(orEmptyFilm(std::move(film))), context_(std::make_unique<MovieContext>()) {
  context_->film = film_.get();
  context_->limits = limits;
  context_->background = initialBackground(*film_);
  sound_ = std::make_unique<sound::FilmSound>(*film_);
  context_->sound = sound_.get();
  scriptHost_ = std::make_unique<ScriptHost>(silentHost_, film_->header.framesPerSecond());
  avm1::RunLimits runLimits;
  runLimits.maxActionsPerRun = limits.maxActionsPerRun;
  // A film may lower the call depth; deeper than the default would risk the
  // interpreter's own stack.
  if (film_->maxRecursionDepth)
    runLimits.maxCallDepth = std::clamp<int>(*film_->maxRecursionDepth, 1, runLimits.maxCallDepth);
  runtime_ = std::make_unique<avm1::Runtime>(film_->header.version, *scriptHost_, scriptHost_.get(), runLimits);
  context_->runtime = runtime_.get();
  scriptSound_ = std::make_unique<MovieSound>(*film_, *sound_);
  runtime_->player().sound = scriptSound_.get();
  if (film_->fileAttributes && film_->fileAttributes->useNetwork) avm1::SetSandboxType(*runtime_, "localWithNetwork");
  // Stage.width and height start from the film's frame, in whole pixels.
  const swf::Rect& frame = film_->header.frameSize;
  runtime_->player().stage.setFilmSize(frame.width() / swf::kFilmTwipsPerPixel, frame.height() / swf::kFilmTwipsPerPixel);
  root_ = std::make_unique<Clip>(film_->frames, *context_, nullptr, -1);
  root_->object()->define("$version", avm1::Value(std::string(avm1::PlayerVersion())));
  scriptHost_->setMovie(this);
  scriptHost_->setSound(sound_.get());
  root_->stop();
  root_->enterFirstFrame();
  buttonEvents_ = std::make_unique<ButtonEvents>(*root_);
}

// The root clip goes first: it reports its instances to the context, and
// its clips let go of their script objects before the script heap goes.
Movie::~Movie() {
  // What the film keeps on this computer is stored as it goes.
  runtime_->sharedObjects().storeAll(*runtime_);
  buttonEvents_.reset();
  levels_.clear();
  root_.reset();
}

void Movie::play() {
  root_->play();
  // The first frame was entered while the film stood still: its stream starts now.
  sound_->resumeStream(root_.get(), film_->frames, root_->currentFrame());
}

void Movie::tick() {
  // A film that asked to quit has ended: it stays as it is.
  if (scriptHost_->quitAsked()) return;
  runPendingActions();
  scriptHost_->advanceClock();
  stepClips();
  runPendingActions();
  // Timers due by the new time fire after the frame's actions, until the
  // film asks to quit.
  if (scriptHost_->quitAsked()) {
    runtime_->timers().clear();
  } else {
    runtime_->runTimers(scriptHost_->timer());
    runPendingActions();
    runtime_->runNetStreams(scriptHost_->timer());
    runPendingActions();
    scriptSound_->reportEnded(*runtime_);
    runPendingActions();
    finishLoads();
  }
  // A dragged clip stays with the pointer whatever the frame did to it.
  avm1::FollowPointer(*runtime_);
  showBoundVariables();
  // Without looping the film stops at its last frame.
  if (isPlaying() && !loop_ && currentFrame() == totalFrames() - 1) stop();
  // No script runs between ticks: the time to free what they left behind.
  runtime_->collect();
}

// The clips as they stand now, each with its token: what runs while they
// are visited may take some away.
std::vector<std::pair<std::weak_ptr<const int>, Clip*>> Movie::clipsInExecutionOrder() const {
  std::vector<std::pair<std::weak_ptr<const int>, Clip*>> clips;
  clips.reserve(context_->executionOrder.size());
  for (Clip* clip : context_->executionOrder) clips.emplace_back(clip->aliveToken(), clip);
  return clips;
}

void Movie::stepClips() {
  // Clips step the newest first and the main timeline last; each queues its
  // enterFrame handlers, then the actions of the frame it enters. Clips that
  // a step places wait for the next tick; clips that it removes are passed over.
  for (const auto& [alive, clip] : clipsInExecutionOrder()) {
    if (alive.expired()) continue;
    clip->queueEnterFrame();
    if (clip == root_.get()) {
      if (clip->isPlaying()) clip->stepFrame(loop_);
    } else if (clip->isPlaying()) {
      clip->stepFrame(true);
    }
  }
}

void Movie::gotoFrame(int frame) {
  root_->gotoFrame(frame);
  runPendingActions();
}

bool Movie::gotoLabel(const std::string& label) {
  const int frame = root_->findLabel(label);
  if (frame < 0) return false;
  gotoFrame(frame);
  return true;
}

void Movie::resumeAt(int frame) {
  root_->gotoFrame(frame);
  context_->actions.clear();
}

void Movie::setHost(script::Host* host) {
  host_ = host ? host : &silentHost_;
  scriptHost_->setHost(*host_);
}

void Movie::setFilmFolder(const std::filesystem::path& folder) { scriptHost_->setFiles(LocalFiles(folder)); }

void Movie::setSharedObjectStore(SharedObjectStore store) { scriptHost_->setSharedObjects(std::move(store)); }

void Movie::setRemoteFiles(RemoteFiles* remote) { scriptHost_->setRemoteFiles(remote); }

void Movie::finishLoads() {
  // Calls between films and files asked for until now arrive, after the
  // frame's own actions.
  runtime_->localConnections().deliver(*runtime_);
  runtime_->runLoads();
  runPendingActions();
  // Loaders hear that a film is ready once its first frame has run.
  runtime_->loads().runAfterActions(*runtime_);
  runPendingActions();
}

bool Movie::loadsPending() const { return !runtime_->loads().empty(); }

void Movie::runPendingActions() {
  // Every block queued while these run (by gotos, by sprites they place)
  // runs too, within one budget for the whole run.
  avm1::Runtime& runtime = *runtime_;
  ActionQueue& queue = context_->actions;
  runtime.beginRun();
  for (int blocks = 0; blocks < context_->limits.maxBlocksPerRun && !queue.empty() && !runtime.stopped(); ++blocks) {
    const QueuedActions next = queue.pop();
    if (next.clipAlive.expired()) continue;
    next.clip->runJob(next);
  }
  runtime.endRun();
  // Clips waiting for their unload handlers go even when the run ended early.
  const std::deque<QueuedActions> leaving = std::move(queue.last);
  queue.clear();
  for (const QueuedActions& entry : leaving) {
    const bool finishes = entry.job == ClipJob::FinishUnload || entry.job == ClipJob::EmptyContent;
    if (!entry.clipAlive.expired() && finishes) entry.clip->runJob(entry);
  }
}

Clip* Movie::level(int number) {
  if (number == 0) return root_.get();
  const auto found = levels_.find(number);
  return found == levels_.end() ? nullptr : found->second.get();
}

bool Movie::loadLevel(int number, const std::string& bytes) {
  if (Clip* existing = level(number)) return existing->loadFilm(bytes);
  auto clip = std::make_unique<Clip>(NoFrames(), *context_, nullptr, -1);
  clip->setLevel(number);
  if (!clip->loadFilm(bytes)) return false;
  levels_[number] = std::move(clip);
  return true;
}

void Movie::unloadLevel(int number) {
  if (number == 0) {
    root_->unloadFilm();
  } else {
    levels_.erase(number);
  }
  ++context_->generation;
}

void Movie::showBoundVariables() {
  // Only bound fields are kept (with their tokens: reading a variable runs
  // scripts, which may take clips away), so most ticks keep none.
  std::vector<std::pair<std::weak_ptr<const int>, Clip*>> bound;
  for (Clip* clip : context_->executionOrder) {
    const TextField* text = clip->liveText();
    if (text && !text->settings().variable.empty()) bound.emplace_back(clip->aliveToken(), clip);
  }
  for (const auto& [alive, clip] : bound) {
    if (!alive.expired()) clip->showBoundVariable();
  }
}

// Mouse listeners hear of the pointer before its buttons act.
void Movie::pointerAt(double x, double y) {
  runtime_->player().mouseX = x * 20;
  runtime_->player().mouseY = y * 20;
}

void Movie::pointerMoved(const std::optional<ButtonPath>& over) {
  avm1::FollowPointer(*runtime_);
  avm1::MouseChanged(*runtime_, avm1::MouseEvent::Move);
  queueInputEvent(swf::ClipEventMouseMove);
  buttonEvents_->moved(over);
  runPendingActions();
}

void Movie::pointerPressed(const std::optional<ButtonPath>& over) {
  avm1::MouseChanged(*runtime_, avm1::MouseEvent::Down);
  queueInputEvent(swf::ClipEventMouseDown);
  // The focus follows the click once the clips have heard of the press.
  runPendingActions();
  avm1::MoveFocusByClick(*runtime_);
  buttonEvents_->pressed(over);
  runPendingActions();
}

void Movie::pointerReleased(const std::optional<ButtonPath>& over) {
  avm1::MouseChanged(*runtime_, avm1::MouseEvent::Up);
  queueInputEvent(swf::ClipEventMouseUp);
  buttonEvents_->released(over);
  runPendingActions();
}

void Movie::queueInputEvent(uint32_t clipEvent) {
  // In execution order, as the player sends them.
  for (const auto& [alive, clip] : clipsInExecutionOrder()) {
    if (!alive.expired()) clip->queueInputEvent(clipEvent);
  }
}

void Movie::pointerLeft() {
  buttonEvents_->left();
  runPendingActions();
}

// Listeners run now; actions they queue wait for the next tick, so that the
// host may tell the size before the first frame's actions run.
void Movie::setViewSize(int width, int height) { avm1::ViewResized(*runtime_, width, height); }

void Movie::keyPressed(int code, int ascii) {
  avm1::KeyPressed(*runtime_, code, ascii);
  // A button's key actions take the key; otherwise Tab moves the focus and
  // Enter or Space clicks what has it.
  if (!buttonEvents_->keyPressed(code, ascii)) {
    constexpr int kTab = 9, kEnter = 13, kShift = 16, kSpace = 32;
    if (code == kTab) avm1::MoveFocusByTab(*runtime_, runtime_->player().keys.isDown(kShift));
    if (code == kEnter || code == kSpace) clickFocusByKey();
  }
  queueInputEvent(swf::ClipEventKeyDown);
  runPendingActions();
}

void Movie::clickFocusByKey() {
  auto* focus = dynamic_cast<avm1::ClipObject*>(avm1::LiveFocus(*runtime_));
  auto* clip = focus ? dynamic_cast<Clip*>(focus->clip()) : nullptr;
  if (!clip) return;
  if (clip->isButton()) {
    buttonEvents_->clickByKey(*clip);
  } else if (clip->actsAsButton()) {
    clip->pointerTransition(swf::ConditionOverUpToOverDown);
    clip->pointerTransition(swf::ConditionOverDownToOverUp);
  }
}

void Movie::textTyped(const std::u32string& text) {
  avm1::TypeIntoFocus(*runtime_, text);
  runPendingActions();
}

void Movie::editKey(int code) {
  avm1::EditFocusByKey(*runtime_, code);
  runPendingActions();
}

void Movie::keyReleased(int code, int ascii) {
  avm1::KeyReleased(*runtime_, code, ascii);
  queueInputEvent(swf::ClipEventKeyUp);
  runPendingActions();
}

void Movie::releaseAllKeys() { runtime_->player().keys.releaseAll(); }

std::vector<ButtonPath> Movie::buttons() const { return ListButtons(*root_); }

bool Movie::showButtonLook(const ButtonPath& button, ButtonLook look) {
  const auto found = FindButton(*root_, button);
  if (!found) return false;
  ShowButtonLook(*found->instance, look);
  return true;
}

}  // namespace movie
