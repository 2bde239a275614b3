#pragma once
// Makes the bodies of DoAction, DefineButton, DefineButton2 and
// DefineButtonCxform tags for test films; write them with TagWriter::tag:
//
//   film.tag(swf::DoAction, Actions().gotoFrame(9).play().body());
//   ButtonBuilder button(2);
//   button.record(swf::ButtonUp | swf::ButtonHitTest, 1, 1).onRelease(Actions().stop());
//   film.tag(swf::DefineButton2, button.body(5));
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flash/swf/ButtonDefinitions.h"
#include "flash/swf/Records.h"

namespace swf::writer {

// A block of action records. body() ends it with the End action.
class Actions {
 public:
  Actions& plain(uint8_t code);  // an action without data
  Actions& play() { return plain(swf::ActionPlay); }
  Actions& stop() { return plain(swf::ActionStop); }
  Actions& nextFrame() { return plain(swf::ActionNextFrame); }
  Actions& previousFrame() { return plain(swf::ActionPreviousFrame); }
  Actions& toggleQuality() { return plain(swf::ActionToggleQuality); }
  Actions& trace() { return plain(swf::ActionTrace); }
  Actions& gotoFrame(uint16_t frame);  // from 0
  Actions& gotoLabel(const std::string& label);
  Actions& getUrl(const std::string& url, const std::string& target = "");
  Actions& setTarget(const std::string& target);
  Actions& constantPool(const std::vector<std::string>& constants);
  Actions& pushString(const std::string& text);
  Actions& pushNumber(double number);  // as a double
  Actions& pushInteger(int32_t number);
  Actions& pushConstant(uint8_t index);
  Actions& pushBool(bool value);
  Actions& pushNull();
  Actions& pushUndefined();
  Actions& pushRegister(uint8_t number);
  Actions& gotoFrame2(bool play, std::optional<uint16_t> sceneBias = std::nullopt);
  // Pops a target path and pushes its property `property` (4: _currentframe,
  // 5: _totalframes, 12: _framesloaded).
  Actions& getProperty(const std::string& target, int property);
  // Branches by `offset` bytes from the end of the record; ifTrue pops a
  // value and branches when it is true.
  Actions& jump(int16_t offset);
  Actions& ifTrue(int16_t offset);
  // An If that passes over `skipped` when the value popped is true, then
  // `skipped` itself.
  Actions& unless(const Actions& skipped);
  Actions& waitForFrame(uint16_t frame, uint8_t skipCount);
  Actions& waitForFrame2(uint8_t skipCount);
  // A function and its body; DefineFunction2 gives each parameter a register.
  Actions& defineFunction(const std::string& name, const std::vector<std::string>& params, const Actions& body);
  Actions& defineFunction2(const std::string& name, const std::vector<std::pair<uint8_t, std::string>>& params,
                           uint8_t registerCount, uint16_t flags, const Actions& body);
  // Pops an object and runs `body` with it.
  Actions& with(const Actions& body);
  // A try body with a catch body (the error in the variable `catchName`)
  // and a finally body; an empty Actions leaves that part out.
  Actions& tryCatch(const Actions& body, const Actions& catchBody, const Actions& finallyBody,
                    const std::string& catchName = "e");
  // The records of `more`, without End.
  Actions& append(const Actions& more);
  // Any record: a code of 0x80 and above is written with its data's length,
  // or with `declaredLength` when given (to make a broken record).
  Actions& record(uint8_t code, const std::vector<uint8_t>& data = {},
                  std::optional<uint16_t> declaredLength = std::nullopt);

  // The records with the End action after them.
  std::vector<uint8_t> body() const;
  // The records alone, without End.
  const std::vector<uint8_t>& records() const { return bytes_; }
  // The length of the records in bytes, as a branch offset counts it.
  int16_t size() const { return static_cast<int16_t>(bytes_.size()); }

 private:
  std::vector<uint8_t> bytes_;
};

// A button's records and actions, for DefineButton (version 1) or
// DefineButton2 (version 2).
class ButtonBuilder {
 public:
  explicit ButtonBuilder(int version = 2) : version_(version) {}

  // `states` is a set of swf::ButtonStateFlag bits.
  ButtonBuilder& record(uint8_t states, uint16_t characterId, uint16_t depth, const swf::Matrix& matrix = {},
                        const swf::ColorTransform& color = {});
  // Gives the last record PlaceObject3's look (DefineButton2): filters and
  // a blend mode (0: none written).
  ButtonBuilder& look(std::vector<swf::Filter> filters, uint8_t blendMode);
  ButtonBuilder& trackAsMenu(bool menu = true);
  // Actions for a set of swf::ButtonCondition bits (DefineButton2); a
  // DefineButton has one block, run on release, whatever the conditions.
  ButtonBuilder& on(uint16_t conditions, const Actions& actions);
  ButtonBuilder& onRelease(const Actions& actions) { return on(swf::ConditionOverDownToOverUp, actions); }
  // Actions for a key (DefineButton2): 1 to 19 for the keys that type
  // nothing (13 Enter, 18 Tab...), else the character.
  ButtonBuilder& onKey(uint8_t key, const Actions& actions) { return on(static_cast<uint16_t>(key << 9), actions); }

  std::vector<uint8_t> body(uint16_t buttonId) const;

 private:
  struct Record {
    uint8_t states;
    uint16_t characterId;
    uint16_t depth;
    swf::Matrix matrix;
    swf::ColorTransform color;
    std::vector<swf::Filter> filters;
    uint8_t blendMode = 0;
  };
  int version_;
  bool trackAsMenu_ = false;
  std::vector<Record> records_;
  std::vector<std::pair<uint16_t, Actions>> actions_;
};

// A DefineButtonCxform body: one colour transform per record of the button.
std::vector<uint8_t> ButtonCxformBody(uint16_t buttonId, const std::vector<swf::ColorTransform>& transforms);

}  // namespace swf::writer
