#include "flash/script/Interpreter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "flash/script/BrowserAddress.h"

namespace script {

namespace {

// A value on the stack: a string, a number, or one whose value is not known
// here (a register, a boolean, the result of an action not carried out).
using Value = std::variant<std::monostate, std::string, double>;

// More values than this on the stack means a runaway film; the oldest go.
constexpr size_t kDeepestStack = 4096;

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

// The shortest text that reads back as the same number ("3", "0.5"); the
// engine's full number formatting comes with the full interpreter.
std::string NumberText(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  if (number == 0) return "0";  // -0 too
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, number);
  return std::string(text, result.ptr);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

class Run {
 public:
  Run(Timeline& self, Host& host) : self_(self), host_(host), target_(&self) {}

  void action(const swf::Action& action) {
    std::visit([this](const auto& a) { perform(a); }, action);
  }

 private:
  void perform(const swf::PlainAction& a) {
    switch (a.code) {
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
      case swf::ActionTrace:
        trace();
        return;
      default:
        stack_.clear();  // an action not carried out: its stack effect is unknown
        return;
    }
  }

  // Only strings and numbers are known here; any other value is taken off
  // the stack unprinted.
  void trace() {
    if (stack_.empty()) return;
    const Value value = std::move(stack_.back());
    stack_.pop_back();
    if (const auto* text = std::get_if<std::string>(&value)) {
      host_.trace(*text);
    } else if (const auto* number = std::get_if<double>(&value)) {
      host_.trace(NumberText(*number));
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
    for (const swf::PushedValue& pushed : a.values) {
      if (stack_.size() >= kDeepestStack) stack_.erase(stack_.begin());
      stack_.push_back(valueOf(pushed));
    }
  }

  void perform(const swf::GotoFrame2Action& a) {
    if (stack_.empty()) return;
    const Value frame = std::move(stack_.back());
    stack_.pop_back();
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

  void perform(const swf::OtherAction&) { stack_.clear(); }

  // Frame numbers on the stack count from 1.
  bool gotoFrameNumber(double number, uint16_t sceneBias) {
    if (!std::isfinite(number)) return false;
    const double frame = std::trunc(number) - 1 + sceneBias;
    constexpr double kLargest = 1 << 30;
    target_->gotoFrame(static_cast<int>(std::clamp(frame, 0.0, kLargest)));
    return true;
  }

  Value valueOf(const swf::PushedValue& pushed) const {
    switch (pushed.kind) {
      case swf::PushedValue::Kind::String:
        return pushed.text;
      case swf::PushedValue::Kind::Number:
        return pushed.number;
      case swf::PushedValue::Kind::Constant:
        if (pushed.constant < constants_.size()) return constants_[pushed.constant];
        return {};
      case swf::PushedValue::Kind::Other:
        break;
    }
    return {};
  }

  Timeline& self_;
  Host& host_;
  Timeline* target_;                 // null: the last SetTarget named nothing
  std::unique_ptr<Timeline> found_;  // the timeline a SetTarget found
  std::vector<Value> stack_;
  std::vector<std::string> constants_;
};

}  // namespace

void RunActions(const swf::ActionBlock& block, Timeline& self, Host& host, ActionBudget& budget) {
  Run run(self, host);
  for (const swf::ActionRecord& record : block.actions) {
    if (budget.spent()) return;
    --budget.actionsLeft;
    run.action(record.action);
  }
}

}  // namespace script
