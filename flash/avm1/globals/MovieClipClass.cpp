// MovieClip: the methods that move a clip's timeline and that make, move
// and take away clips.
#include <algorithm>
#include <cmath>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ClipObject.h"
#include "flash/avm1/NumberText.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

// Returns null both for a non-clip object and for a ClipObject with no stage clip. Every method in
// this file returns early in that case.
StageClip* ClipOf(Object* self) {
  auto* clip = dynamic_cast<ClipObject*>(self);
  return clip ? clip->clip() : nullptr;
}

// A string that does not parse to a finite number is taken as a label, while a numeric string such
// as "3" falls through to toNumber. Script frame numbers are passed to gotoFrame minus one, so 3
// becomes 2. The clamp to ±1e9 keeps the int cast in range, and a non-finite number does nothing.
void Goto(Activation& act, Object* self, std::span<const Value> args, bool play) {
  StageClip* clip = ClipOf(self);
  if (!clip || args.empty()) return;
  const Value& frame = args[0];
  if (frame.isString()) {
    // The parse takes the film's version, so whether a string reads as a number can depend on it.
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
  // Passes currentFrame()+1 straight to gotoFrame, and false always leaves the clip stopped;
  // PrevFrame does the same with -1.
  if (StageClip* clip = ClipOf(self)) clip->gotoFrame(clip->currentFrame() + 1, false);
  return Value();
}

Value PrevFrame(Activation&, Object* self, std::span<const Value>) {
  if (StageClip* clip = ClipOf(self)) clip->gotoFrame(clip->currentFrame() - 1, false);
  return Value();
}

// The version of the film the clip comes from; -1 when called on anything but a clip.
Value GetSwfVersion(Activation&, Object* self, std::span<const Value>) {
  StageClip* clip = ClipOf(self);
  return Value(clip ? static_cast<double>(clip->version()) : -1.0);
}

// Undefined when there is no stage clip or the clip has no script object.
Value ObjectOf(StageClip* clip) {
  ClipObject* object = clip ? clip->object() : nullptr;
  return object ? Value(static_cast<Object*>(object)) : Value();
}

// A depth argument: NaN and infinities count as 0, the rest is cut to a whole number.
int DepthArgument(Activation& act, std::span<const Value> args, size_t index) {
  // act.argument is used so that a missing index is still converted. The clamp keeps the cast
  // within int32, and trunc rounds toward zero: 3.9 becomes 3 and -2.5 becomes -2.
  const double depth = act.toNumber(act.argument(args, index));
  return std::isfinite(depth) ? static_cast<int>(std::clamp(std::trunc(depth), -2147483648.0, 2147483647.0)) : 0;
}

// A clip just made by a script: the initObject's properties, then the class
// registered for its symbol, if any.
Value SetUpMadeClip(Activation& act, StageClip* made, const Value& constructor, const Value& initObject) {
  // The initObject's properties are copied before ConstructClipObject runs, so the constructor
  // already sees them. Each value is fetched through getMember, so getters on the init object run
  // here.
  ClipObject* object = made ? made->object() : nullptr;
  if (!object) return Value();
  if (Object* init = initObject.object()) {
    for (const std::string& name : act.enumerableNames(init)) {
      act.setMember(object, name, act.getMember(initObject, name));
    }
  }
  // DuplicateMovieClip passes an empty Value, while AttachMovie passes the class registered for
  // the symbol.
  ConstructClipObject(act.runtime(), *object, constructor);
  return Value(static_cast<Object*>(object));
}

Value AttachMovie(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  // Needs symbol, name and depth. The same symbol string both picks what to attach and looks up
  // the registered class.
  if (!clip || args.size() < 3) return Value();
  const std::string symbol = act.toString(args[0]);
  StageClip* made = clip->attachClip(symbol, act.toString(args[1]), DepthArgument(act, args, 2));
  return SetUpMadeClip(act, made, act.runtime().registeredClass(symbol), act.argument(args, 3));
}

Value CreateEmptyMovieClip(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip || args.size() < 2) return Value();
  return ObjectOf(clip->createEmptyClip(act.toString(args[0]), DepthArgument(act, args, 1)));
}

// createTextField(name, depth, x, y, width, height): the field from version 8 on.
Value CreateTextField(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  // All six arguments are required. A non-finite box value becomes 0, and width and height are
  // made positive, so -50 becomes 50. Before version 8 the field is still made, but undefined is
  // returned.
  if (!clip || args.size() < 6) return Value();
  double box[4];
  for (size_t i = 0; i < 4; ++i) {
    box[i] = act.toNumber(args[i + 2]);
    if (!std::isfinite(box[i])) box[i] = 0;
  }
  StageClip* made = clip->createTextField(act.toString(args[0]), DepthArgument(act, args, 1), box[0], box[1],
                                          std::abs(box[2]), std::abs(box[3]));
  return act.version() >= 8 ? ObjectOf(made) : Value();
}

}  // namespace

// Hands CreateTextField to code outside this file, while the function itself stays in the unnamed
// namespace.
NativeFn MovieClipCreateTextField() { return CreateTextField; }

namespace {

Value DuplicateMovieClip(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip || args.size() < 2) return Value();
  // The optional init object is the third argument here, not the fourth as in attachMovie.
  StageClip* made = clip->duplicateClip(act.toString(args[0]), DepthArgument(act, args, 1));
  return SetUpMadeClip(act, made, Value(), act.argument(args, 2));
}

Value RemoveMovieClip(Activation&, Object* self, std::span<const Value>) {
  if (StageClip* clip = ClipOf(self)) clip->removeByScript();
  return Value();
}

Value LoadMovie(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  // The clip's script object is the target of the load.
  if (clip && !args.empty()) act.runtime().loads().loadMovie(act.toString(args[0]), clip->object());
  return Value();
}

Value UnloadMovie(Activation& act, Object* self, std::span<const Value>) {
  // Unloading is a load with an empty URL into the same target.
  if (StageClip* clip = ClipOf(self)) act.runtime().loads().loadMovie(std::string(), clip->object());
  return Value();
}

Value SwapDepths(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip || args.empty()) return Value();
  // A clip object means swapping with that clip, and one with no stage clip does nothing. Anything
  // else is taken as a depth, and a non-finite depth is ignored here, not turned into 0 as
  // DepthArgument would do.
  if (auto* other = dynamic_cast<ClipObject*>(args[0].object())) {
    if (other->clip()) clip->swapWith(*other->clip());
    return Value();
  }
  const double depth = act.toNumber(args[0]);
  if (std::isfinite(depth)) clip->swapDepth(DepthArgument(act, args, 0));
  return Value();
}

Value GetNextHighestDepth(Activation&, Object* self, std::span<const Value>) {
  StageClip* clip = ClipOf(self);
  return clip ? Value(static_cast<double>(clip->nextHighestDepth())) : Value();
}

Value GetInstanceAtDepth(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = ClipOf(self);
  if (!clip || args.empty()) return Value();
  return ObjectOf(clip->clipAtDepth(DepthArgument(act, args, 0)));
}

}  // namespace

// This one and the functions below sit outside the unnamed namespace. Each returns undefined on a
// non-clip.
Value GetDisplayDepth(Activation&, Object* self, std::span<const Value>) {
  StageClip* clip = ClipOf(self);
  return clip ? Value(static_cast<double>(clip->depth())) : Value();
}

Value BytesLoaded(Activation&, Object* self, std::span<const Value>) {
  StageClip* clip = ClipOf(self);
  return clip ? Value(static_cast<double>(clip->bytesLoaded())) : Value();
}

Value BytesTotal(Activation&, Object* self, std::span<const Value>) {
  StageClip* clip = ClipOf(self);
  return clip ? Value(static_cast<double>(clip->bytesTotal())) : Value();
}

Value LockRoot(Activation&, Object* self, std::span<const Value>) {
  StageClip* clip = ClipOf(self);
  return clip ? Value(clip->lockRoot()) : Value();
}

Value SetLockRoot(Activation& act, Object* self, std::span<const Value> args) {
  // The setter does nothing without an argument, and any value is converted with toBoolean.
  if (StageClip* clip = ClipOf(self); clip && !args.empty()) clip->setLockRoot(act.toBoolean(args[0]));
  return Value();
}

void InstallMovieClipClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  // The prototype is registered before anything is defined on it.
  runtime.prototypes().movieClip = prototype;
  // Entries without flags take defineMethods' defaults. The flagged ones are hidden and exist only
  // from the film version their flag names.
  const NativeMethod methods[] = {
      {"gotoAndPlay", GotoAndPlay}, {"gotoAndStop", GotoAndStop}, {"play", Play},
      {"stop", Stop},               {"nextFrame", NextFrame},     {"prevFrame", PrevFrame},
      {"attachMovie", AttachMovie},
      {"createEmptyMovieClip", CreateEmptyMovieClip, kHidden | OnlyFrom6},
      {"createTextField", CreateTextField},
      {"duplicateMovieClip", DuplicateMovieClip},
      {"removeMovieClip", RemoveMovieClip},
      {"swapDepths", SwapDepths},
      {"loadMovie", LoadMovie},
      {"unloadMovie", UnloadMovie},
      {"getDepth", GetDisplayDepth, kHidden | OnlyFrom6},
      {"getNextHighestDepth", GetNextHighestDepth, kHidden | OnlyFrom7},
      {"getInstanceAtDepth", GetInstanceAtDepth, kHidden | OnlyFrom7},
      {"getSWFVersion", GetSwfVersion},
      {"getBytesLoaded", BytesLoaded},
      {"getBytesTotal", BytesTotal},
  };
  runtime.defineMethods(prototype, methods);
  // _lockroot is an accessor pair, so reads and writes go to the stage clip rather than to a
  // stored property.
  prototype->defineAccessor("_lockroot", runtime.makeFunction(LockRoot), runtime.makeFunction(SetLockRoot),
                            DontEnum | DontDelete);
  // Clips that act as buttons show the hand and take the mouse unless told not to.
  prototype->define("useHandCursor", Value(true), DontEnum);
  prototype->define("enabled", Value(true), DontEnum);
  // Geometry, drawing and filter members are all installed onto this same prototype.
  InstallMovieClipGeometry(runtime, prototype);
  InstallMovieClipDrawing(runtime, prototype);
  InstallMovieClipFilters(runtime, prototype);
  // makeClass gets no native constructor, only the prototype.
  FunctionObject* constructor = runtime.makeClass(nullptr, nullptr, prototype);
  runtime.global()->define("MovieClip", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
