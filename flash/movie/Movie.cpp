#include "flash/movie/Movie.h"

#include <variant>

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
  root_->enterFirstFrame();
}

// The root clip goes first: it reports its instances to the context.
Movie::~Movie() { root_.reset(); }

void Movie::tick() {
  root_->advance(playing_, loop_);
  // Without looping the film stops at its last frame.
  if (playing_ && !loop_ && currentFrame() == totalFrames() - 1) playing_ = false;
}

void Movie::gotoFrame(int frame) { root_->gotoFrame(frame); }

bool Movie::gotoLabel(const std::string& label) {
  const int frame = root_->findLabel(label);
  if (frame < 0) return false;
  root_->gotoFrame(frame);
  return true;
}

}  // namespace movie
