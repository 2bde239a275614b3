#include "flash/avm1/CaseMapping.h"

#include <array>
#include <span>

namespace avm1 {
namespace {

// The characters first..last, every `step`-th one, each mapping to the
// character `delta` further on.
struct CaseRange {
  uint16_t first;
  uint16_t last;
  int16_t delta;
  uint8_t step;
};

// Upper-case letters and the lower-case letters they map to, both ways.
// Unlike current Unicode, the player pairs final sigma (U+03C2) with the
// unassigned U+03A2, and it knows none of the letters that later versions
// added to Latin Extended-B, Greek and Cyrillic.
constexpr CaseRange kUpperLowerPairs[] = {
    // Latin-1
    {0x00C0, 0x00D6, 32, 1}, {0x00D8, 0x00DE, 32, 1},
    // Latin Extended-A
    {0x0100, 0x012E, 1, 2}, {0x0132, 0x0136, 1, 2}, {0x0139, 0x0147, 1, 2}, {0x014A, 0x0176, 1, 2},
    {0x0178, 0x0178, -121, 1}, {0x0179, 0x017D, 1, 2},
    // Latin Extended-B
    {0x0181, 0x0181, 210, 1}, {0x0182, 0x0184, 1, 2}, {0x0186, 0x0186, 206, 1},
    {0x0187, 0x0187, 1, 1}, {0x0189, 0x018A, 205, 1}, {0x018B, 0x018B, 1, 1},
    {0x018E, 0x018E, 79, 1}, {0x018F, 0x018F, 202, 1}, {0x0190, 0x0190, 203, 1},
    {0x0191, 0x0191, 1, 1}, {0x0193, 0x0193, 205, 1}, {0x0194, 0x0194, 207, 1},
    {0x0196, 0x0196, 211, 1}, {0x0197, 0x0197, 209, 1}, {0x0198, 0x0198, 1, 1},
    {0x019C, 0x019C, 211, 1}, {0x019D, 0x019D, 213, 1}, {0x019F, 0x019F, 214, 1},
    {0x01A0, 0x01A4, 1, 2}, {0x01A6, 0x01A6, 218, 1}, {0x01A7, 0x01A7, 1, 1},
    {0x01A9, 0x01A9, 218, 1}, {0x01AC, 0x01AC, 1, 1}, {0x01AE, 0x01AE, 218, 1},
    {0x01AF, 0x01AF, 1, 1}, {0x01B1, 0x01B2, 217, 1}, {0x01B3, 0x01B5, 1, 2},
    {0x01B7, 0x01B7, 219, 1}, {0x01B8, 0x01B8, 1, 1}, {0x01BC, 0x01BC, 1, 1},
    {0x01C4, 0x01C4, 2, 1}, {0x01C7, 0x01C7, 2, 1}, {0x01CA, 0x01CA, 2, 1}, {0x01CD, 0x01DB, 1, 2},
    {0x01DE, 0x01EE, 1, 2}, {0x01F1, 0x01F1, 2, 1}, {0x01F4, 0x01F4, 1, 1},
    {0x01F6, 0x01F6, -97, 1}, {0x01F7, 0x01F7, -56, 1}, {0x01F8, 0x021E, 1, 2},
    {0x0222, 0x0232, 1, 2},
    // Greek
    {0x0386, 0x0386, 38, 1}, {0x0388, 0x038A, 37, 1}, {0x038C, 0x038C, 64, 1},
    {0x038E, 0x038F, 63, 1}, {0x0391, 0x03AB, 32, 1}, {0x03D8, 0x03EE, 1, 2},
    // Cyrillic
    {0x0400, 0x040F, 80, 1}, {0x0410, 0x042F, 32, 1}, {0x0460, 0x0480, 1, 2},
    {0x048A, 0x04BE, 1, 2}, {0x04C1, 0x04C3, 1, 2}, {0x04C7, 0x04C7, 1, 1}, {0x04CB, 0x04CB, 1, 1},
    {0x04D0, 0x04F8, 1, 2},
    // Armenian
    {0x0531, 0x0556, 48, 1},
    // Latin Extended Additional
    {0x1E00, 0x1E94, 1, 2}, {0x1EA0, 0x1EF8, 1, 2},
    // Roman numerals
    {0x2160, 0x216F, 16, 1},
    // Circled letters
    {0x24B6, 0x24CF, 26, 1},
    // Fullwidth letters
    {0xFF21, 0xFF3A, 32, 1},
};

// Mappings that go one way only: to lower case...
constexpr CaseRange kOnlyToLower[] = {
    // Latin Extended-A
    {0x0130, 0x0130, -199, 1},
    // Latin Extended-B
    {0x01C5, 0x01C5, 1, 1}, {0x01C8, 0x01C8, 1, 1}, {0x01CB, 0x01CB, 1, 1}, {0x01F2, 0x01F2, 1, 1},
    // Greek
    {0x03F4, 0x03F4, -60, 1},
    // Georgian capitals (the player has no upper case for the small letters)
    {0x10A0, 0x10C5, 48, 1},
};

// ...and to upper case (dotless i, long s, title-case digraphs, the
// symbol forms of Greek letters).
constexpr CaseRange kOnlyToUpper[] = {
    // Latin Extended-A
    {0x0131, 0x0131, -232, 1}, {0x017F, 0x017F, -300, 1},
    // Latin Extended-B
    {0x01C5, 0x01C5, -1, 1}, {0x01C8, 0x01C8, -1, 1}, {0x01CB, 0x01CB, -1, 1},
    {0x01F2, 0x01F2, -1, 1},
    // Greek
    {0x03D0, 0x03D0, -62, 1}, {0x03D1, 0x03D1, -57, 1}, {0x03D5, 0x03D5, -47, 1},
    {0x03D6, 0x03D6, -54, 1}, {0x03F0, 0x03F0, -86, 1}, {0x03F1, 0x03F1, -80, 1},
    {0x03F2, 0x03F2, -79, 1}, {0x03F5, 0x03F5, -96, 1},
    // Latin Extended Additional
    {0x1E9B, 0x1E9B, -59, 1},
};

// Both mappings for every 16-bit code, filled from the ranges once.
struct CaseTables {
  std::array<uint16_t, 0x10000> upper;
  std::array<uint16_t, 0x10000> lower;

  CaseTables() {
    for (uint32_t code = 0; code < 0x10000; ++code) upper[code] = lower[code] = static_cast<uint16_t>(code);
    for (uint32_t code = 'a'; code <= 'z'; ++code) {
      upper[code] = static_cast<uint16_t>(code - 32);
      lower[code - 32] = static_cast<uint16_t>(code);
    }
    for (const CaseRange& pair : kUpperLowerPairs) {
      for (uint32_t code = pair.first; code <= pair.last; code += pair.step) {
        const auto partner = static_cast<uint16_t>(static_cast<int32_t>(code) + pair.delta);
        lower[code] = partner;
        upper[partner] = static_cast<uint16_t>(code);
      }
    }
    Apply(kOnlyToLower, lower);
    Apply(kOnlyToUpper, upper);
  }

  static void Apply(std::span<const CaseRange> ranges, std::array<uint16_t, 0x10000>& table) {
    for (const CaseRange& range : ranges) {
      for (uint32_t code = range.first; code <= range.last; code += range.step) {
        table[code] = static_cast<uint16_t>(static_cast<int32_t>(code) + range.delta);
      }
    }
  }
};

const CaseTables& Tables() {
  static const CaseTables tables;
  return tables;
}

}  // namespace

uint32_t UpperCaseOf(uint32_t code) { return code < 0x10000 ? Tables().upper[code] : code; }

uint32_t LowerCaseOf(uint32_t code) { return code < 0x10000 ? Tables().lower[code] : code; }

}  // namespace avm1
