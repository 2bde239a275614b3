// Sound: plays the film's exported sounds from scripts and sets the volume
// and balance of a clip's sounds (or, made without a clip, of all sounds).
// The player does the playing (SoundHost); without one nothing is heard and
// the getters answer as for a sound that is not there.
#include <algorithm>
#include <cmath>
#include <optional>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/globals/GeomSupport.h"
#include "flash/avm1/globals/Globals.h"

namespace avm1 {

namespace {

class SoundObject final : public Object {
 public:
  SoundObject(Object* proto, bool caseSensitive, Value target)
      : Object(proto, caseSensitive), target(std::move(target)) {}
  // duration and position are read as a clip's _x is: until a script sets
  // them, no member holds them.
  bool getSpecial(Activation& act, std::string_view name, Value& out) override;
  void trace(Tracer& tracer) const override {
    Object::trace(tracer);
    tracer.mark(target);
    if (tags) tracer.mark(tags);
  }
  Value target;     // the clip's path; undefined for all sounds
  int soundId = 0;  // the sound attached or loaded
  uint64_t voice = 0;  // the voice started last
  // A file asked for by loadSound: how much of it has come (undefined
  // before any was asked for), and its size once it is there.
  Value bytesLoaded, bytesTotal;
  Object* tags = nullptr;  // the id3 object made from the file's tags
  // Once the object loads a sound it has a transform of its own, for that
  // sound only: its getters and setters use it instead of the clip's.
  std::optional<SoundTransformPercent> own;
};

SoundObject* Cast(Object* self) { return dynamic_cast<SoundObject*>(self); }

// The objects that hear of their sound's end (onSoundComplete); a film
// starting sounds without end cannot make the list grow without bound.
constexpr size_t kMostWatched = 256;

// The clip the Sound speaks for; null for every sound (or when its clip is gone).
StageClip* Target(Activation& act, const SoundObject& sound) {
  if (sound.target.isUndefined()) return nullptr;
  StageClip* from = act.targetClip();
  if (!from && act.runtime().stage()) from = act.runtime().stage()->level(0);
  return TargetClip(act, from, sound.target);
}

// A Sound made for a clip that cannot be found speaks for nothing: its
// getters answer undefined and its setters do nothing.
bool Lost(Activation& act, const SoundObject& sound) {
  return !sound.own && !sound.target.isUndefined() && Target(act, sound) == nullptr;
}

SoundHost* Host(Activation& act) { return act.runtime().player().sound; }

// A voice of an object with a transform of its own plays with it.
void TakeOwnTransform(Activation& act, const SoundObject& sound) {
  if (SoundHost* host = Host(act); host && sound.own && sound.voice) host->setVoiceTransform(sound.voice, *sound.own);
}

// A number given by a script, as a whole number within limits (NaN is 0).
double Clamped(Activation& act, const Value& value, double low, double high) {
  const double number = act.toNumber(value);
  return std::isnan(number) ? 0 : std::clamp(std::trunc(number), low, high);
}

Value ConstructSound(Activation& act, Object* made, std::span<const Value> args) {
  Runtime& runtime = act.runtime();
  Object* proto = made ? made->proto() : nullptr;
  // The clip is kept as the text of its path, made now (a clip's path, an
  // object's toString): each method finds the clip at that path again.
  const Value owner = Arg(args, 0);
  const Value target = owner.isNullish() ? Value() : Value(act.toString(owner));
  auto* object = runtime.heap().make<SoundObject>(proto, runtime.caseSensitive(), target);
  if (const Property* constructor = made ? made->own("__constructor__") : nullptr) {
    object->define("__constructor__", constructor->value, constructor->flags);
  }
  return Value(static_cast<Object*>(object));
}

Value AttachSound(Activation& act, Object* self, std::span<const Value> args) {
  SoundObject* sound = Cast(self);
  SoundHost* host = Host(act);
  if (!sound || !host || args.empty()) return Value();
  sound->soundId = host->soundNamed(act.toString(args[0]));
  return Value();
}

Value Start(Activation& act, Object* self, std::span<const Value> args) {
  SoundObject* sound = Cast(self);
  SoundHost* host = Host(act);
  if (!sound || !host || sound->soundId == 0) return Value();
  const double offset = args.empty() ? 0 : std::max(0.0, act.toNumber(args[0]));
  const int loops = args.size() < 2 ? 1 : static_cast<int>(Clamped(act, args[1], 1, 65535));
  sound->voice = host->startSound(sound->soundId, std::isnan(offset) ? 0 : offset, loops, Target(act, *sound));
  TakeOwnTransform(act, *sound);
  auto& playing = act.runtime().player().soundsPlaying;
  if (sound->voice && playing.size() < kMostWatched) playing.emplace_back(sound->voice, self);
  return Value();
}

Value Stop(Activation& act, Object* self, std::span<const Value> args) {
  SoundObject* sound = Cast(self);
  SoundHost* host = Host(act);
  if (!sound || !host) return Value();
  const int only = args.empty() ? 0 : host->soundNamed(act.toString(args[0]));
  if (!args.empty() && only == 0) return Value();  // a name that names no sound stops nothing
  host->stopSounds(Target(act, *sound), only);
  return Value();
}

SoundTransformPercent TransformOf(Activation& act, SoundObject* sound) {
  if (sound && sound->own) return *sound->own;
  SoundHost* host = Host(act);
  return sound && host ? host->transform(Target(act, *sound)) : SoundTransformPercent{};
}

void SetTransformOf(Activation& act, SoundObject* sound, const SoundTransformPercent& transform) {
  SoundHost* host = Host(act);
  if (sound && sound->own) {
    sound->own = transform;
    if (host && sound->voice) host->setVoiceTransform(sound->voice, transform);
    return;
  }
  if (sound && host) host->setTransform(Target(act, *sound), transform);
}


Value GetVolume(Activation& act, Object* self, std::span<const Value>) {
  SoundObject* sound = Cast(self);
  if (!sound || Lost(act, *sound)) return Value();
  return Value(TransformOf(act, sound).volume);
}

Value SetVolume(Activation& act, Object* self, std::span<const Value> args) {
  SoundObject* sound = Cast(self);
  if (!sound || args.empty() || Lost(act, *sound)) return Value();
  SoundTransformPercent transform = TransformOf(act, sound);
  transform.volume = Clamped(act, args[0], -1e9, 1e9);
  SetTransformOf(act, sound, transform);
  return Value();
}

// The balance: -100 all left, 100 all right; one side is turned down. Read
// back from the left side unless it is whole, then from the right.
Value GetPan(Activation& act, Object* self, std::span<const Value>) {
  SoundObject* sound = Cast(self);
  if (!sound || Lost(act, *sound)) return Value();
  const SoundTransformPercent t = TransformOf(act, sound);
  return Value(t.leftToLeft != 100 ? 100 - t.leftToLeft : t.rightToRight - 100);
}

Value SetPan(Activation& act, Object* self, std::span<const Value> args) {
  SoundObject* sound = Cast(self);
  if (!sound || args.empty() || Lost(act, *sound)) return Value();
  const double pan = Clamped(act, args[0], -100, 100);
  SoundTransformPercent transform = TransformOf(act, sound);
  transform.leftToLeft = pan > 0 ? 100 - pan : 100;
  transform.rightToRight = pan < 0 ? 100 + pan : 100;
  transform.leftToRight = transform.rightToLeft = 0;
  SetTransformOf(act, sound, transform);
  return Value();
}

struct Channel {
  const char* name;
  double SoundTransformPercent::*field;
};
constexpr Channel kChannels[] = {{"ll", &SoundTransformPercent::leftToLeft},
                                 {"lr", &SoundTransformPercent::leftToRight},
                                 {"rr", &SoundTransformPercent::rightToRight},
                                 {"rl", &SoundTransformPercent::rightToLeft}};

Value GetTransform(Activation& act, Object* self, std::span<const Value>) {
  SoundObject* sound = Cast(self);
  if (!sound || Lost(act, *sound)) return Value();
  const SoundTransformPercent transform = TransformOf(act, sound);
  Object* out = act.runtime().makeObject();
  for (const Channel& channel : kChannels) SetMember(act, out, channel.name, Value(transform.*channel.field));
  return Value(out);
}

// Only the parts the object gives change.
Value SetTransform(Activation& act, Object* self, std::span<const Value> args) {
  SoundObject* sound = Cast(self);
  Object* source = act.toObject(Arg(args, 0));
  if (!sound || !source || Lost(act, *sound)) return Value();
  SoundTransformPercent transform = TransformOf(act, sound);
  for (const Channel& channel : kChannels) {
    if (source->own(channel.name)) transform.*channel.field = Clamped(act, Member(act, source, channel.name), -1e9, 1e9);
  }
  SetTransformOf(act, sound, transform);
  return Value();
}

// loadSound(url, isStreaming): the file comes at a later tick (SoundLoaded).
Value LoadSound(Activation& act, Object* self, std::span<const Value> args) {
  SoundObject* sound = Cast(self);
  if (!sound || args.empty()) return Value();
  const bool streaming = args.size() > 1 && act.toBoolean(args[1]);
  sound->bytesLoaded = Value(0.0);
  sound->bytesTotal = Value();
  sound->own = SoundTransformPercent{};
  act.runtime().loads().loadSound(act.toString(args[0]), self, streaming);
  return Value();
}

Value SoundBytesLoaded(Activation&, Object* self, std::span<const Value>) {
  SoundObject* sound = Cast(self);
  return sound ? sound->bytesLoaded : Value();
}

Value SoundBytesTotal(Activation&, Object* self, std::span<const Value>) {
  SoundObject* sound = Cast(self);
  return sound ? sound->bytesTotal : Value();
}

// The tags as scripts read them: each frame under its id ("TIT2") and, for
// the usual ones, under a name ("songname") too. Comments gather in an
// array under COMM, the last of them under "comment". The object has no
// prototype: it has nothing but the tags.
std::string_view FriendlyName(std::string_view id) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"COMM", "comment"}, {"TALB", "album"}, {"TCON", "genre"}, {"TIT2", "songname"},
      {"TPE1", "artist"},  {"TRCK", "track"}, {"TYER", "year"},
  };
  for (const auto& [frame, friendly] : kNames) {
    if (id == frame) return friendly;
  }
  return {};
}

Object* Id3Object(Runtime& runtime, const std::vector<std::pair<std::string, std::string>>& tags) {
  Object* id3 = runtime.heap().make<Object>(nullptr, runtime.caseSensitive());
  Object* comments = nullptr;
  for (const auto& [id, text] : tags) {
    const std::string_view friendly = FriendlyName(id);
    if (!friendly.empty()) id3->put(friendly, Value(text));
    if (id != "COMM") {
      id3->put(id, Value(text));
      continue;
    }
    if (!comments) {
      comments = runtime.makeArray({});
      id3->put(id, Value(comments));
    }
    const Value comment(text);
    runtime.callMethod(comments, "push", std::span<const Value>(&comment, 1));
  }
  return id3;
}

void StartLoaded(Activation& act, SoundObject& sound) {
  if (SoundHost* host = Host(act); host && sound.soundId) {
    sound.voice = host->startSound(sound.soundId, 0, 1, Target(act, sound));
    TakeOwnTransform(act, sound);
    auto& playing = act.runtime().player().soundsPlaying;
    if (sound.voice && playing.size() < kMostWatched) playing.emplace_back(sound.voice, &sound);
  }
}

Value GetDuration(Activation& act, Object* self, std::span<const Value>) {
  SoundObject* sound = Cast(self);
  SoundHost* host = Host(act);
  if (!sound || !host || sound->soundId == 0) return Value();
  return Value(std::round(host->durationMs(sound->soundId)));
}

Value GetPosition(Activation& act, Object* self, std::span<const Value>) {
  SoundObject* sound = Cast(self);
  SoundHost* host = Host(act);
  if (!sound || !host || sound->soundId == 0) return Value();
  return Value(std::round(host->positionMs(sound->voice)));
}

bool SoundObject::getSpecial(Activation& act, std::string_view name, Value& out) {
  // A script may set its own member of either name, which then stands.
  if (act.version() < 6 || Object::own(name)) return false;
  if (SameName(name, "duration", caseSensitive())) {
    out = GetDuration(act, this, {});
  } else if (SameName(name, "position", caseSensitive())) {
    out = GetPosition(act, this, {});
  } else {
    return false;
  }
  return true;
}

// Sounds come from the film or from beside it; no policy file is asked for.
Value NoPolicyFile(Activation&, Object*, std::span<const Value>) { return Value(); }
// Whether the film may read sounds it did not load: it always may here.
Value SoundsAccessible(Activation&, Object*, std::span<const Value>) { return Value(false); }

}  // namespace

void SoundLoaded(Runtime& runtime, Object* target, const std::optional<std::string>& file, bool streaming) {
  SoundObject* sound = Cast(target);
  if (!sound) return;
  SoundHost* host = runtime.player().sound;
  LoadedSound loaded;
  if (file && host) loaded = host->loadSound(*file);
  if (loaded.id) {
    sound->soundId = loaded.id;
    sound->bytesLoaded = sound->bytesTotal = Value(static_cast<double>(file->size()));
  } else {
    sound->bytesLoaded = sound->bytesTotal = Value();
  }
  if (!loaded.tags.empty()) {
    // The film's own id3 stays; the one made from an earlier file is replaced.
    const Property* own = target->own("id3");
    if (!own || (sound->tags && own->value.object() == sound->tags)) {
      sound->tags = Id3Object(runtime, loaded.tags);
      target->define("id3", Value(sound->tags), ReadOnly);
    }
    // onID3 is told, as onLoad is, that the file came.
    const Value came(true);
    runtime.callMethod(target, "onID3", std::span<const Value>(&came, 1));
  }
  if (loaded.id && streaming) {
    // Started as a script would start it, for the clip the object speaks for.
    const NativeFn start = [](Activation& act, Object* self, std::span<const Value>) {
      if (SoundObject* started = Cast(self)) StartLoaded(act, *started);
      return Value();
    };
    runtime.callFunction(Value(static_cast<Object*>(runtime.makeFunction(start))), target, {});
  }
  const Value success(loaded.id != 0);
  runtime.callMethod(target, "onLoad", std::span<const Value>(&success, 1));
}

// setDuration and setPosition: a sound's length and place are its own, so
// the player's methods of these names change nothing.
Value KeepsItsOwn(Activation&, Object*, std::span<const Value>) { return Value(); }

void InstallSoundClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {
      {"attachSound", AttachSound, kHidden | ReadOnly}, {"start", Start, kHidden | ReadOnly},
      {"stop", Stop, kHidden | ReadOnly},               {"getVolume", GetVolume, kHidden | ReadOnly},
      {"setVolume", SetVolume, kHidden | ReadOnly},     {"getPan", GetPan, kHidden | ReadOnly},
      {"setPan", SetPan, kHidden | ReadOnly},           {"getTransform", GetTransform, kHidden | ReadOnly},
      {"setTransform", SetTransform, kHidden | ReadOnly},
      {"getDuration", GetDuration, kHidden | ReadOnly | OnlyFrom6},
      {"setDuration", KeepsItsOwn, kHidden | ReadOnly | OnlyFrom6},
      {"getPosition", GetPosition, kHidden | ReadOnly | OnlyFrom6},
      {"setPosition", KeepsItsOwn, kHidden | ReadOnly | OnlyFrom6},
      {"loadSound", LoadSound, kHidden | ReadOnly | OnlyFrom6},
      {"getBytesLoaded", SoundBytesLoaded, kHidden | ReadOnly | OnlyFrom6},
      {"getBytesTotal", SoundBytesTotal, kHidden | ReadOnly | OnlyFrom6},
  };
  runtime.defineMethods(prototype, methods);
  prototype->defineAccessor("checkPolicyFile", runtime.makeFunction(NoPolicyFile), nullptr, kHidden | OnlyFrom6);
  FunctionObject* constructor = runtime.makeClass(nullptr, ConstructSound, prototype);
  LockMembers(prototype);
  prototype->define("areSoundsInaccessible", Value(static_cast<Object*>(runtime.makeFunction(SoundsAccessible))),
                    kHidden | ReadOnly | OnlyFrom9);
  runtime.global()->define("Sound", Value(static_cast<Object*>(constructor)), DontEnum);
}

}  // namespace avm1
