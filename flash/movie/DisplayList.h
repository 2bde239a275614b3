#pragma once
// Placed instances of characters, keyed by depth (lower depths are drawn
// first). An instance refers to its immutable definition in the dictionary;
// a placed sprite carries its own Clip with its own display list and frame.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "flash/movie/ButtonState.h"
#include "flash/swf/Definitions.h"
#include "flash/swf/Filters.h"
#include "flash/swf/Records.h"

namespace movie {

class Clip;

// A depth in a display list. Timeline tags use 0 to 65535; scripts see every
// depth 16384 lower (kScriptDepthOffset) and may make clips far above.
using Depth = int32_t;
constexpr Depth kScriptDepthOffset = 16384;

struct PlacedInstance {
  PlacedInstance();
  ~PlacedInstance();
  PlacedInstance(PlacedInstance&&) noexcept;
  PlacedInstance& operator=(PlacedInstance&&) noexcept;

  uint16_t characterId = 0;
  const swf::Character* character = nullptr;  // null when the id is not in the dictionary
  swf::Matrix matrix;
  swf::ColorTransform colorTransform;
  uint16_t ratio = 0;
  std::string name;
  uint16_t clipDepth = 0;  // non-zero: this instance masks the depths up to clipDepth
  bool visible = true;     // _visible: a hidden instance is not drawn
  bool transformedByScript = false;  // a script set its place, size or colour
  // How its picture is made and laid over what is below (PlaceObject3 or
  // scripts): anything but the defaults draws it through an off-screen layer.
  swf::BlendMode blendMode = swf::BlendMode::Normal;
  std::vector<swf::Filter> filters;
  bool cacheAsBitmap = false;
  std::optional<swf::Rgba> opaqueBackground;
  // _xscale, _yscale and _rotation as scripts last saw or set them: the
  // matrix alone cannot tell a negative scale from a half turn, and a
  // rotation keeps the skew. Worked out again once the matrix changes.
  struct ScaleRotation {
    swf::Matrix basis;  // the matrix these were taken from or gave
    double xScale = 1, yScale = 1, rotation = 0, skew = 0;  // units, radians
    bool known = false;
  } scaleRotation;
  // The event handlers its placement gave it (belong to the film); null for none.
  const std::vector<swf::ClipAction>* clipActions = nullptr;

  // The timeline of a placed sprite; null for every other kind of character
  // but buttons, whose clip holds the characters of the look they show.
  std::unique_ptr<Clip> clip;
  std::optional<ButtonState> button;  // set for a placed button

  // The movie's change generation at which this instance was placed or last
  // changed (matrix, colour, ratio, ...). Changes inside a sprite's own display
  // list are seen on its clip's instances, not here.
  uint64_t changedAt = 0;

  // The frame of the parent's timeline whose tag placed this instance; lets a
  // backward goto recognise the same placement and keep the instance.
  int placedAtFrame = -1;

  // Made or moved by a script (attachMovie, duplicateMovieClip, swapDepths...):
  // the timeline no longer takes it away when it goes back.
  bool placedByScript = false;
};

class DisplayList {
 public:
  using Map = std::map<Depth, PlacedInstance>;

  const PlacedInstance* at(Depth depth) const;
  PlacedInstance* at(Depth depth);
  const Map& instances() const { return instances_; }
  Map& instances() { return instances_; }
  size_t size() const { return instances_.size(); }
  bool empty() const { return instances_.empty(); }

  // Names given to instances of this list, for lookups of a child by name
  // (scripts look up every method name among the children first). Every
  // place that names an instance notes the name; names are never forgotten,
  // so a name not noted is surely not here.
  void noteName(std::string_view name);
  bool mayHoldName(std::string_view name) const;

 private:
  Map instances_;
  std::unordered_set<std::string> namesGiven_;  // folded to lower case
};

}  // namespace movie
