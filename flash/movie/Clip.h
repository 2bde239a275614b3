#pragma once
// A timeline being played: the frames of the main film or of a sprite, the
// display list they build, the current frame (numbered from 0) and whether
// it plays. Entering a frame queues the frame's actions in the movie's
// action queue; the movie runs them once the display lists are built.
#include <cstdint>
#include <memory>
#include <string>

#include "flash/avm1/Stage.h"
#include "flash/movie/Affine.h"
#include "flash/movie/DisplayList.h"
#include "flash/swf/ControlTags.h"

namespace movie {

struct MovieContext;

// A clip is also what scripts see of it (avm1::StageClip, in ClipScript.cpp).
class Clip final : public avm1::StageClip {
 public:
  // `frames` must outlive the clip (it belongs to the film). `parent` is the
  // clip whose display list holds this one (null for the main timeline) and
  // `spriteId` the sprite it plays (-1 for the main timeline; a button's
  // clip, which has no frames of its own, carries the button's id).
  Clip(const swf::FrameList& frames, MovieContext& context, Clip* parent, int spriteId);
  ~Clip() override;
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  int currentFrame() const override { return currentFrame_; }
  int totalFrames() const override;
  const DisplayList& displayList() const { return displayList_; }
  DisplayList& displayList() { return displayList_; }
  Clip* parent() const { return parent_; }
  const swf::FrameList& frames() const { return frames_; }
  int findLabel(const std::string& label) const { return frames_.findLabel(label); }
  // How deep this clip sits: 0 for the main timeline, 1 for a sprite on it, ...
  int nesting() const { return nesting_; }
  int spriteId() const { return spriteId_; }

  // A sprite plays from the start; the main timeline waits for the host.
  bool isPlaying() const override { return playing_; }
  void play() override { playing_ = true; }
  void stop() override { playing_ = false; }

  MovieContext& context() const { return context_; }

  // Expires when the clip goes: queued actions hold it weakly.
  std::weak_ptr<const int> aliveToken() const { return alive_; }

  // The sprite placed in this clip under an instance name (matched without
  // regard to case in films before version 7, as their players did); null
  // when there is none.
  Clip* findChildSprite(const std::string& name);

  // Shows frame 0: called once when the clip is created.
  void enterFirstFrame();
  // Goes to `frame` (clamped to the frames there are) without advancing
  // the sprites inside.
  void gotoFrame(int frame);
  // One tick of time for the sprites inside this clip (recursively), then
  // for this clip's own timeline when `advanceSelf` is true. The last frame
  // is followed by frame 0 when `loop` is true; otherwise the clip stays there.
  void advance(bool advanceSelf, bool loop);

  // Places, changes or removes a child as a PlaceObject2 or RemoveObject2
  // tag would: a button shows the characters of its look this way.
  void placeChild(const swf::PlaceObjectTag& tag);
  void removeChild(uint16_t depth);

  // Queues this clip's handlers of `event` (a swf::ClipEvent bit), if any.
  void queueClipEvent(uint32_t event);
  // Queues the enterFrame handlers of this clip and of every clip inside it.
  void queueEnterFrame();

  // What scripts see of the clip.
  avm1::ClipObject* object() override;
  avm1::ClipObject* existingObject() const { return object_; }
  avm1::StageClip* parentClip() override { return parent_; }
  avm1::StageClip* rootClip() override;
  avm1::StageClip* childClip(std::string_view name, bool caseSensitive) override;
  void childNames(std::vector<std::string>& names) const override;
  int version() const override;
  std::string name() const override;
  void setName(const std::string& name) override;
  std::string slashPath() const override;
  std::string dotPath() const override;
  int framesLoaded() const override { return totalFrames(); }
  void gotoFrame(int frame, bool play) override;
  bool gotoLabel(std::string_view label, bool play) override;
  double number(avm1::ClipProperty property) const override;
  void setNumber(avm1::ClipProperty property, double value) override;
  avm1::StageRect boundsIn(avm1::StageClip* space) override;
  avm1::StageMatrix matrix() const override;
  void setMatrix(const avm1::StageMatrix& matrix) override;
  avm1::StageMatrix concatenatedMatrix() const override;
  avm1::StageColorTransform colorTransform() const override;
  void setColorTransform(const avm1::StageColorTransform& transform) override;
  bool hitTest(double x, double y, bool shapeFlag) override;
  // The placement that shows this clip in its parent; for the main timeline
  // one of its own, which holds the transform scripts give it.
  PlacedInstance* placement() const;
  // The box around what this clip draws, in the space `toSpace` maps its
  // coordinates into (twips).
  Box contentBounds(const Affine& toSpace) const;

 private:
  void applyFrame(int frame);
  void applyPlace(const swf::PlaceObjectTag& tag, int frame);
  void placeNew(const swf::PlaceObjectTag& tag, int frame);
  void setCharacter(PlacedInstance& instance, uint16_t characterId);
  void placeButton(PlacedInstance& instance, const swf::ButtonDefinition& button);
  void queueFrameActions(int frame);
  void remove(uint16_t depth);
  void rebuildTo(int frame);
  void advanceChildren();
  bool mayNest(uint16_t characterId) const;
  void changed(PlacedInstance& instance);
  // Display properties (ClipGeometry.cpp).
  double displayNumber(avm1::ClipProperty property) const;
  void setDisplayNumber(avm1::ClipProperty property, double value);
  Affine toStage() const;

  const swf::FrameList& frames_;
  MovieContext& context_;
  Clip* parent_;
  int spriteId_;
  int nesting_;
  // While going back: the instances before, which placements may take over.
  DisplayList::Map* previous_ = nullptr;
  int currentFrame_ = -1;
  bool playing_ = true;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  avm1::ClipObject* object_ = nullptr;  // made on first use; lives on the script heap
  DisplayList displayList_;
  mutable std::unique_ptr<PlacedInstance> rootPlacement_;  // the main timeline's transform
};

}  // namespace movie
