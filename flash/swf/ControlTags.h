#pragma once
// What a frame does: the control tags of one frame of a timeline, in film
// order, and the frame lists of the main film and of sprites.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "flash/swf/Actions.h"
#include "flash/swf/Filters.h"
#include "flash/swf/Records.h"
#include "flash/swf/SoundTags.h"

namespace swf {

// PlaceObject, PlaceObject2 and PlaceObject3 in one form. `move` is true when
// the tag modifies the instance already at `depth` (PlaceObject2/3's move
// flag); a PlaceObject (version 1) always places a new character.
// Events a placed clip answers with actions (onClipEvent), as their bits
// stand in the clip action records.
enum ClipEvent : uint32_t {
  ClipEventLoad = 1u << 0,
  ClipEventEnterFrame = 1u << 1,
  ClipEventUnload = 1u << 2,
  ClipEventMouseMove = 1u << 3,
  ClipEventMouseDown = 1u << 4,
  ClipEventMouseUp = 1u << 5,
  ClipEventKeyDown = 1u << 6,
  ClipEventKeyUp = 1u << 7,
  ClipEventData = 1u << 8,
  ClipEventInitialize = 1u << 9,
  ClipEventPress = 1u << 10,
  ClipEventRelease = 1u << 11,
  ClipEventReleaseOutside = 1u << 12,
  ClipEventRollOver = 1u << 13,
  ClipEventRollOut = 1u << 14,
  ClipEventDragOver = 1u << 15,
  ClipEventDragOut = 1u << 16,
  ClipEventKeyPress = 1u << 17,
  ClipEventConstruct = 1u << 18,
};

// One handler of a placed clip: the events it answers and its action bytes.
struct ClipAction {
  uint32_t events = 0;
  uint8_t keyCode = 0;  // for ClipEventKeyPress
  std::shared_ptr<const std::vector<uint8_t>> code;
  bool operator==(const ClipAction& other) const {
    return events == other.events && keyCode == other.keyCode &&
           (code == other.code || (code && other.code && *code == *other.code));
  }
};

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
  // PlaceObject3 extras.
  std::optional<std::string> className;
  std::optional<uint8_t> blendMode;
  std::optional<bool> cacheAsBitmap;
  bool hasFilters = false;  // the filters below replace the instance's
  std::vector<Filter> filters;
  std::optional<Rgba> opaqueBackground;
  bool hasClipActions = false;
  std::vector<ClipAction> clipActions;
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
  // DoAction tags of this frame, in film order.
  std::vector<ActionBlock> actions;
  // For each block of `actions`, how many of `tags` stood before it: a frame
  // runs its actions in step with its placements. A block without an entry
  // here comes after every tag.
  std::vector<size_t> actionPlaces;
  // DoInitAction tags: actions for a sprite, run once, before the frame
  // actions of the first frame that reaches them.
  std::vector<std::pair<uint16_t, ActionBlock>> initActions;
  // Event sounds started (or stopped) when the frame is entered, in film order.
  std::vector<StartSoundTag> sounds;
  // This frame's samples of the timeline's stream sound; null when none.
  StreamBlockData streamBlock;
};

// The frames of a timeline (the main film or a sprite), numbered from 0.
struct FrameList {
  std::vector<Frame> frames;
  // The stream sound's head, when the timeline carries one (the first wins).
  std::optional<SoundStreamHeadTag> streamHead;

  int count() const { return static_cast<int>(frames.size()); }
  // The first frame that carries `label` (exact match), or -1.
  int findLabel(const std::string& label) const;
};

}  // namespace swf
