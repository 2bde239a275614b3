// Color: the colour transform of a clip, named by the clip or by a target
// path that is looked up again from the calling timeline at each call.
#include <cmath>
#include <cstdint>

#include "flash/avm1/globals/GeomSupport.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

StageClip* Target(Activation& act, Object* self) {
  const Value target = Member(act, self, "target");
  if (target.isUndefined()) return nullptr;
  StageClip* from = act.targetClip();
  if (!from && act.runtime().stage()) from = act.runtime().stage()->level(0);
  return TargetClip(act, from, target);
}

Value ColorConstructor(Activation&, Object* self, std::span<const Value> args) {
  // The player's Color locks everything it holds, its links included.
  if (self) {
    self->define("target", Arg(args, 0));
    LockMembers(self);
  }
  return Value();
}

Value GetRgb(Activation& act, Object* self, std::span<const Value>) {
  StageClip* clip = Target(act, self);
  if (!clip) return Value();
  const StageColorTransform t = clip->colorTransform();
  const auto offset = [](double add) { return static_cast<int32_t>(add); };
  return Value(static_cast<double>((offset(t.redAdd) << 16) | (offset(t.greenAdd) << 8) | offset(t.blueAdd)));
}

// A solid colour: no multipliers, the colour's channels as offsets; alpha stays.
Value SetRgb(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = Target(act, self);
  if (!clip) return Value();
  const uint32_t rgb = static_cast<uint32_t>(act.toInt32(Arg(args, 0)));
  StageColorTransform t = clip->colorTransform();
  t.redMult = t.greenMult = t.blueMult = 0;
  t.redAdd = (rgb >> 16) & 0xFF;
  t.greenAdd = (rgb >> 8) & 0xFF;
  t.blueAdd = rgb & 0xFF;
  clip->setColorTransform(t);
  return Value();
}

struct Part {
  const char* name;
  double StageColorTransform::*field;
  bool multiplier;  // percent here, a fraction in the transform
};

constexpr Part kParts[] = {
    {"ra", &StageColorTransform::redMult, true},  {"ga", &StageColorTransform::greenMult, true},
    {"ba", &StageColorTransform::blueMult, true}, {"aa", &StageColorTransform::alphaMult, true},
    {"rb", &StageColorTransform::redAdd, false},  {"gb", &StageColorTransform::greenAdd, false},
    {"bb", &StageColorTransform::blueAdd, false}, {"ab", &StageColorTransform::alphaAdd, false},
};

// Wraps into 16 bits, as the player stores each part.
double Wrap16(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int64_t>(std::fmod(std::trunc(value), 65536.0))));
}

Value GetTransform(Activation& act, Object* self, std::span<const Value>) {
  StageClip* clip = Target(act, self);
  if (!clip) return Value();
  const StageColorTransform t = clip->colorTransform();
  Object* out = act.runtime().makeObject();
  for (const Part& part : kParts) {
    SetMember(act, out, part.name, Value(part.multiplier ? t.*part.field * 100.0 : t.*part.field));
  }
  return Value(out);
}

// Only the parts the object has of its own change.
Value SetTransform(Activation& act, Object* self, std::span<const Value> args) {
  StageClip* clip = Target(act, self);
  if (!clip) return Value();
  Object* source = act.toObject(Arg(args, 0));
  if (!source) return Value();
  StageColorTransform t = clip->colorTransform();
  for (const Part& part : kParts) {
    if (!source->own(part.name)) continue;
    const double value = NumberMember(act, source, part.name);
    t.*part.field = part.multiplier ? Wrap16(value * 256.0 / 100.0) / 256.0 : Wrap16(value);
  }
  clip->setColorTransform(t);
  return Value();
}

}  // namespace

void InstallColorClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {
      {"setRGB", SetRgb, kHidden | ReadOnly},
      {"setTransform", SetTransform, kHidden | ReadOnly},
      {"getRGB", GetRgb, kHidden | ReadOnly},
      {"getTransform", GetTransform, kHidden | ReadOnly},
  };
  runtime.defineMethods(prototype, methods);
  FunctionObject* constructor = runtime.makeClass(ColorConstructor, nullptr, prototype);
  LockMembers(prototype);
  runtime.global()->define("Color", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
