// libFuzzer entry: any bytes go through the film reader and, when they read
// as a film, every video stream the main timeline places is shown at a few
// frame numbers, forward, back and far ahead, as the renderer would show it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_set>

#include "flash/swf/Film.h"
#include "flash/swf/VideoDefinitions.h"
#include "flash/video/VideoPlayback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  swf::ReadLimits limits;
  limits.maxFilmBytes = 4u << 20;  // keeps each run quick
  const auto result = swf::ReadFilm(std::span<const uint8_t>(data, size), limits);
  if (!result.film) return 0;
  const swf::Film& film = *result.film;

  std::unordered_set<uint16_t> shown;
  for (const swf::Frame& frame : film.frames.frames) {
    for (const swf::ControlTag& tag : frame.tags) {
      const auto* place = std::get_if<swf::PlaceObjectTag>(&tag);
      if (!place || !place->characterId || !shown.insert(*place->characterId).second) continue;
      const swf::VideoStreamDefinition* stream = film.dictionary.video(*place->characterId);
      if (!stream || stream->frames.empty()) continue;
      video::VideoPlayback playback(*stream);
      const int last = stream->frames.back().number;
      for (const int number : {0, 1, last, last / 2, 0, last + 1, 65535}) {
        const QImage& picture = playback.show(stream->frameIndexAt(number));
        // Decoders are held to 4096 x 4096 pixels' worth of picture, in any shape.
        if (int64_t(picture.width()) * picture.height() > int64_t(4096) * 4096) __builtin_trap();
      }
    }
  }
  return 0;
}
