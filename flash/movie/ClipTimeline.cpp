/*
 * Gives the interpreter a timeline view of a clip, which checks on each call, through a weak token
 * taken at construction, that the clip is still there; once it is gone, calls do nothing or return
 * 0, false or null. find walks a slash-separated target path from the clip one part at a time
 * through Step, and wraps the clip reached in a new view.
 */
#include "flash/movie/ClipTimeline.h"

#include <string_view>

#include "flash/movie/Movie.h"

namespace movie {

namespace {

Clip* Root(Clip* clip) {
  while (clip->parent()) clip = clip->parent();
  return clip;
}

// Follows one part of a target path from `at`.
Clip* Step(Clip* at, std::string_view part) {
  // An empty part, as from a doubled or trailing slash, stays where it is. At the top, ".." gives
  // null, which ends the walk.
  if (part.empty() || part == ".") return at;
  if (part == ".." || part == "_parent") return at->parent();
  if (part == "_root" || part == "_level0") return Root(at);
  return at->findChildSprite(std::string(part));
}

}  // namespace

ClipTimeline::ClipTimeline(Clip& clip)
    : clip_(&clip),
      alive_(clip.aliveToken()),
      version_(clip.context().film ? clip.context().film->header.version : 0) {}

void ClipTimeline::play() {
  if (Clip* clip = live()) clip->play();
}

void ClipTimeline::stop() {
  if (Clip* clip = live()) clip->stop();
}

void ClipTimeline::gotoFrame(int frame) {
  if (Clip* clip = live()) clip->gotoFrame(frame);
}

bool ClipTimeline::gotoLabel(const std::string& label) {
  Clip* clip = live();
  if (!clip) return false;
  const int frame = clip->findLabel(label);
  if (frame < 0) return false;
  clip->gotoFrame(frame);
  return true;
}

int ClipTimeline::currentFrame() const {
  const Clip* clip = live();
  return clip ? clip->currentFrame() : 0;
}

int ClipTimeline::totalFrames() const {
  const Clip* clip = live();
  return clip ? clip->totalFrames() : 0;
}

// Example: from any clip, "/a/../b" goes to the top, then to a, back to the top, then to b. The
// result is null when the clip is gone or a part matches nothing.
std::unique_ptr<script::Timeline> ClipTimeline::find(const std::string& path) {
  Clip* at = live();
  if (!at) return nullptr;
  std::string_view rest = path;
  if (!rest.empty() && rest.front() == '/') {
    at = Root(at);
    rest.remove_prefix(1);
  }
  while (at && !rest.empty()) {
    const size_t slash = rest.find('/');
    at = Step(at, rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  if (!at) return nullptr;
  return std::make_unique<ClipTimeline>(*at);
}

}  // namespace movie
