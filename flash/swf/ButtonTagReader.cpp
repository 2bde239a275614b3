#include "flash/swf/ButtonTagReader.h"

#include "flash/swf/ActionReader.h"
#include "flash/swf/ControlTagReader.h"
#include "flash/swf/RecordReader.h"
#include "flash/swf/SoundTagReader.h"

namespace swf {

namespace {

constexpr uint8_t kHasBlendMode = 0x20;
constexpr uint8_t kHasFilterList = 0x10;
constexpr uint8_t kStateBits = ButtonUp | ButtonOver | ButtonDown | ButtonHitTest;

// Records up to the zero byte that ends them.
void readRecords(BitReader& in, int version, std::vector<ButtonRecord>& records) {
  while (in.ok()) {
    const uint8_t flags = in.u8();
    if (flags == 0 || !in.ok()) return;
    ButtonRecord record;
    record.states = flags & kStateBits;
    record.characterId = in.u16();
    record.depth = in.u16();
    record.matrix = ReadMatrix(in);
    if (version >= 2) {
      record.colorTransform = ReadColorTransformWithAlpha(in);
      if (flags & kHasFilterList) record.filters = ReadFilterList(in);
      if (flags & kHasBlendMode) record.blendMode = in.u8();
    }
    if (in.ok()) records.push_back(record);
  }
}

// DefineButton2's condition actions: each starts with the distance to the
// next one (0 for the last), then its condition bits and its actions.
void readConditionActions(BitReader& in, std::vector<ButtonAction>& actions) {
  while (!in.atEnd()) {
    const uint16_t size = in.u16();
    constexpr uint16_t kSmallest = 4;  // the size and the condition bits
    if (size != 0 && size < kSmallest) {
      in.fail();
      return;
    }
    BitReader entry = size == 0 ? in.sub(in.remaining()) : in.sub(size - 2u);
    const uint8_t transitions = entry.u8();
    const uint8_t keyAndIdle = entry.u8();
    ButtonAction action;
    action.conditions = static_cast<uint16_t>(transitions | ((keyAndIdle & 0x01) << 8));
    action.keyCode = keyAndIdle >> 1;
    action.actions = ReadActions(entry);
    if (!entry.ok() && action.actions.actions.empty()) {
      in.fail();
      return;
    }
    actions.push_back(std::move(action));
    if (size == 0 || !in.ok()) return;
  }
}

}  // namespace

std::shared_ptr<const ButtonDefinition> ButtonTagReader::read(BitReader& in, int version) {
  auto button = std::make_shared<ButtonDefinition>(in.u16());
  button->version = version;
  if (version == 1) {
    readRecords(in, version, button->records);
    // One block of actions, run when the button is released.
    ButtonAction release;
    release.conditions = ConditionOverDownToOverUp;
    release.actions = ReadActions(in);
    if (!release.actions.actions.empty()) button->actions.push_back(std::move(release));
  } else {
    button->trackAsMenu = in.u8() & 0x01;
    const size_t offsetField = in.position();
    const uint16_t actionOffset = in.u16();
    readRecords(in, version, button->records);
    if (actionOffset != 0 && in.ok()) {
      // The offset counts from its own field; trust it only forward.
      const size_t target = offsetField + actionOffset;
      if (target > in.position()) in.skip(target - in.position());
      readConditionActions(in, button->actions);
    }
  }
  buttons_.emplace(button->id, button);  // the first button with an id wins, as in the dictionary
  return button;
}

bool ButtonTagReader::applyColorTransforms(BitReader& in) {
  const uint16_t id = in.u16();
  const auto found = buttons_.find(id);
  if (!in.ok() || found == buttons_.end() || found->second->version != 1) return false;
  for (ButtonRecord& record : found->second->records) {
    if (in.atEnd()) break;
    const ColorTransform transform = ReadColorTransform(in);
    if (!in.ok()) break;
    record.colorTransform = transform;
  }
  return true;
}

bool ButtonTagReader::applySounds(BitReader& in) {
  ButtonSoundTag tag = ReadDefineButtonSound(in);
  const auto found = buttons_.find(tag.buttonId);
  if (found == buttons_.end()) return false;
  // A tag cut short leaves the button as it was; the caller reports it.
  if (in.ok()) found->second->sounds = std::move(tag.sounds);
  return true;
}

}  // namespace swf
