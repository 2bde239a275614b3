#include "flash/avm1/Loads.h"

#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Requests one tick may queue; a film that asks for more in a loop only
// loses the excess.
constexpr size_t kMostPending = 1000;

}  // namespace

void Loads::loadVariables(const std::string& url, ClipObject* clip) {
  if (clip && pending_.size() < kMostPending) pending_.push_back({url, clip, Kind::Variables});
}

void Loads::loadMovie(const std::string& url, ClipObject* clip) {
  if (clip && pending_.size() < kMostPending) pending_.push_back({url, clip, Kind::Movie});
}

void Loads::loadLevel(const std::string& url, int level) {
  if (level >= 0 && pending_.size() < kMostPending) pending_.push_back({url, nullptr, Kind::Movie, level});
}

void Loads::loadData(const std::string& url, Object* target) {
  if (target && pending_.size() < kMostPending) pending_.push_back({url, target, Kind::Data});
}

void Loads::run(Runtime& runtime) {
  std::vector<Request> due;
  due.swap(pending_);
  for (const Request& request : due) complete(runtime, request);
}

void Loads::complete(Runtime& runtime, const Request& request) {
  if (request.kind == Kind::Movie && request.level >= 0) {
    StageHost* stage = runtime.stage();
    if (!stage) return;
    if (request.url.empty()) {
      stage->unloadLevel(request.level);
    } else if (const std::optional<std::string> bytes = runtime.host().readFile(request.url)) {
      stage->loadLevel(request.level, *bytes);
    }
    return;
  }
  if (request.kind == Kind::Movie) {
    // The clip the request named, or the one at its path now.
    StageClip* clip = static_cast<ClipObject*>(request.target)->clip();
    if (!clip) return;
    if (request.url.empty()) {
      clip->unloadFilm();
      return;
    }
    if (const std::optional<std::string> bytes = runtime.host().readFile(request.url)) clip->loadFilm(*bytes);
    return;
  }
  const std::optional<std::string> text = runtime.host().readFile(request.url);
  if (request.kind == Kind::Data) {
    if (text) {
      // The whole file has arrived: both counts are its size.
      const Value size(static_cast<double>(text->size()));
      for (const char* name : {"_bytesLoaded", "_bytesTotal"}) {
        request.target->put(name, size);
        request.target->setFlags(name, DontEnum, 0);
      }
    }
    const Value data = text ? Value(*text) : Value();
    runtime.callMethod(request.target, "onData", std::span<const Value>(&data, 1));
    return;
  }
  // A file that is missing, or a clip that left the stage meanwhile, loads nothing.
  auto* clip = static_cast<ClipObject*>(request.target);
  if (!text || !clip->clip()) return;
  // LoadVars.decode (ASnative 301, 3) sets the pairs as the clip's variables.
  const Value decode(static_cast<Object*>(runtime.makeFunction(LoadVarsNative(3))));
  const Value data(*text);
  runtime.callFunction(decode, clip, std::span<const Value>(&data, 1));
  if (StageClip* stageClip = clip->clip()) stageClip->variablesLoaded();
}

void Loads::trace(Tracer& tracer) const {
  for (const Request& request : pending_) {
    if (request.target) tracer.mark(request.target);
  }
}

}  // namespace avm1
