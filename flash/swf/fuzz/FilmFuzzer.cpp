// libFuzzer entry: any bytes go through the film reader and, when they read
// as a film, through a few ticks and jumps of its timelines.
#include <cstddef>
#include <cstdint>
#include <span>

#include "flash/movie/Movie.h"
#include "flash/swf/Film.h"

namespace {

// Visits every placed instance, as the renderer does, so that a bad pointer
// or a clip in a broken state shows up here.
size_t visit(const movie::DisplayList& list) {
  size_t count = 0;
  for (const auto& [depth, instance] : list.instances()) {
    ++count;
    if (instance.character && instance.character->id != instance.characterId) __builtin_trap();
    if (instance.clip) {
      if (instance.clip->currentFrame() < 0 || instance.clip->currentFrame() >= instance.clip->totalFrames()) {
        __builtin_trap();
      }
      count += visit(instance.clip->displayList());
    }
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  swf::ReadLimits limits;
  limits.maxFilmBytes = 16u << 20;  // keeps each run quick; the logic is the same as at 256 MB
  const auto result = swf::ReadFilm(std::span<const uint8_t>(data, size), limits);
  if (!result.film) return 0;

  movie::Limits movieLimits;
  movieLimits.maxInstances = 5000;
  movie::Movie movie(result.film, movieLimits);
  movie.play();
  for (int i = 0; i < 6; ++i) {
    movie.tick();
    visit(movie.displayList());
  }
  movie.gotoFrame(static_cast<int>(size % 5));
  visit(movie.displayList());
  movie.gotoFrame(0);
  movie.gotoFrame(movie.totalFrames() - 1);
  movie.setLoop(false);
  movie.tick();
  movie.gotoLabel("a");
  visit(movie.displayList());
  return 0;
}
