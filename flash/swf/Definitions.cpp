/*
 * Looks up characters in the film's dictionary by id and finds labelled frames. Each id holds at
 * most one character, the first one added. The typed accessors all go through find and check the
 * character's kind before downcasting, so a missing id or a character of another kind gives null.
 * Returned raw pointers point into characters the dictionary holds through shared pointers.
 */
#include "flash/swf/Definitions.h"

#include <algorithm>

#include "flash/swf/ButtonDefinitions.h"
#include "flash/swf/BitmapDefinitions.h"
#include "flash/swf/FontDefinitions.h"
#include "flash/swf/MorphDefinitions.h"
#include "flash/swf/SoundDefinitions.h"
#include "flash/swf/VideoDefinitions.h"

namespace swf {

// Frames are scanned from 0, so the earliest frame carrying the label wins even when later frames
// repeat it; the match is exact, with no case folding.
int FrameList::findLabel(const std::string& label) const {
  for (size_t i = 0; i < frames.size(); ++i) {
    for (const auto& name : frames[i].labels) {
      if (name == label) return static_cast<int>(i);
    }
  }
  return -1;
}

// emplace never replaces: a second character under an id already taken is dropped and false is
// returned, as for a null character.
bool Dictionary::add(std::shared_ptr<const Character> character) {
  if (!character) return false;
  const uint16_t id = character->id;
  return characters_.emplace(id, std::move(character)).second;
}

// Null when no scaling grid was stored under this id.
const Rect* Dictionary::scalingGrid(uint16_t id) const {
  const auto it = scalingGrids_.find(id);
  return it == scalingGrids_.end() ? nullptr : &it->second;
}

const Character* Dictionary::find(uint16_t id) const {
  const auto it = characters_.find(id);
  return it == characters_.end() ? nullptr : it->second.get();
}

// The kind check is what makes the static_cast valid: asking here for a sprite's id gives null
// rather than a sprite read as a shape.
const ShapeDefinition* Dictionary::shape(uint16_t id) const {
  const Character* character = find(id);
  return character && character->kind == CharacterKind::Shape ? static_cast<const ShapeDefinition*>(character)
                                                              : nullptr;
}

const SpriteDefinition* Dictionary::sprite(uint16_t id) const {
  const Character* character = find(id);
  return character && character->kind == CharacterKind::Sprite ? static_cast<const SpriteDefinition*>(character)
                                                                : nullptr;
}

const ButtonDefinition* Dictionary::button(uint16_t id) const {
  const Character* character = find(id);
  return character && character->kind == CharacterKind::Button ? static_cast<const ButtonDefinition*>(character)
                                                                : nullptr;
}

const BitmapDefinition* Dictionary::bitmap(uint16_t id) const {
  const Character* character = find(id);
  return character && character->kind == CharacterKind::Bitmap ? static_cast<const BitmapDefinition*>(character)
                                                                : nullptr;
}

const MorphShapeDefinition* Dictionary::morphShape(uint16_t id) const {
  const Character* character = find(id);
  return character && character->kind == CharacterKind::MorphShape
             ? static_cast<const MorphShapeDefinition*>(character)
             : nullptr;
}

const FontDefinition* Dictionary::font(uint16_t id) const {
  const Character* character = find(id);
  return character && character->kind == CharacterKind::Font ? static_cast<const FontDefinition*>(character) : nullptr;
}

// Only characters of kind Font are collected; sorting by id gives callers the same order whatever
// order the map is walked in.
std::vector<const FontDefinition*> Dictionary::fonts() const {
  std::vector<const FontDefinition*> found;
  for (const auto& [id, character] : characters_) {
    if (character->kind == CharacterKind::Font) found.push_back(static_cast<const FontDefinition*>(character.get()));
  }
  std::sort(found.begin(), found.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
  return found;
}

const SoundDefinition* Dictionary::sound(uint16_t id) const {
  const Character* character = find(id);
  return character && character->kind == CharacterKind::Sound ? static_cast<const SoundDefinition*>(character)
                                                               : nullptr;
}

const VideoStreamDefinition* Dictionary::video(uint16_t id) const {
  const Character* character = find(id);
  return character && character->kind == CharacterKind::Video ? static_cast<const VideoStreamDefinition*>(character)
                                                               : nullptr;
}

}  // namespace swf
