#pragma once
// Characters of strings: bytes before version 6, UTF-8 from version 6 on.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace avm1 {

size_t CharLength(std::string_view text, bool utf8);
std::string CharSubstring(std::string_view text, size_t startChar, size_t countChars, bool utf8);
std::optional<uint32_t> CharCodeAt(std::string_view text, size_t index, bool utf8);
std::string FromCharCode(uint32_t code, bool utf8);

}  // namespace avm1
