#pragma once
// Reads the sound tags: DefineSound, StartSound and StartSound2,
// DefineButtonSound's entries, SoundStreamHead/2 and SoundStreamBlock. The
// reader's error flag tells whether a tag was whole.
#include <array>
#include <memory>
#include <optional>

#include "flash/swf/BitReader.h"
#include "flash/swf/SoundDefinitions.h"
#include "flash/swf/SoundTags.h"

namespace swf {

SoundInfo ReadSoundInfo(BitReader& in);
std::shared_ptr<const SoundDefinition> ReadDefineSound(BitReader& in);
// `version` 1 for StartSound (a sound id), 2 for StartSound2 (a class name).
StartSoundTag ReadStartSound(BitReader& in, int version);
SoundStreamHeadTag ReadSoundStreamHead(BitReader& in);
StreamBlockData ReadSoundStreamBlock(BitReader& in);

// DefineButtonSound: the button's id and one optional sound for each
// transition, in tag order (see ButtonSoundTransition).
struct ButtonSoundTag {
  uint16_t buttonId = 0;
  std::array<std::optional<StartSoundTag>, 4> sounds;
};
ButtonSoundTag ReadDefineButtonSound(BitReader& in);

}  // namespace swf
