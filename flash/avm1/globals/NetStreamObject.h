#pragma once
// The object behind NetStream: the FLV file it plays, read once it has
// come, and the feed its attached videos show.
#include <memory>

#include "flash/avm1/Object.h"
#include "flash/video/FlvFile.h"
#include "flash/video/VideoFeed.h"

namespace avm1 {

class NetStreamObject final : public Object {
 public:
  using Object::Object;

  enum class State { Idle, Loading, Playing, Paused, Ended };
  State state = State::Idle;
  std::shared_ptr<video::VideoFeed> feed = std::make_shared<video::VideoFeed>();
  std::unique_ptr<video::FlvFile> flv;  // points into feed->file
  double duration = 0;   // seconds
  double bufferTime = 0.1;
  double lastClock = -1;  // the film's clock at the last advance; -1 before the first
  uint64_t loadSerial = 0;  // which play() a file that arrives belongs to
  // The file's MP3 sound, joined and handed to the player's sound as a
  // loaded sound (0 for none), and the voice that plays it.
  int soundId = 0;
  uint64_t voice = 0;
};

}  // namespace avm1
