#pragma once
// A timeline being played: the frames of the main film or of a sprite, the
// display list they build and the current frame (numbered from 0).
#include <cstdint>
#include <string>

#include "flash/movie/DisplayList.h"
#include "flash/swf/ControlTags.h"

namespace movie {

struct MovieContext;

class Clip {
 public:
  // `frames` must outlive the clip (it belongs to the film). `parent` is the
  // clip whose display list holds this one (null for the main timeline) and
  // `spriteId` the sprite it plays (-1 for the main timeline).
  Clip(const swf::FrameList& frames, MovieContext& context, const Clip* parent, int spriteId);
  ~Clip();
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  int currentFrame() const { return currentFrame_; }
  int totalFrames() const;
  const DisplayList& displayList() const { return displayList_; }
  const swf::FrameList& frames() const { return frames_; }
  int findLabel(const std::string& label) const { return frames_.findLabel(label); }
  // How deep this clip sits: 0 for the main timeline, 1 for a sprite on it, ...
  int nesting() const { return nesting_; }
  int spriteId() const { return spriteId_; }

  // Shows frame 0: called once when the clip is created.
  void enterFirstFrame();
  // Goes to `frame` (clamped to the frames there are) without advancing
  // the sprites inside.
  void gotoFrame(int frame);
  // One tick of time for the sprites inside this clip (recursively), then
  // for this clip's own timeline when `advanceSelf` is true. The last frame
  // is followed by frame 0 when `loop` is true; otherwise the clip stays there.
  void advance(bool advanceSelf, bool loop);

 private:
  void applyFrame(int frame);
  void applyPlace(const swf::PlaceObjectTag& tag, int frame);
  void placeNew(const swf::PlaceObjectTag& tag, int frame);
  void setCharacter(PlacedInstance& instance, uint16_t characterId);
  void remove(uint16_t depth);
  void rebuildTo(int frame);
  void advanceChildren();
  bool mayNestSprite(uint16_t spriteId) const;
  void changed(PlacedInstance& instance);

  const swf::FrameList& frames_;
  MovieContext& context_;
  const Clip* parent_;
  int spriteId_;
  int nesting_;
  // While going back: the instances before, which placements may take over.
  DisplayList::Map* previous_ = nullptr;
  int currentFrame_ = -1;
  DisplayList displayList_;
};

}  // namespace movie
