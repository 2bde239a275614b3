#pragma once
// Files that scripts ask for. As in the player, a request only queues: the
// file is read and its callbacks run at a later tick, never inside the
// script that asked. Reading belongs to the host (Host::readFile), which
// decides what a film may read.
#include <cstdint>
#include <string>
#include <vector>

#include "flash/avm1/Heap.h"

namespace avm1 {

class ClipObject;
class Object;
class Runtime;
class StageClip;

class Loads {
 public:
  // loadVariables: the pairs of the file become variables of the clip,
  // then the clip's data event runs.
  void loadVariables(const std::string& url, ClipObject* clip);
  // LoadVars.load and XML.load: the object's onData gets the text, or
  // undefined when the file could not be read.
  void loadData(const std::string& url, Object* target);
  // Sound.loadSound: the MP3 file goes to the Sound object (SoundLoaded),
  // which tells its onID3 and onLoad; a streaming one starts to play.
  void loadSound(const std::string& url, Object* sound, bool streaming);
  // NetStream.play: the FLV file goes to the stream (NetStreamLoaded), from
  // the network as Sound.loadSound's files do; `serial` tells which play()
  // asked, so a file that comes after another play() is dropped.
  void loadStream(const std::string& url, Object* stream, uint64_t serial);
  // loadMovie: the film at `url` takes the clip's place (nothing changes
  // when it cannot be read or is no film); an empty address unloads it.
  void loadMovie(const std::string& url, ClipObject* clip);
  // loadMovieNum: the same for a level, which need not hold a film yet.
  void loadLevel(const std::string& url, int level);
  // MovieClipLoader.loadClip: as loadMovie (into `clip`, or level `level`
  // when `clip` is null), telling `loader` what happens through its
  // broadcastMessage: onLoadStart, onLoadProgress, onLoadComplete, then
  // onLoadInit once the film's first frame has run; onLoadError when the
  // file cannot be read or is no film.
  void loadClip(const std::string& url, ClipObject* clip, int level, Object* loader);
  // Runs what waits for the actions that loaded films queued (onLoadInit).
  void runAfterActions(Runtime& runtime);

  // Completes the requests made before this call; those the callbacks make
  // wait for the next call.
  void run(Runtime& runtime);
  bool empty() const { return pending_.empty() && loadedClips_.empty() && fetching_.empty(); }

  void trace(Tracer& tracer) const;

 private:
  enum class Kind { Data, Variables, Movie, Sound, Stream };
  struct Request {
    std::string url;
    Object* target = nullptr;
    Kind kind = Kind::Data;
    int level = -1;  // for a film loaded into a level rather than a clip
    Object* loader = nullptr;  // a MovieClipLoader to tell
    bool streaming = false;    // a sound that plays as soon as it is there
    uint64_t fetch = 0;        // the host's fetch, for a file from the network
    bool waited = false;       // has sat out one tick
    uint64_t serial = 0;       // a NetStream's play()
  };
  struct LoadedClip {
    Object* loader;
    Object* clip;
  };
  StageClip* loadMovie(Runtime& runtime, const Request& request);
  static bool WaitsATick(const Request& request);
  void complete(Runtime& runtime, const Request& request);

  // Sounds and NetStream files from the network, completed as they arrive.
  void startSound(Runtime& runtime, Request request);
  void finishFetched(Runtime& runtime);

  std::vector<Request> pending_;
  std::vector<Request> fetching_;
  std::vector<LoadedClip> loadedClips_;  // waiting for their onLoadInit
};

}  // namespace avm1
