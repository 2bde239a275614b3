/*
 * Builds a small test font of seven glyphs (space, E, H, I, L, O, T) from rectangles and rings
 * through FontBuilder, and turns text into glyph entries for that font. BlockGlyphs takes indices
 * from kBlockFontLetters but advances from kLetters, so both must list the letters in the same
 * order.
 */
#include "flash/swf/writer/BlockFont.h"

#include <cmath>
#include <cstring>

namespace swf::writer {

namespace {

// Glyphs rise from the baseline at y 0 to -kCap, since y grows downward.
constexpr int32_t kCap = 700;    // capital height
constexpr int32_t kStroke = 140;  // bar thickness

struct Letter {
  char letter;
  int16_t advance;
};
constexpr Letter kLetters[] = {{' ', 300}, {'E', 600}, {'H', 700}, {'I', 300}, {'L', 560}, {'O', 780}, {'T', 640}};

void Bar(ShapeBuilder& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t k) {
  // All four values are scaled by k.
  g.rectangle(k * x, k * y, k * w, k * h);
}

// A circle of eight quadratic curves, clockwise on screen when `clockwise`.
void Ring(ShapeBuilder& g, double cx, double cy, double r, bool clockwise, int32_t k) {
  const double pi = std::acos(-1.0);
  // A quadratic curve spanning 45 degrees has its control point where the two end tangents meet,
  // at r / cos(22.5°). For r = 350 that is about 378.8.
  const double control = r / std::cos(pi / 8);
  const double turn = clockwise ? 1 : -1;
  // The ring starts at angle 0, and eight steps of pi/4 close it at the same point. Negating
  // `turn` reverses the direction.
  g.moveTo(int32_t(k * (cx + r)), int32_t(k * cy));
  for (int i = 1; i <= 8; ++i) {
    const double middle = turn * (i - 0.5) * pi / 4;
    const double end = turn * i * pi / 4;
    g.curveTo(int32_t(k * (cx + control * std::cos(middle))), int32_t(k * (cy + control * std::sin(middle))),
              int32_t(k * (cx + r * std::cos(end))), int32_t(k * (cy + r * std::sin(end))));
  }
}

ShapeBuilder Outline(char letter, int32_t k) {
  ShapeBuilder g = GlyphOutline();
  switch (letter) {
    case 'E':
      Bar(g, 60, -kCap, kStroke, kCap, k);
      Bar(g, 60, -kCap, 480, kStroke, k);
      // The middle bar's top is -350 - 70 = -420, which centres it at half the capital height.
      Bar(g, 60, -kCap / 2 - kStroke / 2, 400, kStroke, k);
      Bar(g, 60, -kStroke, 480, kStroke, k);
      break;
    case 'H':
      Bar(g, 60, -kCap, kStroke, kCap, k);
      Bar(g, 500, -kCap, kStroke, kCap, k);
      Bar(g, 60, -kCap / 2 - kStroke / 2, 580, kStroke, k);
      break;
    case 'I':
      Bar(g, 80, -kCap, kStroke, kCap, k);
      break;
    case 'L':
      Bar(g, 60, -kCap, kStroke, kCap, k);
      Bar(g, 60, -kStroke, 460, kStroke, k);
      break;
    case 'O':
      // The inner ring runs the opposite way to the outer one, which leaves the hole in the O.
      Ring(g, 390, -kCap / 2.0, 350, true, k);
      Ring(g, 390, -kCap / 2.0, 210, false, k);
      break;
    case 'T':
      Bar(g, 30, -kCap, 580, kStroke, k);
      Bar(g, 250, -kCap, kStroke, kCap, k);
      break;
    default:
      break;  // the space has no outline
  }
  return g;
}

}  // namespace

FontBuilder BlockFont(int version) {
  // Version 3 outlines, advances and layout values are scaled by 20, so an advance of 700 becomes
  // 14000.
  const int32_t k = version >= 3 ? 20 : 1;
  FontBuilder font(version);
  font.name("Block");
  for (const Letter& letter : kLetters) {
    font.glyph(uint16_t(letter.letter), Outline(letter.letter, k), int16_t(letter.advance * k));
  }
  // Only version 2 and later get layout values, scaled by k like the outlines.
  if (version >= 2) font.layout(uint16_t(900 * k), uint16_t(200 * k), 0);
  return font;
}

uint32_t BlockGlyphIndex(char letter) {
  const char* found = std::strchr(kBlockFontLetters, letter);
  // strchr also matches the terminating '\0', so that character is excluded explicitly. Any letter
  // not found maps to the letter count, one past the last glyph.
  return found && letter != '\0' ? uint32_t(found - kBlockFontLetters) : uint32_t(std::strlen(kBlockFontLetters));
}

std::vector<swf::GlyphEntry> BlockGlyphs(const std::string& text, uint16_t height) {
  std::vector<swf::GlyphEntry> glyphs;
  for (char c : text) {
    const uint32_t index = BlockGlyphIndex(c);
    // The advance is rescaled from 1024 units to `height`: 'H' at 480 gives 700 * 480 / 1024 =
    // 328.125, which rounds to 328. A letter outside the font gets advance 0.
    const int advance = index < std::size(kLetters) ? kLetters[index].advance : 0;
    glyphs.push_back({index, int32_t(std::lround(advance * height / 1024.0))});
  }
  return glyphs;
}

}  // namespace swf::writer
