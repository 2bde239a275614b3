#pragma once
// DefineVideoStream: a video character, and the frames that VideoFrame tags
// anywhere in the film (sprites included) give it. Frames are kept compressed,
// in frame-number order; decoding is done where the video is drawn.
#include <cstdint>
#include <span>
#include <vector>

#include "flash/swf/Definitions.h"

namespace swf {

enum class VideoCodec : uint8_t {
  SorensonH263 = 2,
  ScreenVideo = 3,
  Vp6 = 4,
  Vp6Alpha = 5,
  ScreenVideo2 = 6,
};

// Whether `code` names a codec the format defines.
bool IsKnownVideoCodec(uint8_t code);

struct VideoFrameData {
  uint16_t number = 0;
  std::vector<uint8_t> data;
};

struct VideoStreamDefinition : Character {
  explicit VideoStreamDefinition(uint16_t characterId) : Character(CharacterKind::Video, characterId) {}

  uint16_t declaredFrameCount = 0;  // as the tag says; `frames` holds what was read
  uint16_t width = 0;               // pixels
  uint16_t height = 0;
  // 0: as each frame says, 1: off, 2..7: the strength asked for.
  uint8_t deblocking = 0;
  bool smoothing = false;
  uint8_t codecId = 0;  // see VideoCodec; unknown ids are kept and draw nothing
  std::vector<VideoFrameData> frames;  // ascending frame numbers, no repeats

  // Index into `frames` of the frame shown at `number`: the last one whose
  // number is not past it; -1 when every frame comes later.
  int frameIndexAt(int number) const;
  // Adds a frame as read; putFramesInOrder() sorts them once the film is read.
  void addFrame(uint16_t number, std::span<const uint8_t> data);
  // Frames by number; of frames with the same number the first read stays.
  void putFramesInOrder();
};

}  // namespace swf
