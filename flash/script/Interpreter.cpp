#include "flash/script/Interpreter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "flash/script/BrowserAddress.h"
#include "flash/script/Values.h"

namespace script {

namespace {

// More values than this on the stack means a runaway film; the oldest go.
constexpr size_t kDeepestStack = 4096;

// Property numbers of GetProperty.
constexpr int kCurrentFrameProperty = 4;
constexpr int kTotalFramesProperty = 5;
constexpr int kFramesLoadedProperty = 12;

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Actions whose data says where the following code goes: when one of them
// does not decode, nothing after it can be trusted.
bool SteersTheCode(uint8_t code) {
  switch (code) {
    case swf::ActionJump:
    case swf::ActionIf:
    case swf::ActionWaitForFrame:
    case swf::ActionWaitForFrame2:
    case swf::ActionDefineFunction:
    case swf::ActionDefineFunction2:
    case swf::ActionWith:
    case swf::ActionTry:
      return true;
    default:
      return false;
  }
}

// Runs one block by a program counter over its records. Branches name byte
// offsets: one that is not where a record starts, the block's end among
// them, ends the block. Function bodies never run where they are defined;
// the bodies of With and of Try run in line (nothing is ever thrown here, so
// a catch body is passed over and a finally body runs after the try body).
class Run {
 public:
  Run(const swf::ActionBlock& block, Timeline& self, Host& host)
      : block_(block), self_(self), host_(host), target_(&self), version_(self.filmVersion()) {}

  void all(ActionBudget& budget) {
    const std::vector<swf::ActionRecord>& records = block_.actions;
    while (next_ < records.size()) {
      if (budget.spent()) return;
      const swf::ActionRecord& record = records[next_];
      if (const auto catchEnd = catchEndAt(record.offset)) {
        next_ = indexAt(*catchEnd);
        continue;
      }
      --budget.actionsLeft;
      ++next_;
      current_ = &record;
      std::visit([this](const auto& a) { perform(a); }, record.action);
    }
  }

 private:
  void perform(const swf::PlainAction& a) {
    switch (a.code) {
      case swf::ActionEnd:  // the end of a body reached in line
        next_ = block_.actions.size();
        return;
      case swf::ActionPlay:
        if (target_) target_->play();
        return;
      case swf::ActionStop:
        if (target_) target_->stop();
        return;
      case swf::ActionNextFrame:
      case swf::ActionPreviousFrame:
        if (target_) {
          target_->gotoFrame(target_->currentFrame() + (a.code == swf::ActionNextFrame ? 1 : -1));
          target_->stop();
        }
        return;
      case swf::ActionToggleQuality:
        host_.toggleQuality();
        return;
      case swf::ActionStopSounds:
        host_.stopSounds();
        return;
      case swf::ActionPop:
        pop();
        return;
      case swf::ActionNot:
        push(negated(pop()));
        return;
      case swf::ActionGetProperty:
        getProperty();
        return;
      case swf::ActionAdd:
      case swf::ActionSubtract:
      case swf::ActionLess:
      case swf::ActionEquals:
      case swf::ActionLess2:
      case swf::ActionEquals2:
      case swf::ActionGreater: {
        const Value right = pop();
        const Value left = pop();
        push(binary(a.code, left, right));
        return;
      }
      default:
        stack_.clear();  // an action not carried out: its stack effect is unknown
        return;
    }
  }

  void perform(const swf::GotoFrameAction& a) {
    if (!target_) return;
    target_->gotoFrame(a.frame);
    target_->stop();
  }

  void perform(const swf::GoToLabelAction& a) {
    if (target_ && target_->gotoLabel(a.label)) target_->stop();
  }

  void perform(const swf::GetUrlAction& a) {
    // "FSCommand:" calls talk to a host page we do not have; "_levelN"
    // targets load a film into a level, which is not done yet.
    if (StartsWithNoCase(a.url, "fscommand:") || StartsWithNoCase(a.target, "_level")) return;
    if (OpensInBrowser(a.url)) host_.openInBrowser(a.url, a.target);
  }

  void perform(const swf::SetTargetAction& a) {
    if (a.target.empty()) {
      found_.reset();
      target_ = &self_;
      return;
    }
    // Paths are seen from the block's own timeline, whatever the current target.
    found_ = self_.find(a.target);
    target_ = found_.get();
  }

  void perform(const swf::ConstantPoolAction& a) { constants_ = a.constants; }

  void perform(const swf::PushAction& a) {
    for (const swf::PushedValue& pushed : a.values) push(valueOf(pushed));
  }

  void perform(const swf::GotoFrame2Action& a) {
    if (stack_.empty()) return;
    const Value frame = pop();
    if (!target_) return;
    bool moved = false;
    if (const auto* number = std::get_if<double>(&frame)) {
      moved = gotoFrameNumber(*number, a.sceneBias);
    } else if (const auto* text = std::get_if<std::string>(&frame)) {
      if (const auto whole = WholeNumber(*text)) {
        moved = gotoFrameNumber(*whole, a.sceneBias);
      } else if (text->find(':') == std::string::npos) {
        moved = target_->gotoLabel(*text);
      }
      // "path:frame" forms are not followed yet.
    }
    if (!moved) return;
    if (a.play) {
      target_->play();
    } else {
      target_->stop();
    }
  }

  void perform(const swf::JumpAction& a) { branchBy(a.offset); }

  void perform(const swf::IfAction& a) {
    // A value this runner cannot know counts as false.
    if (ToBoolean(pop(), version_).value_or(false)) branchBy(a.offset);
  }

  void perform(const swf::WaitForFrameAction& a) {
    if (!frameLoaded(a.frame)) skip(a.skipCount);
  }

  void perform(const swf::WaitForFrame2Action& a) {
    const Value frame = pop();
    if (!poppedFrameLoaded(frame)) skip(a.skipCount);
  }

  void perform(const swf::DefineFunctionAction& a) { defineFunction(a.name); }
  void perform(const swf::DefineFunction2Action& a) { defineFunction(a.name); }

  void perform(const swf::WithAction&) {
    pop();  // the object in scope: names are not looked up here, so the body runs as it is
  }

  void perform(const swf::TryAction& a) {
    if (a.catchSize == 0) return;
    const int64_t catchStart = int64_t{current_->end} + a.trySize;
    if (!catchEndAt(catchStart)) catches_.push_back({catchStart, catchStart + a.catchSize});
  }

  void perform(const swf::OtherAction& a) {
    if (SteersTheCode(a.code)) {
      next_ = block_.actions.size();
      return;
    }
    stack_.clear();
  }

  // A function is not run where it is defined: its body is passed over. One
  // without a name is a value, which goes on the stack.
  void defineFunction(const std::string& name) {
    if (name.empty()) push(Unknown{});
    next_ = indexAt(int64_t{current_->end} + swf::BodySize(current_->action));
  }

  Value negated(const Value& value) const {
    const std::optional<bool> truth = ToBoolean(value, version_);
    if (!truth) return Unknown{};
    return !*truth;
  }

  Value binary(uint8_t code, const Value& a, const Value& b) const {
    switch (code) {
      case swf::ActionLess2:
        return LessThan(a, b, version_);
      case swf::ActionGreater:
        return LessThan(b, a, version_);
      case swf::ActionEquals2: {
        const std::optional<bool> equal = LooselyEqual(a, b, version_);
        if (!equal) return Unknown{};
        return *equal;
      }
      default:
        break;
    }
    // The actions of the first versions see numbers only.
    const std::optional<double> x = ToNumber(a, version_);
    const std::optional<double> y = ToNumber(b, version_);
    if (!x || !y) return Unknown{};
    switch (code) {
      case swf::ActionAdd:
        return *x + *y;
      case swf::ActionSubtract:
        return *x - *y;
      case swf::ActionLess:
        return *x < *y;
      default:  // Equals
        return *x == *y;
    }
  }

  // Pops the property number and the target path ("" is the current target).
  void getProperty() {
    const std::optional<double> property = ToNumber(pop(), version_);
    const Value target = pop();
    const auto* path = std::get_if<std::string>(&target);
    if (!property || !path) {
      push(Unknown{});
      return;
    }
    std::unique_ptr<Timeline> found;
    Timeline* on = target_;
    if (on && !path->empty()) {
      found = on->find(*path);
      on = found.get();
    }
    if (!on) {
      push(Undefined{});
      return;
    }
    const double number = std::trunc(*property);
    if (number == kCurrentFrameProperty) {
      push(on->currentFrame() + 1.0);
    } else if (number == kTotalFramesProperty) {
      push(static_cast<double>(on->totalFrames()));
    } else if (number == kFramesLoadedProperty) {
      push(static_cast<double>(on->framesLoaded()));
    } else {
      push(Unknown{});
    }
  }

  // Whether the target's frame (from 0) has arrived; a frame past the last
  // is taken as the last, and with no target there is nothing to wait for.
  bool frameLoaded(double frame) const {
    if (!target_) return true;
    const double last = target_->totalFrames() - 1;
    return std::min(frame, last) < target_->framesLoaded();
  }

  // The same for a frame popped from the stack: a number from 1, or its
  // text. A label, or a value not known here, counts as not loaded while
  // frames are missing.
  bool poppedFrameLoaded(const Value& frame) const {
    if (!target_ || target_->framesLoaded() >= target_->totalFrames()) return true;
    const auto* text = std::get_if<std::string>(&frame);
    if (!std::holds_alternative<double>(frame) && !(text && WholeNumber(*text))) return false;
    const double fromOne = ToNumber(frame, version_).value_or(0.0);
    return std::isfinite(fromOne) && frameLoaded(fromOne - 1);
  }

  // Passes over the next `count` actions; a function, With or Try counts as
  // one together with its body.
  void skip(int count) {
    for (int i = 0; i < count && next_ < block_.actions.size(); ++i) {
      const swf::ActionRecord& record = block_.actions[next_];
      next_ = indexAt(int64_t{record.end} + swf::BodySize(record.action));
    }
  }

  void branchBy(int16_t offset) { next_ = indexAt(int64_t{current_->end} + offset); }

  // The index of the record that starts at `offset`; the block's size (its
  // end) when none does.
  size_t indexAt(int64_t offset) const {
    const std::vector<swf::ActionRecord>& records = block_.actions;
    if (offset < 0 || offset > UINT32_MAX) return records.size();
    const auto at = std::lower_bound(records.begin(), records.end(), offset,
                                     [](const swf::ActionRecord& r, int64_t o) { return r.offset < o; });
    if (at == records.end() || at->offset != offset) return records.size();
    return static_cast<size_t>(at - records.begin());
  }

  std::optional<int64_t> catchEndAt(int64_t offset) const {
    for (const auto& [start, end] : catches_) {
      if (start == offset) return end;
    }
    return std::nullopt;
  }

  // Frame numbers on the stack count from 1.
  bool gotoFrameNumber(double number, uint16_t sceneBias) {
    if (!std::isfinite(number)) return false;
    const double frame = std::trunc(number) - 1 + sceneBias;
    constexpr double kLargest = 1 << 30;
    target_->gotoFrame(static_cast<int>(std::clamp(frame, 0.0, kLargest)));
    return true;
  }

  void push(Value value) {
    if (stack_.size() >= kDeepestStack) stack_.erase(stack_.begin());
    stack_.push_back(std::move(value));
  }

  // An empty stack (or one forgotten after an action not carried out) gives
  // a value not known here.
  Value pop() {
    if (stack_.empty()) return Unknown{};
    Value value = std::move(stack_.back());
    stack_.pop_back();
    return value;
  }

  Value valueOf(const swf::PushedValue& pushed) const {
    using Kind = swf::PushedValue::Kind;
    switch (pushed.kind) {
      case Kind::String:
        return pushed.text;
      case Kind::Number:
        return pushed.number;
      case Kind::Constant:
        if (pushed.constant < constants_.size()) return constants_[pushed.constant];
        return Unknown{};
      case Kind::Boolean:
        return pushed.boolean;
      case Kind::Null:
        return Null{};
      case Kind::Undefined:
        return Undefined{};
      case Kind::Register:  // registers are not kept yet
        break;
    }
    return Unknown{};
  }

  const swf::ActionBlock& block_;
  Timeline& self_;
  Host& host_;
  Timeline* target_;                 // null: the last SetTarget named nothing
  std::unique_ptr<Timeline> found_;  // the timeline a SetTarget found
  int version_;
  size_t next_ = 0;                               // the index of the record to run next
  const swf::ActionRecord* current_ = nullptr;    // the record running
  std::vector<std::pair<int64_t, int64_t>> catches_;  // catch bodies met: where each starts and ends
  std::vector<Value> stack_;
  std::vector<std::string> constants_;
};

}  // namespace

void RunActions(const swf::ActionBlock& block, Timeline& self, Host& host, ActionBudget& budget) {
  Run(block, self, host).all(budget);
}

}  // namespace script
