#pragma once
// The interpreter's view of the stage: clips that scripts can read, move and
// send to frames. The movie layer implements these interfaces; the
// interpreter knows nothing else of display objects.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flash/avm1/Value.h"
#include "flash/swf/Filters.h"
#include "flash/swf/Records.h"
#include "flash/video/VideoFeed.h"

namespace avm1 {

class ClipObject;
class StageText;
class Tracer;

// Clip properties by the numbers GetProperty and SetProperty use.
enum ClipProperty : int {
  PropX = 0,
  PropY,
  PropXScale,
  PropYScale,
  PropCurrentFrame,
  PropTotalFrames,
  PropAlpha,
  PropVisible,
  PropWidth,
  PropHeight,
  PropRotation,
  PropTarget,
  PropFramesLoaded,
  PropName,
  PropDropTarget,
  PropUrl,
  PropHighQuality,
  PropFocusRect,
  PropSoundBufTime,
  PropQuality,
  PropXMouse,
  PropYMouse,
  kClipPropertyCount
};

// A clip's transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty, with the
// translation in pixels.
struct StageMatrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// A colour transform: channel * mult + add, multipliers as fractions of 1 and
// offsets in colour steps (-255..255), as scripts see them.
struct StageColorTransform {
  double redMult = 1, greenMult = 1, blueMult = 1, alphaMult = 1;
  double redAdd = 0, greenAdd = 0, blueAdd = 0, alphaAdd = 0;
};

// How a clip's picture is made and laid over what is below it (version 8).
struct StageLook {
  swf::BlendMode blendMode = swf::BlendMode::Normal;
  std::vector<swf::Filter> filters;
  bool cacheAsBitmap = false;
  std::optional<swf::Rgba> opaqueBackground;
};

// A box in pixels; `empty` when nothing is drawn there.
struct StageRect {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool empty = true;
};

// A bitmap from a film's library, decoded.
struct StageBitmap {
  int width = 0, height = 0;
  std::vector<uint32_t> premultiplied;
};

// What scripts see of a placed video: the size of what it shows (0 before
// any picture) and how it draws.
struct StageVideo {
  int width = 0, height = 0;
  bool smoothing = false;
  int deblocking = 0;
};

// The index of a property name such as "_x" (without regard to case), or -1.
int ClipPropertyIndex(std::string_view name);

// One clip on the stage. It may leave the stage while scripts hold its
// object; then the object forgets it (ClipObject::detach).
class StageClip {
 public:
  virtual ~StageClip() = default;

  virtual ClipObject* object() = 0;  // its script object, made on first use
  virtual StageClip* parentClip() = 0;
  virtual StageClip* rootClip() = 0;  // the main timeline of its level
  // What `_root` names for code in the clip: the nearest clip up from it
  // whose `_lockroot` is set, else the main timeline of its level.
  virtual StageClip* scriptRoot() { return rootClip(); }
  virtual bool lockRoot() const { return false; }
  virtual void setLockRoot(bool) {}
  virtual StageClip* childClip(std::string_view name, bool caseSensitive) = 0;
  virtual void childNames(std::vector<std::string>& names) const = 0;
  // Its clips, text fields and buttons, from the lowest depth up.
  virtual void children(std::vector<StageClip*>& out) = 0;
  virtual int version() const = 0;  // of the film the clip comes from

  virtual std::string name() const = 0;
  virtual void setName(const std::string& name) = 0;
  // "/a/b", as _target gives it; "/" for a main timeline.
  virtual std::string slashPath() const = 0;
  // "_level0.a.b", as TargetPath gives it.
  virtual std::string dotPath() const = 0;

  virtual int currentFrame() const = 0;  // from 0
  virtual int totalFrames() const = 0;
  virtual int framesLoaded() const = 0;
  // getBytesLoaded and getBytesTotal: a film's length, or the length of the
  // tags of a sprite; an empty clip counts none.
  virtual uint32_t bytesLoaded() const { return bytesTotal(); }
  virtual uint32_t bytesTotal() const { return 0; }
  // What the file of the film the clip shows took to bring, compressed.
  virtual uint32_t fileBytes() const { return 0; }
  virtual bool isPlaying() const = 0;
  virtual void play() = 0;
  virtual void stop() = 0;
  // Goes to a frame numbered from 0 (brought into range); `play` decides what follows.
  virtual void gotoFrame(int frame, bool play) = 0;
  // False (and nothing happens) when no frame carries the label.
  virtual bool gotoLabel(std::string_view label, bool play) = 0;
  // The frame (from 0) a label names, or -1.
  virtual int frameOfLabel(std::string_view /*label*/) const { return -1; }
  // The action blocks of a frame numbered from 0; none when out of range.
  virtual std::vector<std::shared_ptr<const std::vector<uint8_t>>> frameCode(int /*frame*/) const { return {}; }

  // Display properties as numbers (_x, _y, _xscale, _yscale, _alpha,
  // _visible, _width, _height, _rotation, _xmouse, _ymouse... by
  // ClipProperty; _quality as 0 to 3 for LOW to BEST); the string ones are
  // answered from the paths above.
  virtual double number(ClipProperty property) const = 0;
  virtual void setNumber(ClipProperty property, double value) = 0;

  // Depths as scripts see them: timeline depths start at -16384, and
  // scripts make clips from 0 up.
  virtual int depth() const = 0;
  // The clip at a depth of this clip's display list; this clip itself when
  // a character that is no clip stands there, as the player answers; null
  // when the depth is empty.
  virtual StageClip* clipAtDepth(int depth) = 0;
  virtual int nextHighestDepth() const = 0;
  // New clips in this clip's display list (a symbol exported by the film, or
  // an empty clip); they replace what stood at `depth`. Null when refused.
  virtual StageClip* attachClip(std::string_view symbol, const std::string& name, int depth) = 0;
  virtual StageClip* createEmptyClip(const std::string& name, int depth) = 0;
  // A new empty text field of `width` by `height` pixels at (x, y) in this
  // clip, replacing what stood at `depth`. Null when refused.
  virtual StageClip* createTextField(const std::string& /*name*/, int /*depth*/, double /*x*/, double /*y*/,
                                     double /*width*/, double /*height*/) {
    return nullptr;
  }
  // Plays the film in `bytes` in place of what the clip played: its
  // children, drawing and variables go, its place stays. False (and nothing
  // changes) when the bytes are no film this player plays.
  virtual bool loadFilm(const std::string& /*bytes*/) { return false; }
  // Empties the clip as unloadMovie does: no frames, children or variables.
  virtual void unloadFilm() {}
  // The text of a text field; null for clips.
  virtual StageText* textField() { return nullptr; }
  // A placed button: scripts see it as a Button, with no frames of its own.
  virtual bool isButton() const { return false; }
  // A placed video: scripts see it as a Video. Nothing for other clips.
  virtual std::optional<StageVideo> video() const { return std::nullopt; }
  virtual void setVideoSmoothing(bool /*smoothing*/) {}
  virtual void setVideoDeblocking(int /*deblocking*/) {}
  // Shows what a NetStream plays instead of the video's own frames; null
  // goes back to them.
  virtual void attachVideo(std::shared_ptr<const video::VideoFeed> /*feed*/) {}
  // Shows nothing until the next picture comes.
  virtual void clearVideo() {}
  // A clip with pointer handlers (onPress, onRelease...), which the pointer
  // and the keyboard treat as a button.
  virtual bool actsAsButton() const { return false; }
  // A copy of this clip beside it in its parent, with its placement and
  // clip events, playing from its first frame. Null when refused.
  virtual StageClip* duplicateClip(const std::string& name, int depth) = 0;
  // Takes the clip away when it stands at a depth scripts may use. The clip
  // may be gone when this returns.
  virtual void removeByScript() = 0;
  virtual void swapDepth(int depth) = 0;
  virtual void swapWith(StageClip& other) = 0;
  // Geometry. `space` null means the stage; bounds of an empty clip are empty.
  virtual StageRect boundsIn(StageClip* space) = 0;
  virtual StageMatrix matrix() const = 0;
  virtual void setMatrix(const StageMatrix& matrix) = 0;
  // From this clip's coordinates to the stage's.
  virtual StageMatrix concatenatedMatrix() const = 0;
  virtual StageColorTransform colorTransform() const = 0;
  virtual void setColorTransform(const StageColorTransform& transform) = 0;
  virtual StageLook look() const = 0;
  virtual void setLook(const StageLook& look) = 0;
  // Whether the point (stage pixels) falls on the clip: on its bounds, or
  // with `shapeFlag` on what it draws.
  virtual bool hitTest(double x, double y, bool shapeFlag) = 0;
  // Variables from loadVariables have arrived in the clip's object: its
  // data event follows.
  virtual void variablesLoaded() {}

  // The pixels of the bitmap that the clip's film exports as `symbol`, as
  // rows of premultiplied 0xAARRGGBB; none when there is no such bitmap or
  // it cannot be decoded here.
  virtual std::optional<StageBitmap> libraryBitmap(std::string_view /*symbol*/) { return std::nullopt; }

  // The drawing methods. Points are twips in the clip's coordinates; a
  // missing style ends the fill or stops drawing lines.
  virtual void beginFill(std::optional<swf::FillStyle> fill) = 0;
  virtual void endFill() = 0;
  virtual void setLineStyle(std::optional<swf::LineStyle> line) = 0;
  virtual void moveTo(int32_t x, int32_t y) = 0;
  virtual void lineTo(int32_t x, int32_t y) = 0;
  virtual void curveTo(int32_t controlX, int32_t controlY, int32_t x, int32_t y) = 0;
  virtual void clearDrawing() = 0;
};

// The stage as a whole: levels and what the collector must keep.
class StageHost {
 public:
  virtual ~StageHost() = default;
  virtual StageClip* level(int number) = 0;  // null when nothing is loaded there
  // Plays the film in `bytes` in level `number`, made for it when empty;
  // false when the bytes are no film this player plays.
  virtual bool loadLevel(int /*number*/, const std::string& /*bytes*/) { return false; }
  // Level 0 is emptied, any other level taken away.
  virtual void unloadLevel(int /*number*/) {}
  // Marks the objects of every clip on the stage.
  virtual void markRoots(Tracer& tracer) = 0;
};

}  // namespace avm1
