#pragma once
// Fonts and texts: DefineFont 1-3 (with DefineFontInfo 1-2), DefineText 1-2
// and DefineEditText. Glyph outlines stay as shape records; drawing them is
// the renderer's business.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flash/swf/Definitions.h"
#include "flash/swf/Records.h"

namespace swf {

struct Glyph {
  // The outline in EM units (see FontDefinition::emSquare), filled with
  // fill style 1; there are no style arrays.
  std::vector<ShapeRecord> records;
  uint16_t code = 0;      // the character it shows; meaningful when the font has codes
  int16_t advance = 0;    // from the layout; 0 when the font has none
};

struct FontLayout {
  uint16_t ascent = 0;  // EM units
  uint16_t descent = 0;
  int16_t leading = 0;
};

struct FontDefinition : Character {
  explicit FontDefinition(uint16_t characterId) : Character(CharacterKind::Font, characterId) {}

  int version = 1;  // 1..3: DefineFont, DefineFont2, DefineFont3
  std::string name;  // as stored: no terminator, encoding not known here
  bool bold = false;
  bool italic = false;
  bool hasCodes = false;  // DefineFont2/3, or DefineFont with a DefineFontInfo
  std::vector<Glyph> glyphs;
  std::optional<FontLayout> layout;

  // DefineFont3 stores its outlines at 20 times the resolution of the others.
  double emSquare() const { return version >= 3 ? 20480.0 : 1024.0; }
};

struct GlyphEntry {
  uint32_t index = 0;   // into the font's glyphs
  int32_t advance = 0;  // twips, in the text's own units
  bool operator==(const GlyphEntry&) const = default;
};

// A run of glyphs in one style; fields left unset keep the previous run's.
struct TextRecord {
  std::optional<uint16_t> fontId;  // with `height`
  uint16_t height = 0;             // the EM square's size in twips
  std::optional<Rgba> color;
  std::optional<int16_t> xOffset;  // where the run starts (twips)
  std::optional<int16_t> yOffset;  // the run's baseline
  std::vector<GlyphEntry> glyphs;
  bool operator==(const TextRecord&) const = default;
};

// DefineText and DefineText2 (whose colours carry alpha).
struct TextDefinition : Character {
  explicit TextDefinition(uint16_t characterId) : Character(CharacterKind::Text, characterId) {}

  int version = 1;
  Rect bounds;
  Matrix matrix;  // from the glyph runs' space into the character's
  std::vector<TextRecord> records;
};

enum class TextAlign : uint8_t { Left = 0, Right = 1, Center = 2, Justify = 3 };

// What a DefineEditText says, apart from the character: a text field on the
// stage starts from a copy of it.
// A part of an edit text in a format of its own, which scripts gave it.
struct EditTextSpan {
  std::string text;                // UTF-8
  std::optional<uint16_t> fontId;  // the embedded glyphs to draw with
  std::string fontName;            // else the system's font of this name
  bool bold = false;
  bool italic = false;
  uint16_t fontHeight = 240;  // twips
  Rgba color{0, 0, 0, 255};
  TextAlign align = TextAlign::Left;  // a paragraph takes its first character's
};

struct EditTextFields {
  Rect bounds;
  bool wordWrap = false;
  bool multiline = false;
  bool password = false;
  bool readOnly = false;
  bool autoSize = false;
  bool noSelect = false;
  bool border = false;  // a black border around a white background
  bool wasStatic = false;
  bool html = false;
  bool useOutlines = false;  // draw with the embedded glyphs of `fontId`
  std::optional<uint16_t> fontId;
  std::string fontClass;
  uint16_t fontHeight = 240;  // twips
  std::optional<Rgba> textColor;
  std::optional<uint16_t> maxLength;
  TextAlign align = TextAlign::Left;
  uint16_t leftMargin = 0;  // twips
  uint16_t rightMargin = 0;
  uint16_t indent = 0;
  int16_t leading = 0;
  std::string variableName;
  std::string initialText;  // as stored (UTF-8 from version 6 on)
  // Set by scripts rather than the film: a background and a border each in
  // a colour of its own (`border` shows both, in white and black).
  std::optional<Rgba> backgroundColor;
  std::optional<Rgba> borderColor;
  // Text in formats that differ from one part to another: shown instead of
  // `initialText`, each span in its own font, size, colour and alignment.
  std::vector<EditTextSpan> spans;
};

struct EditTextDefinition : Character, EditTextFields {
  explicit EditTextDefinition(uint16_t characterId) : Character(CharacterKind::EditText, characterId) {}
};

}  // namespace swf
