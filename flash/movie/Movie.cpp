#include "flash/movie/Movie.h"

#include <variant>

#include "flash/movie/Buttons.h"
#include "flash/movie/ClipTimeline.h"
#include "flash/script/Interpreter.h"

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
  root_ = std::make_unique<Clip>(film_->frames, *context_, nullptr, -1);
  root_->stop();
  root_->enterFirstFrame();
  buttonEvents_ = std::make_unique<ButtonEvents>(*root_);
}

// The root clip goes first: it reports its instances to the context.
Movie::~Movie() {
  buttonEvents_.reset();
  root_.reset();
}

void Movie::tick() {
  runPendingActions();
  root_->advance(root_->isPlaying(), loop_);
  runPendingActions();
  // Without looping the film stops at its last frame.
  if (isPlaying() && !loop_ && currentFrame() == totalFrames() - 1) stop();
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

void Movie::setHost(script::Host* host) { host_ = host ? host : &silentHost_; }

void Movie::runPendingActions() {
  // Every block queued while these run (by gotos, by sprites they place)
  // runs too, within one budget for the whole run.
  script::ActionBudget budget{context_->limits.maxActionsPerRun};
  ActionQueue& queue = context_->actions;
  for (int blocks = 0; blocks < context_->limits.maxBlocksPerRun && !queue.empty() && !budget.spent(); ++blocks) {
    const QueuedActions next = queue.front();
    queue.pop_front();
    if (next.clipAlive.expired()) continue;
    ClipTimeline timeline(*next.clip);
    script::RunActions(*next.block, timeline, *host_, budget);
  }
  queue.clear();
}

void Movie::pointerMoved(const std::optional<ButtonPath>& over) {
  buttonEvents_->moved(over);
  runPendingActions();
}

void Movie::pointerPressed(const std::optional<ButtonPath>& over) {
  buttonEvents_->pressed(over);
  runPendingActions();
}

void Movie::pointerReleased(const std::optional<ButtonPath>& over) {
  buttonEvents_->released(over);
  runPendingActions();
}

void Movie::pointerLeft() {
  buttonEvents_->left();
  runPendingActions();
}

std::vector<ButtonPath> Movie::buttons() const { return ListButtons(*root_); }

bool Movie::showButtonLook(const ButtonPath& button, ButtonLook look) {
  const auto found = FindButton(*root_, button);
  if (!found) return false;
  ShowButtonLook(*found->instance, look);
  return true;
}

}  // namespace movie
