#pragma once
// A clip as the interpreter sees it. The clip may go while actions still
// hold this (a goto on its parent removes it): every call then does nothing.
#include <memory>

#include "flash/movie/Clip.h"
#include "flash/script/ScriptTargets.h"

namespace movie {

class ClipTimeline final : public script::Timeline {
 public:
  explicit ClipTimeline(Clip& clip);

  void play() override;
  void stop() override;
  void gotoFrame(int frame) override;
  bool gotoLabel(const std::string& label) override;
  int currentFrame() const override;
  int totalFrames() const override;
  // Films are read whole before they play: every frame is loaded.
  int framesLoaded() const override { return totalFrames(); }
  int filmVersion() const override { return version_; }
  std::unique_ptr<script::Timeline> find(const std::string& path) override;

 private:
  Clip* live() const { return alive_.expired() ? nullptr : clip_; }

  Clip* clip_;
  std::weak_ptr<const int> alive_;
  int version_;  // read while the clip is known to be there
};

}  // namespace movie
