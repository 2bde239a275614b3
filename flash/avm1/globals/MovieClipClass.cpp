// MovieClip: the methods that move a clip's timeline.
#include <algorithm>
#include <cmath>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/NumberText.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

StageClip* ClipOf(Object* self) {
  auto* clip = dynamic_cast<ClipObject*>(self);
  return clip ? clip->clip() : nullptr;
}

void Goto(Activation& act, Object* self, std::span<const Value> args, bool play) {
  StageClip* clip = ClipOf(self);
  if (!clip || args.empty()) return;
  const Value& frame = args[0];
  if (frame.isString()) {
    const double number = StringToNumber(frame.string(), act.version());
    if (!std::isfinite(number)) {
      clip->gotoLabel(frame.string(), play);
      return;
    }
  }
  const double number = act.toNumber(frame);
  if (std::isfinite(number)) clip->gotoFrame(static_cast<int>(std::clamp(std::trunc(number), -1e9, 1e9)) - 1, play);
}

Value GotoAndPlay(Activation& act, Object* self, std::span<const Value> args) {
  Goto(act, self, args, true);
  return Value();
}

Value GotoAndStop(Activation& act, Object* self, std::span<const Value> args) {
  Goto(act, self, args, false);
  return Value();
}

Value Play(Activation&, Object* self, std::span<const Value>) {
  if (StageClip* clip = ClipOf(self)) clip->play();
  return Value();
}

Value Stop(Activation&, Object* self, std::span<const Value>) {
  if (StageClip* clip = ClipOf(self)) clip->stop();
  return Value();
}

Value NextFrame(Activation&, Object* self, std::span<const Value>) {
  if (StageClip* clip = ClipOf(self)) clip->gotoFrame(clip->currentFrame() + 1, false);
  return Value();
}

Value PrevFrame(Activation&, Object* self, std::span<const Value>) {
  if (StageClip* clip = ClipOf(self)) clip->gotoFrame(clip->currentFrame() - 1, false);
  return Value();
}

}  // namespace

void InstallMovieClipClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  runtime.prototypes().movieClip = prototype;
  const NativeMethod methods[] = {
      {"gotoAndPlay", GotoAndPlay}, {"gotoAndStop", GotoAndStop}, {"play", Play},
      {"stop", Stop},               {"nextFrame", NextFrame},     {"prevFrame", PrevFrame},
  };
  runtime.defineMethods(prototype, methods);
  InstallMovieClipGeometry(runtime, prototype);
  FunctionObject* constructor = runtime.makeClass(nullptr, nullptr, prototype);
  runtime.global()->define("MovieClip", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
