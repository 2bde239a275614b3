#pragma once
// A timeline being played: the frames of the main film or of a sprite, the
// display list they build, the current frame (numbered from 0) and whether
// it plays. Entering a frame queues the frame's actions in the movie's
// action queue; the movie runs them once the display lists are built.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "flash/avm1/Stage.h"
#include "flash/movie/ActionQueue.h"
#include "flash/movie/Affine.h"
#include "flash/movie/ClipDrawing.h"
#include "flash/movie/DisplayList.h"
#include "flash/swf/ControlTags.h"
#include "flash/swf/Film.h"
#include "flash/swf/VideoDefinitions.h"
#include "flash/video/VideoFeed.h"

namespace movie {

struct MovieContext;
class TextField;

// What a clip without a timeline of its own plays: a button's clip (the
// button places its characters), a text field, an empty or unloaded clip.
const swf::FrameList& NoFrames();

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
  const swf::FrameList& frames() const { return *frames_; }
  // The film whose characters the clip shows: the movie's, or one loaded
  // into the clip or a clip around it.
  const swf::Film* film() const { return film_; }
  int findLabel(const std::string& label) const { return frames_->findLabel(label); }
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

  // Shows frame 0 and queues its actions: called once when the clip is created.
  void enterFirstFrame();
  // Goes to `frame` (clamped to the frames there are) and queues its
  // actions, without advancing the sprites inside.
  void gotoFrame(int frame);
  // One tick of this clip's own timeline, the sprites inside left alone (the
  // movie steps every clip in its execution order). The last frame is
  // followed by frame 0 when `loop` is true; otherwise the clip stays there.
  void stepFrame(bool loop);

  // Places, changes or removes a child as a PlaceObject2 or RemoveObject2
  // tag would: a button shows the characters of its look this way.
  void placeChild(const swf::PlaceObjectTag& tag);
  void removeChild(Depth depth);

  // Runs one queued entry of this clip (see ClipJob). After a FinishUnload
  // the clip is gone.
  void runJob(const QueuedActions& entry);
  // True from the moment the clip was taken away until its unload handlers ran.
  bool unloading() const { return unloading_; }

  // Queues this clip's handlers of `event` (a swf::ClipEvent bit), if any.
  void queueClipEvent(uint32_t event);
  void queueClipEventFirst(uint32_t event);
  // Queues this clip's own enterFrame handlers (not those of the clips inside).
  void queueEnterFrame();
  // The data event, once loadVariables filled the clip's variables.
  void variablesLoaded() override;

  // Pointer and key events (ClipPointer.cpp). A clip with a pointer
  // handler (onPress, onRelease, onRollOver...) acts as a button: the
  // pointer finds it by its content and its transitions call those.
  bool actsAsButton() const override;
  // False once a script set `enabled` to false: the pointer passes it by.
  bool enabledByScript() const;
  bool isButton() const override;
  void children(std::vector<avm1::StageClip*>& out) override;
  void pointerTransition(uint16_t buttonCondition);
  // Goes to the frame labelled "_up", "_over" or "_down" for the look, if
  // the clip has one, and stops there.
  void showPointerLook(ButtonLook look);
  // Every clip hears the mouse and the keys: mouseDown/Up/Move and
  // keyDown/keyUp handlers of its placement, and onMouseDown and the like.
  void queueInputEvent(uint32_t clipEvent);

  // What scripts see of the clip.
  avm1::ClipObject* object() override;
  avm1::ClipObject* existingObject() const { return object_; }
  avm1::StageClip* parentClip() override { return parent_; }
  avm1::StageClip* rootClip() override;
  avm1::StageClip* scriptRoot() override;
  bool lockRoot() const override { return lockRoot_; }
  void setLockRoot(bool lock) override { lockRoot_ = lock; }
  avm1::StageClip* childClip(std::string_view name, bool caseSensitive) override;
  void childNames(std::vector<std::string>& names) const override;
  int version() const override;
  std::string name() const override;
  void setName(const std::string& name) override;
  std::string slashPath() const override;
  std::string dotPath() const override;
  int framesLoaded() const override { return totalFrames(); }
  uint32_t bytesLoaded() const override;
  uint32_t bytesTotal() const override;
  uint32_t fileBytes() const override { return film_ ? static_cast<uint32_t>(film_->fileBytes) : 0; }
  void gotoFrame(int frame, bool play) override;
  bool gotoLabel(std::string_view label, bool play) override;
  int frameOfLabel(std::string_view label) const override { return findLabel(std::string(label)); }
  std::vector<std::shared_ptr<const std::vector<uint8_t>>> frameCode(int frame) const override;
  double number(avm1::ClipProperty property) const override;
  void setNumber(avm1::ClipProperty property, double value) override;
  avm1::StageRect boundsIn(avm1::StageClip* space) override;
  avm1::StageMatrix matrix() const override;
  void setMatrix(const avm1::StageMatrix& matrix) override;
  avm1::StageMatrix concatenatedMatrix() const override;
  avm1::StageColorTransform colorTransform() const override;
  void setColorTransform(const avm1::StageColorTransform& transform) override;
  avm1::StageLook look() const override;
  void setLook(const avm1::StageLook& look) override;
  bool hitTest(double x, double y, bool shapeFlag) override;
  // Lossless bitmaps only: pictures in JPEG, PNG or GIF need the renderer's decoder.
  std::optional<avm1::StageBitmap> libraryBitmap(std::string_view symbol) override;
  // The placement that shows this clip in its parent; for the main timeline
  // one of its own, which holds the transform scripts give it.
  PlacedInstance* placement() const;
  // The box around what this clip draws, in the space `toSpace` maps its
  // coordinates into (twips).
  Box contentBounds(const Affine& toSpace) const;

  // Clips made, moved and removed by scripts (ScriptClips.cpp). Depths here
  // are as scripts see them.
  int depth() const override;
  avm1::StageClip* clipAtDepth(int depth) override;
  int nextHighestDepth() const override;
  avm1::StageClip* attachClip(std::string_view symbol, const std::string& name, int depth) override;
  avm1::StageClip* createEmptyClip(const std::string& name, int depth) override;
  avm1::StageClip* createTextField(const std::string& name, int depth, double x, double y, double width,
                                   double height) override;
  avm1::StageClip* duplicateClip(const std::string& name, int depth) override;
  void removeByScript() override;
  void swapDepth(int depth) override;
  void swapWith(avm1::StageClip& other) override;
  // The constructor Object.registerClass gave one of the names the clip's
  // sprite is exported under; undefined when none.
  avm1::Value registeredConstructor() const;

  // The level a main timeline plays in (0 for the movie's own film).
  void setLevel(int level) { level_ = level; }

  // Films loaded into the clip (ClipLoading.cpp).
  bool loadFilm(const std::string& bytes) override;
  void unloadFilm() override;

  // A text field is a clip without frames that shows its text; null for
  // every other clip. Made once, right after the clip.
  void becomeTextField(const swf::EditTextFields& definition);
  avm1::StageText* textField() override;
  const TextField* liveText() const { return text_.get(); }
  // A text field bound to a variable shows its value; the first time, a
  // variable not set yet takes the field's text instead.
  void showBoundVariable();

  // A placed video is a clip without frames too (ClipVideo.cpp): it shows
  // its stream's frame by the placement's ratio, or what a NetStream
  // attached to it plays.
  struct VideoState {
    const swf::VideoStreamDefinition* definition = nullptr;
    std::shared_ptr<const video::VideoFeed> feed;  // null: the stream's own frames
    bool smoothing = false;
    int deblocking = 0;
    // clear(): nothing is shown while the moment (feed time or ratio) stays this.
    std::optional<uint32_t> clearedAt;
  };
  void becomeVideo(const swf::VideoStreamDefinition& definition);
  const VideoState* videoState() const { return video_.get(); }
  // What the video shows now: its feed's time, or its placement's ratio.
  uint32_t videoMoment() const;
  std::optional<avm1::StageVideo> video() const override;
  void setVideoSmoothing(bool smoothing) override;
  void setVideoDeblocking(int deblocking) override;
  void attachVideo(std::shared_ptr<const video::VideoFeed> feed) override;
  void clearVideo() override;

  // What scripts drew into the clip (ClipScript.cpp); null when nothing.
  const ClipDrawing* drawing() const { return drawing_.get(); }
  void beginFill(std::optional<swf::FillStyle> fill) override;
  void endFill() override;
  void setLineStyle(std::optional<swf::LineStyle> line) override;
  void moveTo(int32_t x, int32_t y) override;
  void lineTo(int32_t x, int32_t y) override;
  void curveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y) override;
  void clearDrawing() override;

 private:
  // Applies a frame's tags; `withActions` queues its actions in step with them.
  void applyFrame(int frame, bool withActions = false);
  void applyPlace(const swf::PlaceObjectTag& tag, int frame);
  void placeNew(const swf::PlaceObjectTag& tag, int frame);
  void setCharacter(PlacedInstance& instance, uint16_t characterId);
  void placeButton(PlacedInstance& instance, const swf::ButtonDefinition& button);
  // A placement's blend mode, filters, cacheAsBitmap and opaque background.
  static void applyLook(const swf::PlaceObjectTag& tag, PlacedInstance& instance);
  void queueFrameActions(int frame);
  // Starts the frame's sounds and feeds the stream (`jumped`: not the frame after the last).
  void playFrameSounds(int frame, bool jumped);
  // Takes away the instance at `depth`: at once, or, when clips in it have
  // unload handlers, once those have run.
  void remove(Depth depth, bool withUnload = true);
  void retire(Depth depth, PlacedInstance instance);
  // Queues the unload handlers of this clip (`clipActions` are its
  // placement's) and of the clips inside; true when there are any.
  bool queueUnload(const std::vector<swf::ClipAction>* clipActions);
  void finishUnload(const Clip* clip);
  // Lets the script objects of this clip and the clips inside go, each
  // remembering its path (`path` is this clip's).
  void leaveStage(const std::string& path);
  // Queues the events of a clip placed by the timeline or made by a script.
  void queuePlacedEvents();
  void queueLoadEvents(bool madeByScript);
  bool mayHandle(const char* handler) const;
  Depth depthOf(const Clip* child) const;
  // A new script-made clip at `depth` (the display list's own numbering); null when refused.
  Clip* addScriptClip(Depth depth, const swf::FrameList& frames, int spriteId, uint16_t characterId,
                      const std::string& name);
  void rebuildTo(int frame);
  // Takes away the children, the drawing and the script object, and plays
  // `frames` (of `film`, when one was loaded) from the start.
  void replaceContent(std::shared_ptr<const swf::Film> film, const swf::FrameList& frames);
  // Leaves the clip without content, as unloadMovie does.
  void emptyContent();
  bool mayNest(uint16_t characterId) const;
  void changed(PlacedInstance& instance);
  // Display properties (ClipGeometry.cpp).
  double displayNumber(avm1::ClipProperty property) const;
  double mouseInside(bool wantX) const;
  void setDisplayNumber(avm1::ClipProperty property, double value);
  Affine toStage() const;
  ClipDrawing& drawingToChange();

  const swf::FrameList* frames_;
  int32_t textBoxOffset(const swf::Matrix& matrix, bool horizontal) const;
  const swf::Film* film_;
  std::shared_ptr<const swf::Film> loadedFilm_;  // set when a film was loaded into this clip
  MovieContext& context_;
  Clip* parent_;
  int spriteId_;
  int nesting_;
  // While going back: the instances before, which placements may take over.
  DisplayList::Map* previous_ = nullptr;
  int currentFrame_ = -1;
  bool playing_ = true;
  bool unloading_ = false;
  bool lockRoot_ = false;  // _lockroot: this clip is _root to the code inside it
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  avm1::ClipObject* object_ = nullptr;  // made on first use; lives on the script heap
  std::list<Clip*>::iterator executionEntry_;  // this clip in context_.executionOrder
  // Where the parent showed this clip when last asked: placement() looks
  // there first instead of searching the parent's display list.
  mutable Depth lastDepth_ = 0;
  DisplayList displayList_;
  mutable std::unique_ptr<PlacedInstance> rootPlacement_;  // the main timeline's transform
  std::unique_ptr<ClipDrawing> drawing_;  // made on the first drawing call
  std::unique_ptr<TextField> text_;
  std::unique_ptr<VideoState> video_;
  int level_ = 0;
};

}  // namespace movie
