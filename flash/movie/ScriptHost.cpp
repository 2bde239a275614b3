#include "flash/movie/ScriptHost.h"

#include "flash/avm1/ClipObject.h"
#include "flash/movie/Clip.h"
#include "flash/movie/Movie.h"
#include "flash/script/BrowserAddress.h"

namespace movie {

namespace {

// Films that give no frame rate play at this one.
constexpr double kRateWhenNone = 12.0;

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && avm1::SameName(std::string_view(text).substr(0, prefix.size()), prefix, false);
}

void MarkClips(Clip& clip, avm1::Tracer& tracer) {
  tracer.mark(clip.existingObject());
  for (auto& [depth, instance] : clip.displayList().instances()) {
    if (instance.clip) MarkClips(*instance.clip, tracer);
  }
}

}  // namespace

ScriptHost::ScriptHost(script::Host& host, double framesPerSecond)
    : host_(&host), frameMs_(1000.0 / (framesPerSecond > 0 ? framesPerSecond : kRateWhenNone)) {}

void ScriptHost::trace(const std::string& line) { host_->trace(line); }

void ScriptHost::getUrl(const std::string& url, const std::string& target, int) {
  // "FSCommand:quit" asks the player to close: the film's timers end.
  if (url.size() == 14 && StartsWithNoCase(url, "fscommand:quit")) quitAsked_ = true;
  // Other "FSCommand:" calls talk to a host page there is none of; films
  // for "_levelN" targets were loaded before the host is asked.
  if (StartsWithNoCase(url, "fscommand:") || StartsWithNoCase(target, "_level")) return;
  if (script::OpensInBrowser(url)) host_->openInBrowser(url, target);
}

void ScriptHost::toggleQuality() { host_->toggleQuality(); }

void ScriptHost::stopSounds() {
  if (sound_) sound_->stopAll();
  host_->stopSounds();
}

void ScriptHost::scriptsStopped(const std::string& why) { host_->scriptsStopped(why); }

avm1::StageClip* ScriptHost::level(int number) { return movie_ ? movie_->level(number) : nullptr; }

bool ScriptHost::loadLevel(int number, const std::string& bytes) {
  return movie_ && movie_->loadLevel(number, bytes);
}

void ScriptHost::unloadLevel(int number) {
  if (movie_) movie_->unloadLevel(number);
}

void ScriptHost::markRoots(avm1::Tracer& tracer) {
  if (!movie_) return;
  if (Clip* root = movie_->level(0)) MarkClips(*root, tracer);
  for (const auto& [number, level] : movie_->levels()) MarkClips(*level, tracer);
}

}  // namespace movie
