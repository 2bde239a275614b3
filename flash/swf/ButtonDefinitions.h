#pragma once
// Buttons (DefineButton, DefineButton2): characters shown in each of the
// button's states, the area that reacts to the pointer, and the actions run
// when the pointer moves over, presses or releases it.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "flash/swf/Actions.h"
#include "flash/swf/Definitions.h"
#include "flash/swf/Filters.h"
#include "flash/swf/Records.h"
#include "flash/swf/SoundTags.h"

namespace swf {

// The states a button record shows in, as flag bits.
enum ButtonStateFlag : uint8_t {
  ButtonUp = 0x01,
  ButtonOver = 0x02,
  ButtonDown = 0x04,
  ButtonHitTest = 0x08,  // the record is part of the area that reacts; never drawn
};

struct ButtonRecord {
  uint8_t states = 0;  // ButtonStateFlag bits
  uint16_t characterId = 0;
  uint16_t depth = 0;
  Matrix matrix;
  ColorTransform colorTransform;  // DefineButton2, or DefineButtonCxform for DefineButton
  // DefineButton2 records may carry PlaceObject3's look: the character is
  // drawn through these filters and blend mode (0: none given).
  std::vector<Filter> filters;
  uint8_t blendMode = 0;
};

// Pointer transitions a button's actions run on, as DefineButton2's
// condition bits name them (the key-press code is kept apart).
enum ButtonCondition : uint16_t {
  ConditionIdleToOverUp = 0x0001,      // roll over
  ConditionOverUpToIdle = 0x0002,      // roll out
  ConditionOverUpToOverDown = 0x0004,  // press
  ConditionOverDownToOverUp = 0x0008,  // release
  ConditionOverDownToOutDown = 0x0010,
  ConditionOutDownToOverDown = 0x0020,
  ConditionOutDownToIdle = 0x0040,  // release outside
  ConditionIdleToOverDown = 0x0080,
  ConditionOverDownToIdle = 0x0100,
};

struct ButtonAction {
  uint16_t conditions = 0;  // ButtonCondition bits
  uint8_t keyCode = 0;      // a key that runs the actions; 0 for none
  ActionBlock actions;
};

// The transitions DefineButtonSound gives a sound, in the tag's order.
enum class ButtonSoundTransition { OverToIdle = 0, IdleToOver = 1, OverToDown = 2, DownToOver = 3 };

struct ButtonDefinition : Character {
  explicit ButtonDefinition(uint16_t characterId) : Character(CharacterKind::Button, characterId) {}

  int version = 1;  // 1: DefineButton, 2: DefineButton2
  bool trackAsMenu = false;
  std::vector<ButtonRecord> records;
  // DefineButton's actions are one block run on release.
  std::vector<ButtonAction> actions;
  // DefineButtonSound: the sound of each transition, by ButtonSoundTransition.
  std::array<std::optional<StartSoundTag>, 4> sounds;

  bool hasHitArea() const {
    for (const ButtonRecord& record : records) {
      if (record.states & ButtonHitTest) return true;
    }
    return false;
  }
};

}  // namespace swf
