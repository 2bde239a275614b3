#pragma once
// Actions (the byte code of ActionScript 1 and 2) decoded into a typed list.
// The actions this engine carries out have their own record; every other one
// is kept as its code and length, so that a later interpreter can take it up.
// Each record also keeps where it stood in its block and where the next one
// starts, for the jumps that branch by byte offset and the bodies (of
// functions, With and Try) that are given as a number of bytes.
#include <cstdint>
#include <memory>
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
  ActionAdd = 0x0A,
  ActionSubtract = 0x0B,
  ActionEquals = 0x0E,
  ActionLess = 0x0F,
  ActionNot = 0x12,
  ActionPop = 0x17,
  ActionGetVariable = 0x1C,
  ActionSetVariable = 0x1D,
  ActionNewObject = 0x40,
  ActionSetMember = 0x4F,
  ActionCallMethod = 0x52,
  ActionGetProperty = 0x22,
  ActionLess2 = 0x48,
  ActionEquals2 = 0x49,
  ActionGreater = 0x67,
  ActionTrace = 0x26,
  ActionGotoFrame = 0x81,
  ActionGetUrl = 0x83,
  ActionConstantPool = 0x88,
  ActionWaitForFrame = 0x8A,
  ActionSetTarget = 0x8B,
  ActionGoToLabel = 0x8C,
  ActionWaitForFrame2 = 0x8D,
  ActionDefineFunction2 = 0x8E,
  ActionTry = 0x8F,
  ActionWith = 0x94,
  ActionPush = 0x96,
  ActionJump = 0x99,
  ActionDefineFunction = 0x9B,
  ActionIf = 0x9D,
  ActionGotoFrame2 = 0x9F,
};

// Actions without data (every code below 0x80): NextFrame, Play, Add,
// GetProperty, Trace... An End inside a function body is kept as one too.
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

// One value of a Push.
struct PushedValue {
  enum class Kind { String, Number, Constant, Boolean, Null, Undefined, Register };
  Kind kind = Kind::Undefined;
  std::string text;       // String
  double number = 0.0;    // Number
  uint16_t constant = 0;  // Constant: an index into the last ConstantPool
  bool boolean = false;   // Boolean
  uint8_t reg = 0;        // Register: its number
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

// Branches by `offset` bytes, counted from the end of this record.
struct JumpAction {
  int16_t offset = 0;
  bool operator==(const JumpAction&) const = default;
};

// Pops a value and branches as Jump does when the value is true.
struct IfAction {
  int16_t offset = 0;
  bool operator==(const IfAction&) const = default;
};

// When `frame` (from 0) of the target is not loaded yet, the next
// `skipCount` actions are passed over.
struct WaitForFrameAction {
  uint16_t frame = 0;
  uint8_t skipCount = 0;
  bool operator==(const WaitForFrameAction&) const = default;
};

// As WaitForFrame, for the frame (a number from 1, or a label) popped from
// the stack.
struct WaitForFrame2Action {
  uint8_t skipCount = 0;
  bool operator==(const WaitForFrame2Action&) const = default;
};

// A function whose body is the next `codeSize` bytes of the block.
struct DefineFunctionAction {
  std::string name;  // "" for a function value left on the stack
  std::vector<std::string> params;
  uint16_t codeSize = 0;
  bool operator==(const DefineFunctionAction&) const = default;
};

// A function with registers: each parameter may go to a register (0: none),
// and `flags` say which built-in values it preloads or leaves out.
struct DefineFunction2Action {
  struct Param {
    uint8_t reg = 0;
    std::string name;
    bool operator==(const Param&) const = default;
  };
  std::string name;
  uint8_t registerCount = 0;
  uint16_t flags = 0;
  std::vector<Param> params;
  uint16_t codeSize = 0;
  bool operator==(const DefineFunction2Action&) const = default;
};

// Pops an object; the next `size` bytes run with it in scope.
struct WithAction {
  uint16_t size = 0;
  bool operator==(const WithAction&) const = default;
};

// The try body, then the catch and the finally bodies, follow this record
// in that order, each as long as its size says.
struct TryAction {
  bool hasCatch = false;
  bool hasFinally = false;
  bool catchInRegister = false;
  uint16_t trySize = 0;
  uint16_t catchSize = 0;
  uint16_t finallySize = 0;
  std::string catchName;  // when the caught value goes to a variable
  uint8_t catchRegister = 0;
  bool operator==(const TryAction&) const = default;
};

// Any other action: its code and the length of its data, which was skipped.
struct OtherAction {
  uint8_t code = 0;
  uint16_t length = 0;
  bool operator==(const OtherAction&) const = default;
};

using Action = std::variant<PlainAction, GotoFrameAction, GetUrlAction, SetTargetAction, GoToLabelAction,
                            ConstantPoolAction, PushAction, GotoFrame2Action, JumpAction, IfAction,
                            WaitForFrameAction, WaitForFrame2Action, DefineFunctionAction, DefineFunction2Action,
                            WithAction, TryAction, OtherAction>;

struct ActionRecord {
  uint32_t offset = 0;  // where the record starts in its block
  uint32_t end = 0;     // where the next record starts: branches count from here
  Action action;
};

// How many bytes after a record belong to it: the body of a function, a
// With or a Try (all three parts); 0 for every other action.
inline uint32_t BodySize(const Action& action) {
  if (const auto* function = std::get_if<DefineFunctionAction>(&action)) return function->codeSize;
  if (const auto* function = std::get_if<DefineFunction2Action>(&action)) return function->codeSize;
  if (const auto* with = std::get_if<WithAction>(&action)) return with->size;
  if (const auto* attempt = std::get_if<TryAction>(&action)) {
    return uint32_t{attempt->trySize} + attempt->catchSize + attempt->finallySize;
  }
  return 0;
}

// The actions of one DoAction tag or one button condition, up to their End.
// Bodies of functions, With and Try are records of the block too, in the
// order they stand in.
struct ActionBlock {
  std::vector<ActionRecord> actions;
  // The block's bytes as they stand in the film, from its first action up
  // to where reading stopped: the interpreter runs these (branches and
  // function bodies are byte ranges), and functions defined in them keep them.
  std::shared_ptr<const std::vector<uint8_t>> code;
  // The data ended before the End action, or a record ran past it; the
  // actions before the fault are kept.
  bool truncated = false;
};

}  // namespace swf
