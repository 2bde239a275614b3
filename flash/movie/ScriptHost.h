#pragma once
// Connects a movie's interpreter to the stage and to the program around the
// film: levels and collector roots come from the movie's clips; trace lines,
// addresses and quality changes go to the script::Host the movie was given.
#include <cstdint>
#include <utility>

#include "flash/avm1/Runtime.h"
#include "flash/avm1/Stage.h"
#include "flash/movie/LocalFiles.h"
#include "flash/movie/RemoteFiles.h"
#include "flash/movie/SharedObjectStore.h"
#include "flash/script/ScriptTargets.h"
#include "flash/sound/FilmSound.h"

namespace movie {

class Clip;
class Movie;

class ScriptHost final : public avm1::Host, public avm1::StageHost {
 public:
  // The film's clock runs by frames: each tick moves it one frame on, so
  // getTimer and the timers of setInterval keep pace with the timeline.
  ScriptHost(script::Host& host, double framesPerSecond);

  void setHost(script::Host& host) { host_ = &host; }
  void setMovie(Movie* movie) { movie_ = movie; }
  void setSound(sound::FilmSound* sound) { sound_ = sound; }

  void trace(const std::string& line) override;
  void getUrl(const std::string& url, const std::string& target, int method) override;
  // Files the film loads come from its folder only (see LocalFiles).
  void setFiles(LocalFiles files) { files_ = std::move(files); }
  std::optional<std::string> readFile(const std::string& url) override { return files_.read(url); }
  // Files from the network come through `remote` (null: none do); it must
  // outlive this or be unset first.
  void setRemoteFiles(RemoteFiles* remote) { remote_ = remote; }
  uint64_t startFetch(const std::string& url) override { return remote_ ? remote_->start(url) : 0; }
  std::optional<std::optional<std::string>> takeFetched(uint64_t fetch) override {
    // A fetch the host no longer knows of failed.
    return remote_ ? remote_->take(fetch) : std::optional<std::optional<std::string>>(std::optional<std::string>());
  }
  void setSharedObjects(SharedObjectStore store) { sharedObjects_ = std::move(store); }
  std::optional<std::string> readSharedObject(const std::string& name, const std::string& localPath) override {
    return sharedObjects_.read(name, localPath);
  }
  bool writeSharedObject(const std::string& name, const std::string& localPath, const std::string& bytes) override {
    return sharedObjects_.write(name, localPath, bytes);
  }
  void toggleQuality() override;
  void stopSounds() override;
  double timer() override { return frames_ * frameMs_; }
  void advanceClock() { ++frames_; }
  // The film called FSCommand:quit.
  bool quitAsked() const { return quitAsked_; }
  void scriptsStopped(const std::string& why) override;

  avm1::StageClip* level(int number) override;
  bool loadLevel(int number, const std::string& bytes) override;
  void unloadLevel(int number) override;
  void markRoots(avm1::Tracer& tracer) override;

 private:
  script::Host* host_;
  Movie* movie_ = nullptr;
  sound::FilmSound* sound_ = nullptr;
  LocalFiles files_;
  RemoteFiles* remote_ = nullptr;
  SharedObjectStore sharedObjects_;
  double frameMs_;
  uint64_t frames_ = 0;
  bool quitAsked_ = false;
};

}  // namespace movie
