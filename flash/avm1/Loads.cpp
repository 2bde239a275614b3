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

void Loads::loadClip(const std::string& url, ClipObject* clip, int level, Object* loader) {
  if (pending_.size() < kMostPending) pending_.push_back({url, clip, Kind::Movie, clip ? -1 : level, loader});
}

void Loads::loadData(const std::string& url, Object* target) {
  if (target && pending_.size() < kMostPending) pending_.push_back({url, target, Kind::Data});
}

void Loads::loadSound(const std::string& url, Object* sound, bool streaming) {
  if (!sound || pending_.size() >= kMostPending) return;
  Request request{url, sound, Kind::Sound};
  request.streaming = streaming;
  pending_.push_back(std::move(request));
}

// An unload asked for in one tick empties the clip at the end of the next,
// once its enterFrame handlers have seen it as it was.
bool Loads::WaitsATick(const Request& request) {
  return !request.waited && request.kind == Kind::Movie && request.url.empty();
}

void Loads::loadStream(const std::string& url, Object* stream, uint64_t serial) {
  if (!stream || pending_.size() >= kMostPending) return;
  Request request{url, stream, Kind::Stream};
  request.serial = serial;
  pending_.push_back(std::move(request));
}

void Loads::run(Runtime& runtime) {
  std::vector<Request> due;
  due.swap(pending_);
  finishFetched(runtime);
  // Requests keep their order: those after one that waits wait with it.
  bool holding = false;
  for (Request& request : due) {
    if (WaitsATick(request)) {
      request.waited = true;
      holding = true;
    }
    if (holding) {
      pending_.push_back(std::move(request));
      continue;
    }
    if (request.kind == Kind::Sound || request.kind == Kind::Stream) {
      startSound(runtime, std::move(request));
    } else {
      complete(runtime, request);
    }
  }
}

// Sounds and streams: from the network when the host fetches the address.
void Loads::startSound(Runtime& runtime, Request request) {
  // The network, when the host fetches this address; else the film's folder.
  request.fetch = runtime.host().startFetch(request.url);
  if (request.fetch == 0) {
    complete(runtime, request);
    return;
  }
  fetching_.push_back(std::move(request));
}

void Loads::finishFetched(Runtime& runtime) {
  std::vector<Request> arrived;
  std::vector<std::optional<std::string>> files;
  std::erase_if(fetching_, [&](Request& request) {
    auto file = runtime.host().takeFetched(request.fetch);
    if (!file) return false;
    arrived.push_back(std::move(request));
    files.push_back(std::move(*file));
    return true;
  });
  for (size_t i = 0; i < arrived.size(); ++i) {
    if (arrived[i].kind == Kind::Stream) {
      NetStreamLoaded(runtime, arrived[i].target, arrived[i].serial, files[i]);
    } else {
      SoundLoaded(runtime, arrived[i].target, files[i], arrived[i].streaming);
    }
  }
}

namespace {

// loader.broadcastMessage(event, clip, more...)
void Tell(Runtime& runtime, Object* loader, const char* event, Object* clip, std::vector<Value> more = {}) {
  if (!loader) return;
  std::vector<Value> args{Value(event), clip ? Value(clip) : Value()};
  args.insert(args.end(), more.begin(), more.end());
  runtime.callMethod(loader, "broadcastMessage", args);
}

Object* ObjectOf(StageClip* clip) { return clip ? static_cast<Object*>(clip->object()) : nullptr; }

}  // namespace

StageClip* Loads::loadMovie(Runtime& runtime, const Request& request) {
  StageHost* stage = runtime.stage();
  // The clip the request named (or the one at its path now), or the level.
  // Loading gives the clip a new object, so the clip is looked up once.
  StageClip* clip = request.level >= 0 ? (stage ? stage->level(request.level) : nullptr)
                                       : static_cast<ClipObject*>(request.target)->clip();
  if (request.url.empty()) {
    if (request.level >= 0 && stage) stage->unloadLevel(request.level);
    if (request.level < 0 && clip) clip->unloadFilm();
    return nullptr;
  }
  const std::optional<std::string> bytes = runtime.host().readFile(request.url);
  if (!bytes || (request.level < 0 && !clip) || !stage) {
    Tell(runtime, request.loader, "onLoadError", ObjectOf(clip), {Value("URLNotFound")});
    return nullptr;
  }
  Tell(runtime, request.loader, "onLoadStart", ObjectOf(clip));
  const Value size(static_cast<double>(bytes->size()));
  Tell(runtime, request.loader, "onLoadProgress", ObjectOf(clip), {size, size});
  // The handlers may have taken the clip away.
  if (request.level < 0) clip = static_cast<ClipObject*>(request.target)->clip();
  const bool loaded = request.level >= 0 ? stage->loadLevel(request.level, *bytes) : clip && clip->loadFilm(*bytes);
  if (request.level >= 0) clip = stage->level(request.level);
  if (!loaded || !clip) {
    Tell(runtime, request.loader, "onLoadError", ObjectOf(clip), {Value("URLNotFound")});
    return nullptr;
  }
  Tell(runtime, request.loader, "onLoadComplete", ObjectOf(clip), {Value(0)});
  return clip;
}

void Loads::runAfterActions(Runtime& runtime) {
  std::vector<LoadedClip> due;
  due.swap(loadedClips_);
  for (const LoadedClip& loaded : due) Tell(runtime, loaded.loader, "onLoadInit", loaded.clip);
}

void Loads::complete(Runtime& runtime, const Request& request) {
  if (request.kind == Kind::Movie) {
    StageClip* clip = loadMovie(runtime, request);
    if (clip && request.loader) loadedClips_.push_back({request.loader, ObjectOf(clip)});
    return;
  }
  const std::optional<std::string> text = runtime.host().readFile(request.url);
  if (request.kind == Kind::Sound) {
    SoundLoaded(runtime, request.target, text, request.streaming);
    return;
  }
  if (request.kind == Kind::Stream) {
    NetStreamLoaded(runtime, request.target, request.serial, text);
    return;
  }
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
  for (const auto* requests : {&pending_, &fetching_}) {
    for (const Request& request : *requests) {
      if (request.target) tracer.mark(request.target);
      if (request.loader) tracer.mark(request.loader);
    }
  }
  for (const LoadedClip& loaded : loadedClips_) {
    tracer.mark(loaded.loader);
    if (loaded.clip) tracer.mark(loaded.clip);
  }
}

}  // namespace avm1
