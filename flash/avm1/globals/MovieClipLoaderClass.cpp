// MovieClipLoader: loads films into clips and levels as loadMovie does,
// and tells its listeners (itself first) how the load goes.
#include <cmath>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

Value LoaderConstructor(Activation& act, Object* self, std::span<const Value>) {
  if (!self) return Value();
  // The broadcaster's methods are the prototype's; the list, with the
  // loader itself on it, is each loader's own.
  self->define("_listeners", Value(static_cast<Object*>(act.runtime().makeConstructedArray({Value(self)}))), kHidden);
  return Value();
}

// The target of loadClip and unloadClip: a clip, a path to one, or a level
// number. False when it names none.
bool Target(Activation& act, const Value& target, ClipObject*& clip, int& level) {
  clip = nullptr;
  level = -1;
  if (target.isNumber()) {
    const double number = std::floor(target.number());
    if (!std::isfinite(number) || number < 0 || number > 65535) return false;
    level = static_cast<int>(number);
    return true;
  }
  if (target.isObject()) {
    auto* object = dynamic_cast<ClipObject*>(target.object());
    StageClip* now = object ? object->resolve(act) : nullptr;
    if (!now || object->isText()) return false;
    clip = now->object();
    return clip != nullptr;
  }
  if (!target.isString()) return false;
  StageClip* found = act.clipOf(target);
  if (!found) return false;
  clip = found->object();
  return clip != nullptr;
}

Value LoadClip(Activation& act, Object* self, std::span<const Value> args) {
  if (args.size() < 2) return Value();
  if (!args[0].isString()) return Value(false);
  ClipObject* clip = nullptr;
  int level = -1;
  if (!Target(act, args[1], clip, level)) return Value(false);
  act.runtime().loads().loadClip(args[0].string(), clip, level, self);
  return Value(true);
}

Value UnloadClip(Activation& act, Object* self, std::span<const Value> args) {
  if (args.empty()) return Value();
  ClipObject* clip = nullptr;
  int level = -1;
  if (!Target(act, args[0], clip, level)) return Value(false);
  act.runtime().loads().loadClip(std::string(), clip, level, self);
  return Value(true);
}

// getProgress(target): { bytesLoaded, bytesTotal } of the clip a path, a
// clip or a level number names (both undefined when it names none yet);
// undefined for anything else. Both count the film's file as it came.
Value GetProgress(Activation& act, Object*, std::span<const Value> args) {
  if (args.empty()) return Value();
  const Value& target = args[0];
  StageClip* clip = nullptr;
  if (target.isNumber()) {
    const double number = std::floor(target.number());
    StageHost* stage = act.runtime().stage();
    if (stage && std::isfinite(number) && number >= 0 && number <= 65535) clip = stage->level(static_cast<int>(number));
  } else if (target.isString()) {
    clip = act.clipOf(target);
  } else if (auto* object = dynamic_cast<ClipObject*>(target.object()); object && !object->isText()) {
    clip = object->resolve(act);
  } else {
    return Value();
  }
  Object* progress = act.runtime().makeObject();
  const auto count = [&](uint32_t bytes) { return clip ? Value(static_cast<double>(bytes)) : Value(); };
  progress->define("bytesLoaded", count(clip ? clip->fileBytes() : 0));
  progress->define("bytesTotal", count(clip ? clip->fileBytes() : 0));
  return Value(progress);
}

}  // namespace

void InstallMovieClipLoaderClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {
      {"loadClip", LoadClip, kHidden | OnlyFrom7},
      {"unloadClip", UnloadClip, kHidden | OnlyFrom7},
      {"getProgress", GetProgress, kHidden | OnlyFrom7},
  };
  runtime.defineMethods(prototype, methods);
  MakeBroadcaster(runtime, prototype);
  FunctionObject* constructor = runtime.makeClass(LoaderConstructor, LoaderConstructor, prototype);
  runtime.global()->define("MovieClipLoader", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
