#pragma once
// DefineSound: an event sound in the dictionary, kept as stored and decoded
// only when played.
#include <cstdint>
#include <vector>

#include "flash/swf/Definitions.h"
#include "flash/swf/SoundTags.h"

namespace swf {

struct SoundDefinition : Character {
  explicit SoundDefinition(uint16_t characterId) : Character(CharacterKind::Sound, characterId) {}

  SoundShape shape;
  uint32_t sampleCount = 0;  // as declared: samples per channel (not trusted)
  std::vector<uint8_t> data;  // MP3 data starts with a 16-bit seek
};

}  // namespace swf
