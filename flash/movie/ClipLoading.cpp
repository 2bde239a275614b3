// Films loaded into clips (loadMovie, MovieClipLoader) and clips emptied
// by unloadMovie.
#include <span>
#include <vector>

#include "flash/avm1/ClipObject.h"
#include "flash/movie/Clip.h"
#include "flash/movie/Movie.h"

namespace movie {

bool Clip::loadFilm(const std::string& bytes) {
  swf::ReadResult result = swf::ReadFilm(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (!result.film || result.film->usesActionScript3()) return false;
  const swf::FrameList& frames = result.film->frames;
  replaceContent(std::move(result.film), frames);
  // The placement's load handlers run again for the new content.
  queueLoadEvents(false);
  return true;
}

uint32_t Clip::bytesLoaded() const {
  if (film_ && frames_ == &film_->frames) return static_cast<uint32_t>(film_->availableLength);
  return bytesTotal();
}

uint32_t Clip::bytesTotal() const {
  if (!film_) return 0;
  if (frames_ == &film_->frames) return film_->header.fileLength;
  const swf::SpriteDefinition* sprite = spriteId_ >= 0 ? film_->dictionary.sprite(static_cast<uint16_t>(spriteId_)) : nullptr;
  return sprite && &sprite->frames == frames_ ? sprite->tagBytes : 0;
}

void Clip::unloadFilm() {
  // The unload handlers of what the clip holds run first, on the objects
  // they were set on; the clip is emptied once they have.
  if (queueUnload(nullptr)) {
    context_.queueLast({alive_, this, nullptr, ClipJob::EmptyContent});
    return;
  }
  emptyContent();
}

void Clip::emptyContent() {
  unloading_ = false;  // the clip itself stays on the stage
  replaceContent(nullptr, NoFrames());
}

void Clip::replaceContent(std::shared_ptr<const swf::Film> film, const swf::FrameList& frames) {
  std::vector<Depth> depths;
  for (const auto& [depth, instance] : displayList_.instances()) depths.push_back(depth);
  for (const Depth depth : depths) remove(depth);
  drawing_.reset();
  // Variables of the old content go with it; scripts that kept the old
  // object reach the clip again through its path.
  if (object_) {
    object_->detach(dotPath());
    object_ = nullptr;
  }
  if (film) {
    film_ = film.get();
    loadedFilm_ = std::move(film);
  }
  frames_ = &frames;
  currentFrame_ = -1;
  playing_ = true;
  ++context_.generation;
  enterFirstFrame();
}

}  // namespace movie
