#pragma once
// The interpreter of one film: its heap, global object and built-in classes
// (made once, for the film's version), the four global registers, and the
// bounds every run keeps. The movie layer calls runBlock for frame and button
// actions and callFunction for events; collect() runs between ticks.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "flash/avm1/Function.h"
#include "flash/avm1/Heap.h"
#include "flash/avm1/Loads.h"
#include "flash/avm1/Object.h"
#include "flash/avm1/PlayerState.h"
#include "flash/avm1/Stage.h"
#include "flash/avm1/LocalConnections.h"
#include "flash/avm1/SharedObjects.h"
#include "flash/avm1/Timers.h"

namespace avm1 {

class ArrayObject;
class ClipObject;

// The program around the film, as scripts reach it.
class Host {
 public:
  virtual ~Host() = default;
  virtual void trace(const std::string&) {}
  // GetURL and getURL: the movie layer decides what an address may do.
  virtual void getUrl(const std::string& /*url*/, const std::string& /*target*/, int /*method*/) {}
  // The text of a file a film loads (loadVariables, LoadVars.load,
  // XML.load); nothing when the address may not be read or is missing.
  virtual std::optional<std::string> readFile(const std::string& /*url*/) { return std::nullopt; }
  // Starts fetching a file over the network (Sound.loadSound of an http or
  // https address, or of any address in a film from the web): a number to
  // ask takeFetched with, or 0 when the host does not fetch this address.
  virtual uint64_t startFetch(const std::string& /*url*/) { return 0; }
  // What a fetch brought once it is over: the bytes, or nothing when it
  // failed; nullopt while it is still running.
  virtual std::optional<std::optional<std::string>> takeFetched(uint64_t /*fetch*/) { return std::nullopt; }
  virtual void toggleQuality() {}
  virtual void stopSounds() {}
  // Milliseconds since the film started, by the host's clock (getTimer).
  virtual double timer() { return 0; }
  // Local shared objects: the stored bytes of `name` (under `localPath`,
  // empty for the film's own) and storing them, where empty bytes remove
  // them. A host without a store keeps nothing.
  virtual std::optional<std::string> readSharedObject(const std::string& /*name*/, const std::string& /*localPath*/) {
    return std::nullopt;
  }
  virtual bool writeSharedObject(const std::string& /*name*/, const std::string& /*localPath*/,
                                 const std::string& /*bytes*/) {
    return false;
  }
  // The scripts were stopped (a run that would not end): say so to the user.
  virtual void scriptsStopped(const std::string& /*why*/) {}
};

struct RunLimits {
  int maxCallDepth = 256;
  // Actions one run (a frame's actions, an event) may take, and its time.
  int64_t maxActionsPerRun = 20'000'000;
  std::chrono::milliseconds maxRunTime{10'000};
  // Cells the heap may hold after a collection before the scripts stop.
  size_t maxHeapCells = 20'000'000;
};

// The built-in prototypes the interpreter itself needs.
struct Prototypes {
  Object* object = nullptr;
  Object* function = nullptr;
  Object* array = nullptr;
  Object* string = nullptr;
  Object* number = nullptr;
  Object* boolean = nullptr;
  Object* date = nullptr;
  Object* movieClip = nullptr;
  Object* textField = nullptr;
  Object* button = nullptr;
  Object* video = nullptr;
  Object* error = nullptr;
  // Constructors of flash.geom, for the objects the player makes itself.
  Object* pointClass = nullptr;
  Object* rectangleClass = nullptr;
  Object* matrixClass = nullptr;
  Object* colorTransformClass = nullptr;
  Object* transformClass = nullptr;
  // The built-in Object and Function constructors: every function's
  // `constructor`, and that of the objects the player makes as literals.
  Object* objectConstructor = nullptr;
  Object* functionConstructor = nullptr;
};

// A native method for a table of built-ins.
struct NativeMethod {
  const char* name;
  NativeFn fn;
  uint16_t flags = kHidden;
};

class Runtime {
 public:
  Runtime(int version, Host& host, StageHost* stage = nullptr, RunLimits limits = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  int version() const { return version_; }
  bool caseSensitive() const { return version_ >= 7; }
  Heap& heap() { return heap_; }
  Host& host() { return host_; }
  // Hands a line of trace output to the host as UTF-8: the bytes of films
  // before version 6 are Latin-1 characters.
  void trace(const std::string& line);
  StageHost* stage() { return stage_; }
  Object* global() { return global_; }
  Prototypes& prototypes() { return prototypes_; }
  const RunLimits& limits() const { return limits_; }
  // The keyboard, the view and the focus, as Key, Stage and Selection see them.
  PlayerState& player() { return player_; }

  Object* makeObject() { return makeObject(prototypes_.object); }
  Object* makeObject(Object* proto);
  // A native function; `construct` is what `new` runs when it differs.
  FunctionObject* makeFunction(NativeFn call, NativeFn construct = nullptr);
  // A constructor with a fresh prototype object whose constructor it is.
  FunctionObject* makeClass(NativeFn call, NativeFn construct, Object* prototype);
  // Gives a new function its hidden `constructor` (the built-in Function),
  // as every function has, and hides its `__proto__` before version 6.
  void initFunction(FunctionObject* function);
  // An object as literals make it: its `constructor` is the built-in Object.
  Object* makeLiteral();
  // Makes every own property hidden, permanent and read-only, as the player
  // leaves some of its built-in classes (ASSetPropFlags(o, null, 7)).
  static void lockMembers(Object* object);
  // An array with the prototype of the global `Array` as it is now.
  ArrayObject* makeArray(std::vector<Value> items = {});
  // An array as the player's own `new Array` makes it: it names its constructor.
  ArrayObject* makeConstructedArray(std::vector<Value> items = {});
  void defineMethods(Object* target, std::span<const NativeMethod> methods);

  // Runs a block of timeline or button actions with `clip` as this and target.
  void runBlock(const CodeBytes& code, ClipObject* clip);
  // A variable by name or path as a timeline script of `clip` reads it (null
  // when undefined) and writes it: what text fields bound to variables show.
  // With `onlyOnClips`, a variable that is a member of something else than a
  // clip reads as none: only a clip tells its bound fields when it changes.
  std::optional<std::string> variableText(ClipObject* clip, std::string_view path, bool onlyOnClips = false);
  void setVariableText(ClipObject* clip, std::string_view path, const std::string& text);
  // Calls a function from outside any script (events, listeners, intervals).
  Value callFunction(const Value& function, Object* self, std::span<const Value> args);
  // A member of `object` read from outside any script (getters run).
  Value getMember(Object* object, std::string_view name);
  // Calls `name` of `object` when it is a function: for events such as onLoad.
  Value callMethod(Object* object, std::string_view name, std::span<const Value> args);

  // Object.registerClass: the constructor a symbol's clips get (undefined
  // when none). Names match as variable names do in the film's version.
  void registerClass(std::string_view symbol, const Value& constructor);
  Value registeredClass(std::string_view symbol) const;

  // setInterval and setTimeout: the movie runs them once a tick, after the
  // frame's actions, with the time of its clock.
  Timers& timers() { return timers_; }
  void runTimers(double nowMs) { timers_.run(*this, nowMs); }

  // Files scripts asked for: each request completes at the next runLoads,
  // which the movie calls once a tick.
  Loads& loads() { return loads_; }
  void runLoads() { loads_.run(*this); }

  // NetStreams that are playing: kept alive, and played on by the movie's
  // clock once a tick (runNetStreams).
  std::vector<Object*>& netStreams() { return netStreams_; }
  // LocalConnection's receivers and the calls waiting for them.
  LocalConnections& localConnections() { return localConnections_; }
  SharedObjects& sharedObjects() { return sharedObjects_; }
  void runNetStreams(double nowMs);

  // Between ticks: frees what nothing reaches. `extraRoots` marks the movie
  // layer's own roots (queued events, listeners kept by the host).
  // Marks and sweeps once the heap has doubled since the last time, or
  // `always`.
  void collect(bool always = false);
  void addRoot(Object* object);
  void removeRoot(Object* object);

  // Once a run broke the bounds the film's scripts stay stopped.
  bool stopped() const { return stopped_; }
  void stopScripts(const std::string& why);

  Value registers[4];

  // Bookkeeping of the run under way (used by Activation).
  struct RunState {
    int64_t actionsLeft = 0;
    std::chrono::steady_clock::time_point deadline;
    int depth = 0;
    int outermost = 0;  // nesting of runs started from outside
    // What the last timeline block left on its stack, for the next one of
    // the same run.
    std::vector<Value> leftOnStack;
    bool constructNext = false;  // the next call is the body of a `new`
    // The properties whose getters, setters or watchers are running, once
    // for each call, innermost last.
    std::vector<uint32_t> propertyCalls;
  } run;
  void beginRun();
  void endRun();
  // Counts one action: false once the run's budget or time is spent.
  bool spendAction() {
    if (--run.actionsLeft > 0 && (run.actionsLeft & 0xFFF) != 0) return true;
    return checkBudget();
  }

 private:
  bool checkBudget();
  Object* currentArrayPrototype();
  void installGlobals();

  int version_;
  Host& host_;
  StageHost* stage_;
  RunLimits limits_;
  Heap heap_;
  Object* global_ = nullptr;
  Prototypes prototypes_;
  std::vector<Object*> roots_;
  Object* registeredClasses_ = nullptr;  // symbol name -> constructor; a root once made
  Timers timers_;
  Loads loads_;
  std::vector<Object*> netStreams_;
  LocalConnections localConnections_;
  SharedObjects sharedObjects_;
  PlayerState player_;
  bool stopped_ = false;
  static constexpr size_t kFewestCellsToCollect = 4096;
  size_t nextCollection_ = kFewestCellsToCollect;  // heap size at which collect() marks and sweeps
};

}  // namespace avm1
