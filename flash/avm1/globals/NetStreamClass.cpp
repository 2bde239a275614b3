// NetStream: plays an FLV file beside the film (or over the network) by the
// film's clock. play() asks for the file; once it is there the stream starts
// (onStatus NetStream.Play.Start, onMetaData, NetStream.Buffer.Full) and its
// time runs on each tick until the last tag (NetStream.Buffer.Flush,
// NetStream.Play.Stop). A missing file gives NetStream.Play.StreamNotFound.
// MP3 sound in the file joins the player's sound from the stream's time;
// sound in the file's other formats is not played.
#include <algorithm>
#include <cmath>

#include "flash/avm1/Activation.h"
#include "flash/avm1/ArrayObject.h"
#include "flash/avm1/Runtime.h"
#include "flash/avm1/SoundHost.h"
#include "flash/avm1/globals/Globals.h"
#include "flash/avm1/globals/NetStreamObject.h"

namespace avm1 {

namespace {

using State = NetStreamObject::State;

// Returns null for any object not made by ConstructNetStream; the methods below then return
// undefined without touching the object.
NetStreamObject* Cast(Object* self) { return dynamic_cast<NetStreamObject*>(self); }

// Builds a fresh { code, level } object and passes it as the one argument to the stream's own
// onStatus member; every status event of the stream goes through here.
void TellStatus(Runtime& runtime, Object* stream, const char* code, const char* level) {
  Object* info = runtime.makeObject();
  info->put("code", Value(code));
  info->put("level", Value(level));
  const Value argument(info);
  runtime.callMethod(stream, "onStatus", std::span<const Value>(&argument, 1));
}

// Playing streams are kept alive by the runtime: they go on without a variable.
void KeepPlaying(Runtime& runtime, NetStreamObject* stream) {
  // The find keeps one entry per stream, so a second call (from NetStreamLoaded or from Seek after
  // the end) adds nothing.
  auto& streams = runtime.netStreams();
  if (std::find(streams.begin(), streams.end(), stream) == streams.end()) streams.push_back(stream);
}

// Removes every entry for the stream; a stream not on the list is left as it is.
void Forget(Runtime& runtime, NetStreamObject* stream) { std::erase(runtime.netStreams(), stream); }

// Audio tags in any other format are skipped by JoinedMp3, so they are never handed to the sound
// host.
constexpr uint8_t kMp3 = 2;

// The file's MP3 frames one after another: an MP3 file the sound can play.
std::string JoinedMp3(const video::FlvFile& file) {
  // The tags' bytes are appended in file order. With no MP3 tag the result is empty, and
  // NetStreamLoaded then loads no sound.
  std::string joined;
  for (const video::FlvAudioTag& tag : file.audio) {
    if (tag.format == kMp3) joined.append(tag.data.begin(), tag.data.end());
  }
  return joined;
}

// voice 0 means no voice is playing. It is cleared even without a host, so a later StartSound
// never stops a voice that has already ended.
void StopSound(Runtime& runtime, NetStreamObject& stream) {
  SoundHost* host = runtime.player().sound;
  if (host && stream.voice) host->stopVoice(stream.voice);
  stream.voice = 0;
}

// Plays the sound from the stream's time.
void StartSound(Runtime& runtime, NetStreamObject& stream) {
  // Stopping first means a resume or a seek never leaves two voices running. The start offset is
  // the stream time in seconds: 2500 ms starts the sound at 2.5.
  StopSound(runtime, stream);
  SoundHost* host = runtime.player().sound;
  if (!host || !stream.soundId) return;
  stream.voice = host->startSound(stream.soundId, stream.feed->timeMs / 1000.0, 1, nullptr);
}

// Script data as scripts see it; dates come as their milliseconds.
Value ToScript(Runtime& runtime, const video::FlvValue& value, int depth) {
  using Kind = video::FlvValue::Kind;
  // Null becomes a null object value, not undefined. An Object takes one member per name, up to
  // the shorter of its two lists: 3 names with 2 elements give 2 members.
  switch (value.kind) {
    case Kind::Number:
    case Kind::Date: return Value(value.number);
    case Kind::Boolean: return Value(value.boolean);
    case Kind::String: return Value(value.text);
    case Kind::Null: return Value(static_cast<Object*>(nullptr));
    case Kind::Undefined: return Value();
    case Kind::Array: {
      std::vector<Value> items;
      for (const auto& element : value.elements) items.push_back(ToScript(runtime, element, depth + 1));
      return Value(static_cast<Object*>(runtime.makeArray(std::move(items))));
    }
    case Kind::Object: {
      Object* object = runtime.makeObject();
      for (size_t i = 0; i < value.names.size() && i < value.elements.size(); ++i) {
        object->put(value.names[i], ToScript(runtime, value.elements[i], depth + 1));
      }
      return Value(object);
    }
  }
  return Value();
}

// The duration is the latest timestamp among the video and audio tags, with no tag length added. A
// last video tag at 9960 ms and a last audio tag at 9980 ms give 9.98 s. A file with no tags gives
// 0.
double LastTagSeconds(const video::FlvFile& file) {
  uint32_t last = 0;
  for (const auto& tag : file.video) last = std::max(last, tag.time);
  for (const auto& tag : file.audio) last = std::max(last, tag.time);
  return last / 1000.0;
}

// Builds the real NetStreamObject on the prototype of the object the runtime made for `new` and
// carries over its __constructor__. The new object is returned, so scripts get it and not `made`.
Value ConstructNetStream(Activation& act, Object* made, std::span<const Value>) {
  Runtime& runtime = act.runtime();
  Object* proto = made ? made->proto() : nullptr;
  auto* object = runtime.heap().make<NetStreamObject>(proto, runtime.caseSensitive());
  if (const Property* constructor = made ? made->own("__constructor__") : nullptr) {
    object->define("__constructor__", constructor->value, constructor->flags);
  }
  return Value(static_cast<Object*>(object));
}

// flv is reset before feed->file because the parsed file points into those bytes. Removing the
// stream from the runtime's list stops AdvanceNetStreams from moving it.
void Stop(Runtime& runtime, NetStreamObject& stream) {
  StopSound(runtime, stream);
  stream.soundId = 0;
  stream.state = State::Idle;
  stream.flv.reset();
  stream.feed->file.reset();
  stream.feed->timeMs = 0;
  stream.duration = 0;
  Forget(runtime, &stream);
}

// Incrementing loadSerial ties the request to this call. NetStreamLoaded drops any file whose
// serial no longer matches, such as one from an earlier play.
Value Play(Activation& act, Object* self, std::span<const Value> args) {
  NetStreamObject* stream = Cast(self);
  if (!stream || args.empty()) return Value();
  Runtime& runtime = act.runtime();
  Stop(runtime, *stream);
  stream->state = State::Loading;
  stream->lastClock = -1;
  runtime.loads().loadStream(act.toString(args[0]), self, ++stream->loadSerial);
  return Value();
}

// pause() toggles; pause(true) and pause(false) say which.
Value Pause(Activation& act, Object* self, std::span<const Value> args) {
  NetStreamObject* stream = Cast(self);
  if (!stream) return Value();
  const bool paused = stream->state == State::Paused;
  // Pausing works only from Playing and resuming only from Paused. For example, pause(true) while
  // Loading does nothing, and so does pause(false) while Playing.
  const bool pause = args.empty() || args[0].isUndefined() ? !paused : act.toBoolean(args[0]);
  Runtime& runtime = act.runtime();
  if (pause && stream->state == State::Playing) {
    stream->state = State::Paused;
    StopSound(runtime, *stream);
  }
  if (!pause && paused) {
    stream->state = State::Playing;
    stream->lastClock = -1;  // time runs again from the next tick
    StartSound(runtime, *stream);
  }
  return Value();
}

// seek(seconds) lands on the key frame at or before the time asked.
Value Seek(Activation& act, Object* self, std::span<const Value> args) {
  // A seek needs a file that has been read; before that it does nothing and sends no status.
  NetStreamObject* stream = Cast(self);
  if (!stream || !stream->flv) return Value();
  double seconds = args.empty() ? 0 : act.toNumber(args[0]);
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  Runtime& runtime = act.runtime();
  // A time past the duration sends an error and leaves the stream time unchanged.
  if (seconds > stream->duration) {
    TellStatus(runtime, self, "NetStream.Seek.InvalidTime", "error");
    return Value();
  }
  // With key frames at 0, 2000 and 4000 ms, seek(3.5) gives wanted 3500 and lands on 2000. With no
  // video tags it lands exactly on wanted. If no key frame comes at or before wanted, it lands on
  // the first tag's time.
  const auto wanted = static_cast<uint32_t>(seconds * 1000.0);
  uint32_t landed = stream->flv->video.empty() ? wanted : stream->flv->video.front().time;
  for (const video::FlvVideoTag& tag : stream->flv->video) {
    if (tag.time > wanted) break;
    if (tag.keyFrame) landed = tag.time;
  }
  stream->feed->timeMs = landed;
  // An ended stream was dropped from the runtime's list, so seeking from the end plays it again
  // and adds it back.
  if (stream->state == State::Ended) {
    stream->state = State::Playing;
    KeepPlaying(runtime, stream);
  }
  // The time that passed before the seek is not added on the next tick.
  stream->lastClock = -1;
  // A paused stream stays silent; Pause starts its sound from the new time when it resumes.
  if (stream->state == State::Playing) StartSound(runtime, *stream);
  TellStatus(runtime, self, "NetStream.Seek.Notify", "status");
  return Value();
}

Value Close(Activation& act, Object* self, std::span<const Value>) {
  if (NetStreamObject* stream = Cast(self)) {
    Stop(act.runtime(), *stream);
    ++stream->loadSerial;  // a file still coming is not played
  }
  return Value();
}

Value GetTime(Activation&, Object* self, std::span<const Value>) {
  NetStreamObject* stream = Cast(self);
  return stream ? Value(stream->feed->timeMs / 1000.0) : Value();
}

// Serves both bytesLoaded and bytesTotal. It gives the whole file size once the file has come, and
// 0 while loading or after a stop or a close.
Value GetBytes(Activation&, Object* self, std::span<const Value>) {
  NetStreamObject* stream = Cast(self);
  if (!stream) return Value();
  return Value(stream->feed->file ? static_cast<double>(stream->feed->file->size()) : 0.0);
}

Value GetBufferTime(Activation&, Object* self, std::span<const Value>) {
  NetStreamObject* stream = Cast(self);
  return stream ? Value(stream->bufferTime) : Value();
}

// The whole file is there once it has come: what is buffered is the rest of it.
Value GetBufferLength(Activation&, Object* self, std::span<const Value>) {
  NetStreamObject* stream = Cast(self);
  if (!stream || !stream->flv) return stream ? Value(0.0) : Value();
  // With a duration of 10 s and a stream time of 3000 ms this gives 7. It never goes below 0.
  return Value(std::max(0.0, stream->duration - stream->feed->timeMs / 1000.0));
}

Value SetBufferTime(Activation& act, Object* self, std::span<const Value> args) {
  NetStreamObject* stream = Cast(self);
  if (!stream || args.empty()) return Value();
  const double seconds = act.toNumber(args[0]);
  // NaN, infinities, zero and negative values all store 0. The value is only kept here and read
  // back through bufferTime.
  stream->bufferTime = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  return Value();
}

}  // namespace

// Takes the file that the load started by Play hands back. Arrivals with an old serial, or for a
// stream that is no longer Loading, are ignored. An absent file and bytes that do not read as FLV
// both return the stream to Idle with StreamNotFound.
void NetStreamLoaded(Runtime& runtime, Object* target, uint64_t loadSerial, const std::optional<std::string>& file) {
  NetStreamObject* stream = Cast(target);
  if (!stream || stream->loadSerial != loadSerial || stream->state != State::Loading) return;
  // The bytes go into a shared vector owned by the feed, which the attached videos also hold, and
  // the FLV is read from that same vector.
  auto bytes = file ? std::make_shared<const std::vector<uint8_t>>(file->begin(), file->end()) : nullptr;
  std::unique_ptr<video::FlvFile> flv = bytes ? video::ReadFlv(*bytes) : nullptr;
  if (!flv) {
    stream->state = State::Idle;
    TellStatus(runtime, target, "NetStream.Play.StreamNotFound", "error");
    return;
  }
  stream->feed->file = std::move(bytes);
  stream->feed->timeMs = 0;
  stream->flv = std::move(flv);
  stream->duration = LastTagSeconds(*stream->flv);
  stream->state = State::Playing;
  stream->lastClock = -1;
  KeepPlaying(runtime, stream);
  // With no sound host no sound is loaded. With no MP3 data soundId stays 0 from Stop, and
  // StartSound starts no voice.
  if (SoundHost* host = runtime.player().sound) {
    const std::string mp3 = JoinedMp3(*stream->flv);
    if (!mp3.empty()) stream->soundId = host->loadSound(mp3).id;
    StartSound(runtime, *stream);
  }
  // Events go in this order: Play.Start, then onMetaData from the first onMetaData script tag that
  // has values, then Buffer.Full.
  TellStatus(runtime, target, "NetStream.Play.Start", "status");
  for (const video::FlvScriptTag& tag : stream->flv->scripts) {
    if (tag.name != "onMetaData" || tag.values.empty()) continue;
    const video::FlvValue& meta = tag.values.front();
    if (const auto* width = meta.member("width"); width && width->kind == video::FlvValue::Kind::Number) {
      // Clamping before the cast keeps the int in range: 1e9 gives 65535 and -5 gives 0.
      stream->feed->width = static_cast<int>(std::clamp(width->number, 0.0, 65535.0));
    }
    if (const auto* height = meta.member("height"); height && height->kind == video::FlvValue::Kind::Number) {
      stream->feed->height = static_cast<int>(std::clamp(height->number, 0.0, 65535.0));
    }
    const Value argument = ToScript(runtime, meta, 0);
    runtime.callMethod(target, "onMetaData", std::span<const Value>(&argument, 1));
    break;
  }
  TellStatus(runtime, target, "NetStream.Buffer.Full", "status");
}

void AdvanceNetStreams(Runtime& runtime, double clockMs) {
  // Copied: what onStatus does may start or stop streams.
  const std::vector<Object*> streams = runtime.netStreams();
  for (Object* object : streams) {
    NetStreamObject* stream = Cast(object);
    // Only Playing streams advance; Paused, Loading and Ended streams keep their time.
    if (!stream || stream->state != State::Playing) continue;
    if (stream->lastClock < 0) {
      stream->lastClock = clockMs;  // the first tick shows the start
      continue;
    }
    // A clock that went backwards counts as no time passed. lastClock 1000, clock 1033 and time
    // 5000 give 5033.
    const double passed = std::max(0.0, clockMs - stream->lastClock);
    stream->lastClock = clockMs;
    const double time = stream->feed->timeMs + passed;
    const double end = stream->duration * 1000.0;
    // The time stops at the end: with a duration of 5.02 s, 5010 + 33 gives 5020. The stream then
    // ends, leaves the list and sends Flush and then Stop.
    stream->feed->timeMs = static_cast<uint32_t>(std::min(time, end));
    if (time >= end) {
      stream->state = State::Ended;
      Forget(runtime, stream);
      TellStatus(runtime, object, "NetStream.Buffer.Flush", "status");
      TellStatus(runtime, object, "NetStream.Play.Stop", "status");
    }
  }
}

void InstallNetStreamClass(Runtime& runtime) {
  Object* prototype = runtime.makeObject();
  const NativeMethod methods[] = {
      {"play", Play}, {"pause", Pause}, {"seek", Seek}, {"close", Close}, {"setBufferTime", SetBufferTime},
  };
  runtime.defineMethods(prototype, methods);
  // These accessors have no setter; bufferTime changes only through setBufferTime.
  prototype->defineAccessor("time", runtime.makeFunction(GetTime), nullptr, kHidden);
  prototype->defineAccessor("bytesLoaded", runtime.makeFunction(GetBytes), nullptr, kHidden);
  prototype->defineAccessor("bytesTotal", runtime.makeFunction(GetBytes), nullptr, kHidden);
  prototype->defineAccessor("bufferTime", runtime.makeFunction(GetBufferTime), nullptr, kHidden);
  prototype->defineAccessor("bufferLength", runtime.makeFunction(GetBufferLength), nullptr, kHidden);
  FunctionObject* constructor = runtime.makeClass(nullptr, ConstructNetStream, prototype);
  runtime.global()->define("NetStream", Value(static_cast<Object*>(constructor)), DontEnum | OnlyFrom6);
}

}  // namespace avm1
