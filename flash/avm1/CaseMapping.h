#pragma once
// Upper and lower case of single characters as the player's String methods
// map them: ASCII, Latin-1, the Latin extensions, Greek, Cyrillic, Armenian
// and a few letter-like blocks. Characters outside the table map to
// themselves.
#include <cstdint>

namespace avm1 {

uint32_t UpperCaseOf(uint32_t code);
uint32_t LowerCaseOf(uint32_t code);

}  // namespace avm1
