#pragma once
// Actions (the byte code of ActionScript 1 and 2) decoded into a typed list.
// The actions this engine carries out have their own record; every other one
// is kept as its code and length, so that a later interpreter can take it up.
// Each record also keeps where it stood in its block, for the jumps that
// branch by byte offset.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace swf {

enum ActionCode : uint8_t {
  ActionEnd = 0x00,
  ActionNextFrame = 0x04,
  ActionPreviousFrame = 0x05,
  ActionPlay = 0x06,
  ActionStop = 0x07,
  ActionToggleQuality = 0x08,
  ActionStopSounds = 0x09,
  ActionTrace = 0x26,
  ActionGotoFrame = 0x81,
  ActionGetUrl = 0x83,
  ActionConstantPool = 0x88,
  ActionSetTarget = 0x8B,
  ActionGoToLabel = 0x8C,
  ActionPush = 0x96,
  ActionGotoFrame2 = 0x9F,
};

// Actions without arguments: NextFrame, PreviousFrame, Play, Stop,
// ToggleQuality, StopSounds, Trace (and every other one-byte action).
struct PlainAction {
  uint8_t code = 0;
  bool operator==(const PlainAction&) const = default;
};

struct GotoFrameAction {
  uint16_t frame = 0;  // from 0
  bool operator==(const GotoFrameAction&) const = default;
};

struct GetUrlAction {
  std::string url;
  std::string target;  // the browser window, or "_levelN" to load a film
  bool operator==(const GetUrlAction&) const = default;
};

struct SetTargetAction {
  std::string target;  // "" is the timeline the actions belong to
  bool operator==(const SetTargetAction&) const = default;
};

struct GoToLabelAction {
  std::string label;
  bool operator==(const GoToLabelAction&) const = default;
};

struct ConstantPoolAction {
  std::vector<std::string> constants;
  bool operator==(const ConstantPoolAction&) const = default;
};

// One value of a Push. Strings and numbers are kept; registers, booleans,
// null and undefined are "other" for now.
struct PushedValue {
  enum class Kind { String, Number, Constant, Other };
  Kind kind = Kind::Other;
  std::string text;     // String
  double number = 0.0;  // Number
  uint16_t constant = 0;  // Constant: an index into the last ConstantPool
  bool operator==(const PushedValue&) const = default;
};

struct PushAction {
  std::vector<PushedValue> values;
  bool operator==(const PushAction&) const = default;
};

// Goes to the frame (a number from 1, or a label) popped from the stack.
struct GotoFrame2Action {
  bool play = false;
  uint16_t sceneBias = 0;  // added to a frame number
  bool operator==(const GotoFrame2Action&) const = default;
};

// Any other action: its code and the length of its data, which was skipped.
struct OtherAction {
  uint8_t code = 0;
  uint16_t length = 0;
  bool operator==(const OtherAction&) const = default;
};

using Action = std::variant<PlainAction, GotoFrameAction, GetUrlAction, SetTargetAction, GoToLabelAction,
                            ConstantPoolAction, PushAction, GotoFrame2Action, OtherAction>;

struct ActionRecord {
  uint32_t offset = 0;  // where the record starts in its block
  Action action;
};

// The actions of one DoAction tag or one button condition, up to their End.
struct ActionBlock {
  std::vector<ActionRecord> actions;
  // The data ended before the End action, or a record ran past it; the
  // actions before the fault are kept.
  bool truncated = false;
};

}  // namespace swf
