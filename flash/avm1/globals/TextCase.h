#pragma once
// Upper and lower case of whole texts for String's toUpperCase and
// toLowerCase. UTF-8 text (films of version 6 on) maps the letters of the
// Latin, Greek, Cyrillic and Armenian alphabets and the full-width Latin
// letters; byte text (earlier films) reads each byte as Latin-1 and changes
// it only when its partner is a byte too.
#include <cstdint>
#include <string>
#include <string_view>

namespace avm1 {

uint32_t UpperOf(uint32_t code);
uint32_t LowerOf(uint32_t code);

std::string TextToUpper(std::string_view text, bool utf8);
std::string TextToLower(std::string_view text, bool utf8);

}  // namespace avm1
