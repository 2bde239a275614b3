#pragma once
// Reads DefineButton, DefineButton2 and DefineButtonCxform. The buttons read
// are kept until the film is read, because a DefineButtonCxform that comes
// later completes its button's records.
#include <memory>
#include <unordered_map>

#include "flash/swf/BitReader.h"
#include "flash/swf/ButtonDefinitions.h"

namespace swf {

class ButtonTagReader {
 public:
  // `version` 1 for DefineButton, 2 for DefineButton2. The reader's error
  // flag tells whether the tag was whole.
  std::shared_ptr<const ButtonDefinition> read(BitReader& in, int version);

  // DefineButtonCxform: the colour transforms of a DefineButton's records, in
  // record order. False when the tag names no DefineButton read before.
  bool applyColorTransforms(BitReader& in);
  // DefineButtonSound: the sounds of a button read before. False when the
  // tag names none.
  bool applySounds(BitReader& in);

 private:
  std::unordered_map<uint16_t, std::shared_ptr<ButtonDefinition>> buttons_;
};

}  // namespace swf
