#pragma once
// The decoding state of each placed video, kept between frames by placement:
// the same placement shown at the next frame decodes one frame more. A
// placement not drawn in a frame is forgotten (its decoder freed).
#include <QImage>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "flash/swf/VideoDefinitions.h"
#include "flash/video/FlvPlayback.h"
#include "flash/video/VideoFeed.h"
#include "flash/video/VideoPlayback.h"

namespace flash::render {

class VideoCache {
 public:
  struct Shown {
    const QImage* picture = nullptr;  // null when the video shows nothing yet
    uint64_t serial = 0;              // changes with the picture
  };

  // The picture of placement `key` of `stream` at frame `number`.
  Shown show(uint64_t key, const swf::VideoStreamDefinition& stream, int number);
  // The picture of placement `key` showing what a NetStream plays.
  Shown show(uint64_t key, const video::VideoFeed& feed);

  // Around the collection of one frame: placements not shown are dropped.
  void startFrame();
  void endFrame();
  void clear() { entries_.clear(); }

 private:
  struct Entry {
    std::unique_ptr<video::VideoPlayback> playback;
    std::unique_ptr<video::FlvPlayback> file;  // for a NetStream's feed
    const swf::VideoStreamDefinition* stream = nullptr;  // compared, never read: it may be gone
    const swf::VideoFrameData* frames = nullptr;
    size_t frameCount = 0;
    uint64_t serialBase = 0;  // keeps serials rising when a placement gets a new playback
    bool used = false;
  };
  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t nextSerialBase_ = 1;
};

}  // namespace flash::render
