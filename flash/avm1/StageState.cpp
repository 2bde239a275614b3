/*
 * Holds the sizes the Stage object reports, and parses and names its align and scaleMode settings.
 * The view follows the film's size until setViewSize is first called; after that, film size
 * changes leave the view alone.
 */
#include "flash/avm1/StageState.h"

#include <algorithm>
#include <cctype>

#include "flash/avm1/Object.h"

namespace avm1 {

void StageState::setFilmSize(int width, int height) {
  // Negative sizes become 0.
  filmWidth_ = std::max(width, 0);
  filmHeight_ = std::max(height, 0);
  if (!viewKnown_) {
    viewWidth_ = filmWidth_;
    viewHeight_ = filmHeight_;
  }
}

void StageState::setViewSize(int width, int height) {
  viewWidth_ = std::max(width, 0);
  viewHeight_ = std::max(height, 0);
  viewKnown_ = true;
}

uint8_t ParseAlign(std::string_view text) {
  uint8_t align = 0;
  for (const char c : text) {
    // Letters are compared upper-cased, and anything else is ignored: "tlx" gives
    // AlignTop|AlignLeft = 3, and AlignText(3) writes it back as "LT".
    switch (std::toupper(static_cast<unsigned char>(c))) {
      case 'L':
        align |= AlignLeft;
        break;
      case 'T':
        align |= AlignTop;
        break;
      case 'R':
        align |= AlignRight;
        break;
      case 'B':
        align |= AlignBottom;
        break;
      default:
        break;
    }
  }
  return align;
}

std::string AlignText(uint8_t align) {
  std::string text;
  if (align & AlignLeft) text += 'L';
  if (align & AlignTop) text += 'T';
  if (align & AlignRight) text += 'R';
  if (align & AlignBottom) text += 'B';
  return text;
}

namespace {

constexpr ScaleMode kModes[] = {ScaleMode::ShowAll, ScaleMode::ExactFit, ScaleMode::NoBorder, ScaleMode::NoScale};

}  // namespace

ScaleMode ParseScaleMode(std::string_view text) {
  for (const ScaleMode mode : kModes) {
    // Each candidate is matched against its own ScaleModeName, so parsing and naming share one
    // spelling; no match gives showAll.
    if (SameName(text, ScaleModeName(mode), false)) return mode;
  }
  return ScaleMode::ShowAll;
}

const char* ScaleModeName(ScaleMode mode) {
  switch (mode) {
    case ScaleMode::ExactFit:
      return "exactFit";
    case ScaleMode::NoBorder:
      return "noBorder";
    case ScaleMode::NoScale:
      return "noScale";
    // ShowAll, and any value outside the enum, reach the showAll return below.
    case ScaleMode::ShowAll:
      break;
  }
  return "showAll";
}

}  // namespace avm1
