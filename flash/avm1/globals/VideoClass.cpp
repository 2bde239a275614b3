// Video: what scripts see of a video placed on the stage. attachVideo shows
// a NetStream's pictures in it (null goes back to the video's own frames),
// clear empties it until the next picture; width and height are the size of
// what it shows; smoothing and deblocking say how it is drawn.
#include <algorithm>
#include <cmath>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/globals/Globals.h"
#include "flash/avm1/globals/NetStreamObject.h"

namespace avm1 {

namespace {

// The placed video behind `self`; null for any other object.
StageClip* VideoClip(Activation& act, Object* self) {
  auto* object = dynamic_cast<ClipObject*>(self);
  StageClip* clip = object ? object->resolve(act) : nullptr;
  return clip && clip->video() ? clip : nullptr;
}

Value AttachVideo(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = VideoClip(act, self);
  if (!clip) return Value();
  auto* stream = args.empty() ? nullptr : dynamic_cast<NetStreamObject*>(args[0].object());
  clip->attachVideo(stream ? stream->feed : nullptr);
  return Value();
}

Value Clear(Activation& act, Object* self, std::span<const Value>) {
  if (StageClip* clip = VideoClip(act, self)) clip->clearVideo();
  return Value();
}

Value GetWidth(Activation& act, Object* self, std::span<const Value>) {
  StageClip* clip = VideoClip(act, self);
  return clip ? Value(clip->video()->width) : Value();
}

Value GetHeight(Activation& act, Object* self, std::span<const Value>) {
  StageClip* clip = VideoClip(act, self);
  return clip ? Value(clip->video()->height) : Value();
}

Value GetSmoothing(Activation& act, Object* self, std::span<const Value>) {
  StageClip* clip = VideoClip(act, self);
  return clip ? Value(clip->video()->smoothing) : Value();
}

Value SetSmoothing(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = VideoClip(act, self);
  if (clip && !args.empty()) clip->setVideoSmoothing(act.toBoolean(args[0]));
  return Value();
}

Value GetDeblocking(Activation& act, Object* self, std::span<const Value>) {
  StageClip* clip = VideoClip(act, self);
  return clip ? Value(clip->video()->deblocking) : Value();
}

Value SetDeblocking(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = VideoClip(act, self);
  if (!clip || args.empty()) return Value();
  const double value = act.toNumber(args[0]);
  clip->setVideoDeblocking(std::isfinite(value) ? static_cast<int>(std::clamp(value, 0.0, 7.0)) : 0);
  return Value();
}

}  // namespace

void InstallVideoClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {{"attachVideo", AttachVideo}, {"clear", Clear}};
  runtime.defineMethods(prototype, methods);
  prototype->defineAccessor("width", runtime.makeFunction(GetWidth), nullptr, kHidden);
  prototype->defineAccessor("height", runtime.makeFunction(GetHeight), nullptr, kHidden);
  prototype->defineAccessor("smoothing", runtime.makeFunction(GetSmoothing), runtime.makeFunction(SetSmoothing),
                            kHidden);
  prototype->defineAccessor("deblocking", runtime.makeFunction(GetDeblocking), runtime.makeFunction(SetDeblocking),
                            kHidden);
  FunctionObject* constructor = runtime.makeClass(nullptr, ConstructPlainObject, prototype);
  runtime.prototypes().video = prototype;
  runtime.global()->define("Video", Value(static_cast<Object*>(constructor)), DontEnum | OnlyFrom6);
}

}  // namespace avm1
