#pragma once
// Character definitions: immutable once read, kept in the film's dictionary
// by character id. Placed instances (flash/movie) refer to them by id.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "flash/swf/ControlTags.h"
#include "flash/swf/Records.h"

namespace swf {

enum class CharacterKind { Shape, Sprite, Bitmap, MorphShape, Font, Text, EditText, Button, Sound, Video };

struct Character {
  explicit Character(CharacterKind k, uint16_t characterId) : kind(k), id(characterId) {}
  virtual ~Character() = default;
  Character(const Character&) = delete;
  Character& operator=(const Character&) = delete;

  const CharacterKind kind;
  const uint16_t id;
};

// DefineShape 1 to 4. The first style arrays are `fillStyles` and
// `lineStyles`; style-change records may bring new arrays further on.
struct ShapeDefinition : Character {
  explicit ShapeDefinition(uint16_t characterId) : Character(CharacterKind::Shape, characterId) {}

  int version = 1;  // 1..4: DefineShape, DefineShape2, DefineShape3, DefineShape4
  Rect bounds;
  Rect edgeBounds;  // DefineShape4; equals `bounds` otherwise
  bool usesFillWindingRule = false;
  bool usesNonScalingStrokes = false;
  bool usesScalingStrokes = false;
  std::vector<FillStyle> fillStyles;
  std::vector<LineStyle> lineStyles;
  std::vector<ShapeRecord> records;
};

struct BitmapDefinition;      // BitmapDefinitions.h
struct MorphShapeDefinition;  // MorphDefinitions.h
struct FontDefinition;      // FontDefinitions.h
struct TextDefinition;      // FontDefinitions.h
struct EditTextDefinition;  // FontDefinitions.h
struct EditTextFields;

struct ButtonDefinition;  // ButtonDefinitions.h
struct SoundDefinition;   // SoundDefinitions.h
struct VideoStreamDefinition;  // VideoDefinitions.h

// DefineSprite: a character with its own timeline.
struct SpriteDefinition : Character {
  explicit SpriteDefinition(uint16_t characterId) : Character(CharacterKind::Sprite, characterId) {}

  uint16_t declaredFrameCount = 0;  // as the tag says; `frames` holds what was read
  uint32_t tagBytes = 0;            // the length of the tags inside, as getBytesTotal counts it
  FrameList frames;
};

class Dictionary {
 public:
  // Adds a definition; a later definition with an id already used is ignored
  // (the first one wins) and false is returned.
  bool add(std::shared_ptr<const Character> character);

  const Character* find(uint16_t id) const;
  const ShapeDefinition* shape(uint16_t id) const;
  const SpriteDefinition* sprite(uint16_t id) const;
  const ButtonDefinition* button(uint16_t id) const;
  const BitmapDefinition* bitmap(uint16_t id) const;
  const MorphShapeDefinition* morphShape(uint16_t id) const;
  const FontDefinition* font(uint16_t id) const;
  // Every font, in the order of their ids.
  std::vector<const FontDefinition*> fonts() const;
  const SoundDefinition* sound(uint16_t id) const;
  const VideoStreamDefinition* video(uint16_t id) const;
  size_t size() const { return characters_.size(); }

  // DefineScalingGrid: the 9-slice grid of a sprite or button, in its own
  // coordinates (twips). The first grid given for a character wins.
  void addScalingGrid(uint16_t id, const Rect& grid) { scalingGrids_.emplace(id, grid); }
  const Rect* scalingGrid(uint16_t id) const;

 private:
  std::unordered_map<uint16_t, std::shared_ptr<const Character>> characters_;
  std::unordered_map<uint16_t, Rect> scalingGrids_;
};

}  // namespace swf
