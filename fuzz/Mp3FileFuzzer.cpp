// libFuzzer entry: any bytes as an MP3 file a script loaded, through the
// tag reader and the decoder.
#include <cstddef>
#include <cstdint>
#include <span>

#include "flash/sound/Id3Tags.h"
#include "flash/sound/Mp3File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  for (const sound::Id3Frame& frame : sound::ReadId3Tags(file)) {
    if (frame.id.empty()) __builtin_trap();
  }
  if (const auto sound = sound::DecodeMp3File(file)) {
    if (sound->channels < 1 || sound->channels > 2 || sound->samples.size() % size_t(sound->channels) != 0) {
      __builtin_trap();
    }
  }
  return 0;
}
