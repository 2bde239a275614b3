#pragma once
// Character-level operations behind the String methods. Strings of films of
// version 6 and later are UTF-8 and count characters (`utf8` true); earlier
// films' strings are bytes, one byte a character, read as Latin-1 where a
// character's meaning matters (`utf8` false).
//
// In UTF-8 text a byte that does not start a well-formed sequence counts as
// one character whose code is the byte's value, so no input fails. Indexes
// are character indexes; every function walks the text once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace avm1 {

size_t CharLength(std::string_view text, bool utf8);

// The byte offset of character `charIndex`, or text.size() past the end.
size_t ByteOffsetOfChar(std::string_view text, size_t charIndex, bool utf8);

// Up to `countChars` characters from `startChar` (nothing past the end).
std::string CharSubstring(std::string_view text, size_t startChar, size_t countChars, bool utf8);

// The code of character `index`, or nullopt past the end.
std::optional<uint32_t> CharCodeAt(std::string_view text, size_t index, bool utf8);

// String.fromCharCode for one code, of which the player keeps the low 16
// bits. UTF-8 text gets its encoding (lone surrogates included); byte text
// gets the byte, or for codes above 255 the high byte and then the low one.
// A zero byte ends a string in the player, so AppendCharCode returns false
// when it met one: the caller drops the codes that follow.
// fromCharCode(0x41, 0, 0x42) is "A"; in byte text so is fromCharCode(0x4100).
bool AppendCharCode(std::string& out, uint32_t code, bool utf8);
// Any code point, in UTF-8 (four bytes above U+FFFF).
void AppendUtf8(std::string& out, uint32_t code);
std::string FromCharCode(uint32_t code, bool utf8);

// The first occurrence of `needle` at or after character `fromChar`; nullopt
// when there is none or `fromChar` is past the end. An empty needle is found
// at `fromChar`.
std::optional<size_t> IndexOf(std::string_view haystack, std::string_view needle, size_t fromChar, bool utf8);

// The last occurrence of `needle` that starts at or before character
// `fromChar` (SIZE_MAX: anywhere); nullopt when there is none.
std::optional<size_t> LastIndexOf(std::string_view haystack, std::string_view needle, size_t fromChar,
                                  bool utf8);

// Upper and lower case as the player's toUpperCase/toLowerCase (see
// CaseMapping.h). Byte text changes a byte only when its Latin-1 partner
// fits in a byte.
std::string ToUpper(std::string_view text, bool utf8);
std::string ToLower(std::string_view text, bool utf8);

// Bytes meant as UTF-8 made into valid UTF-8 the way the player reads them:
// a stray continuation byte is the character of that code (0x80 is U+0080);
// a lead byte takes the bytes its sequence needs whatever they are, and an
// ill-formed or overlong sequence becomes U+FFFD; a sequence cut short by the
// end is dropped; a byte 0xF8..0xFF ends the text.
std::string RepairUtf8(std::string_view bytes);

}  // namespace avm1
