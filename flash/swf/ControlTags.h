#pragma once
// What a frame does: the control tags of one frame of a timeline, in film
// order, and the frame lists of the main film and of sprites.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "flash/swf/Actions.h"
#include "flash/swf/Records.h"

namespace swf {

// PlaceObject, PlaceObject2 and PlaceObject3 in one form. `move` is true when
// the tag modifies the instance already at `depth` (PlaceObject2/3's move
// flag); a PlaceObject (version 1) always places a new character.
struct PlaceObjectTag {
  int version = 2;  // 1, 2 or 3
  uint16_t depth = 0;
  bool move = false;
  std::optional<uint16_t> characterId;
  std::optional<Matrix> matrix;
  std::optional<ColorTransform> colorTransform;
  std::optional<uint16_t> ratio;
  std::optional<std::string> name;
  std::optional<uint16_t> clipDepth;
  // PlaceObject3 extras, kept for later use.
  std::optional<std::string> className;
  std::optional<uint8_t> blendMode;
  bool cacheAsBitmap = false;
  bool hasFilters = false;
  bool hasClipActions = false;
  bool operator==(const PlaceObjectTag&) const = default;
};

// RemoveObject (version 1 names the character too) and RemoveObject2.
struct RemoveObjectTag {
  uint16_t depth = 0;
  std::optional<uint16_t> characterId;
  bool operator==(const RemoveObjectTag&) const = default;
};

struct SetBackgroundColorTag {
  Rgba color;
  bool operator==(const SetBackgroundColorTag&) const = default;
};

using ControlTag = std::variant<PlaceObjectTag, RemoveObjectTag, SetBackgroundColorTag>;

struct Frame {
  std::vector<ControlTag> tags;
  std::vector<std::string> labels;  // FrameLabel tags of this frame (usually none or one)
  // DoAction tags of this frame, in film order: they run once the frame's
  // display list is built.
  std::vector<ActionBlock> actions;
};

// The frames of a timeline (the main film or a sprite), numbered from 0.
struct FrameList {
  std::vector<Frame> frames;

  int count() const { return static_cast<int>(frames.size()); }
  // The first frame that carries `label` (exact match), or -1.
  int findLabel(const std::string& label) const;
};

}  // namespace swf
