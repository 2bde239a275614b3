/*
 * Maps letters between capitals and small letters by table lookup, for single code points and for
 * whole texts. MapCase tries the offset ranges, then the alternating ranges, then the lone pairs
 * and two one-way extras, and otherwise returns the code unchanged. MapText walks the text a byte
 * or a UTF-8 sequence at a time, maps each code with MapCase and re-encodes only what changed.
 */
#include "flash/avm1/globals/TextCase.h"

#include "flash/avm1/StringText.h"

namespace avm1 {

namespace {

// Capitals [first, last] whose small letters lie `offset` further on.
struct ShiftedRange {
  uint32_t first;
  uint32_t last;
  uint32_t offset;
};

// Searched in order and the first hit wins: toUpper of 0x61 falls in [0x41+0x20, 0x5A+0x20] and
// gives 0x41. 0xD7 and 0xF7 lie between two ranges and stay as they are.
constexpr ShiftedRange kShifted[] = {
    {0x41, 0x5A, 0x20},     {0xC0, 0xD6, 0x20},     {0xD8, 0xDE, 0x20},     {0x388, 0x38A, 0x25},
    {0x38E, 0x38F, 0x3F},   {0x391, 0x3A1, 0x20},   {0x3A3, 0x3AB, 0x20},   {0x400, 0x40F, 0x50},
    {0x410, 0x42F, 0x20},   {0x531, 0x556, 0x30},   {0xFF21, 0xFF3A, 0x20},
};

// Ranges where a capital and its small letter alternate, the capital
// first: [first, last] with `first` a capital.
struct AlternatingRange {
  uint32_t first;
  uint32_t last;
};

constexpr AlternatingRange kAlternating[] = {
    {0x100, 0x12F}, {0x132, 0x137}, {0x139, 0x148}, {0x14A, 0x177}, {0x179, 0x17E}, {0x182, 0x185},
    {0x1A0, 0x1A5}, {0x1CD, 0x1DC}, {0x1DE, 0x1EF}, {0x1F8, 0x21F}, {0x222, 0x233}, {0x3D8, 0x3EF},
    {0x460, 0x481}, {0x48A, 0x4BF}, {0x4C1, 0x4CE}, {0x4D0, 0x4FF}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

// Pairs that follow no range.
struct Pair {
  uint32_t upper;
  uint32_t lower;
};

constexpr Pair kPairs[] = {
    {0x178, 0xFF}, {0x386, 0x3AC}, {0x38C, 0x3CC},
};

uint32_t MapCase(uint32_t code, bool toUpper) {
  for (const ShiftedRange& range : kShifted) {
    if (toUpper && code >= range.first + range.offset && code <= range.last + range.offset) return code - range.offset;
    if (!toUpper && code >= range.first && code <= range.last) return code + range.offset;
  }
  for (const AlternatingRange& range : kAlternating) {
    if (code < range.first || code > range.last) continue;
    // An even distance from `first` marks a capital: in {0x100, 0x12F}, 0x100 lowers to 0x101 and
    // 0x101 raises to 0x100.
    const bool isUpper = ((code - range.first) & 1) == 0;
    if (toUpper && !isUpper) return code - 1;
    // A capital at `last` has no partner inside its range and stays. Any code inside a range
    // returns here, so the later tables are never searched for it.
    if (!toUpper && isUpper && code < range.last) return code + 1;
    return code;
  }
  for (const Pair& pair : kPairs) {
    if (toUpper && code == pair.lower) return pair.upper;
    if (!toUpper && code == pair.upper) return pair.lower;
  }
  // These two go only upward, because their capitals already lower to other letters.
  if (toUpper && code == 0x3C2) return 0x3A3;  // final sigma
  if (toUpper && code == 0xB5) return 0x39C;   // micro sign
  return code;
}

// Bytes a UTF-8 sequence takes by its first byte, or 0 when the byte cannot
// start one.
size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

std::string MapText(std::string_view text, bool utf8, bool toUpper) {
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (!utf8) {
      const uint32_t mapped = MapCase(lead, toUpper);
      // A partner above 0xFF has no byte, so the byte stays: 0xFF would raise to 0x178 and is kept
      // as 0xFF.
      out += static_cast<char>(mapped <= 0xFF ? mapped : lead);
      ++at;
      continue;
    }
    const size_t size = SequenceLength(lead);
    bool wellFormed = size > 0 && at + size <= text.size();
    // The lead keeps only its payload bits: mask 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. For C3 A9 this gives 0x03, then (0x03 << 6) | 0x29 = 0xE9, which raises to 0xC9.
    uint32_t code = size == 1 ? lead : lead & (0x7Fu >> size);
    for (size_t i = 1; wellFormed && i < size; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      wellFormed = (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    if (!wellFormed) {
      // A bad or cut-off sequence passes through one byte at a time, so the rest of the text is
      // still read.
      out += text[at++];
      continue;
    }
    const uint32_t mapped = MapCase(code, toUpper);
    if (mapped == code) {
      // Unchanged letters keep their original bytes instead of being encoded again.
      out.append(text.substr(at, size));
    } else {
      out += FromCharCode(mapped, true);
    }
    at += size;
  }
  return out;
}

}  // namespace

uint32_t UpperOf(uint32_t code) { return MapCase(code, true); }
uint32_t LowerOf(uint32_t code) { return MapCase(code, false); }

std::string TextToUpper(std::string_view text, bool utf8) { return MapText(text, utf8, true); }
std::string TextToLower(std::string_view text, bool utf8) { return MapText(text, utf8, false); }

}  // namespace avm1
