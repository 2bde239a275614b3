/*
 * Text helpers for the String methods, counting in characters over either UTF-8 text or text of
 * one byte per character. DecodeAt reads one character and falls back to the lone byte on any
 * malformed sequence. Advance walks forward by characters on top of it, and the length, offset,
 * substring, charCodeAt and search functions count characters through Advance or the same step
 * loop. AppendUtf8 is the one encoder, shared by fromCharCode, the case changes and RepairUtf8.
 */
#include "flash/avm1/StringText.h"

#include <algorithm>

#include "flash/avm1/CaseMapping.h"

namespace avm1 {
namespace {

uint8_t ByteAt(std::string_view text, size_t pos) { return static_cast<uint8_t>(text[pos]); }

struct Char {
  uint32_t code;
  size_t size;  // in bytes
};

// The character at `pos` of UTF-8 text: a well-formed sequence, or else the
// single byte as a character of that code.
Char DecodeAt(std::string_view text, size_t pos) {
  const uint8_t lead = ByteAt(text, pos);
  if (lead < 0x80) return {lead, 1};
  size_t size = 0;
  uint32_t code = 0;
  uint32_t smallest = 0;
  // Leads 0xC0 and 0xC1 are left out, since their two-byte sequences always decode below 0x80.
  // Example: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9, in two bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2, code = lead & 0x1Fu, smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3, code = lead & 0x0Fu, smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4, code = lead & 0x07u, smallest = 0x10000;
  } else {
    return {lead, 1};
  }
  // Requires pos < text.size(). A sequence cut short by the end of the text decodes as its lead
  // byte alone.
  if (size > text.size() - pos) return {lead, 1};
  for (size_t i = 1; i < size; ++i) {
    const uint8_t next = ByteAt(text, pos + i);
    if ((next & 0xC0) != 0x80) return {lead, 1};
    code = (code << 6) | (next & 0x3Fu);
  }
  // Overlong forms such as E0 80 80 (code 0, below 0x800) fall back to the single lead byte.
  if (code < smallest || code > 0x10FFFF) return {lead, 1};
  return {code, size};
}

size_t CharSizeAt(std::string_view text, size_t pos) {
  // ASCII skips the decode. Every result is at least 1 and never runs past text.size(), so loops
  // over it always move forward and stop at the end.
  return ByteAt(text, pos) < 0x80 ? 1 : DecodeAt(text, pos).size;
}

// Moves `pos` forward by up to `count` characters; returns how many it moved.
size_t Advance(std::string_view text, size_t& pos, size_t count, bool utf8) {
  // In byte text a character is a byte, so the move is clamped to the bytes left.
  if (!utf8) {
    const size_t moved = std::min(count, text.size() - pos);
    pos += moved;
    return moved;
  }
  size_t moved = 0;
  while (moved < count && pos < text.size()) {
    pos += CharSizeAt(text, pos);
    ++moved;
  }
  return moved;
}

// Whether the `size` bytes from the character boundary `start` end on one.
bool CoversWholeCharacters(std::string_view text, size_t start, size_t size) {
  size_t pos = start;
  while (pos < start + size) pos += CharSizeAt(text, pos);
  return pos == start + size;
}

template <typename MapCase>
std::string ChangeCase(std::string_view text, bool utf8, MapCase mapCase) {
  std::string out;
  out.reserve(text.size());
  if (!utf8) {
    for (char c : text) {
      const uint32_t mapped = mapCase(static_cast<uint8_t>(c));
      // Byte text keeps a byte whose mapped code needs more than one byte, since that code could
      // not be stored back in one.
      out += mapped < 0x100 ? static_cast<char>(mapped) : c;
    }
    return out;
  }
  for (size_t pos = 0; pos < text.size();) {
    const Char c = DecodeAt(text, pos);
    if (c.size == 1 && c.code >= 0x80) {
      // Re-encoding the stray byte with AppendUtf8 would turn it into two bytes (0xA9 into C2 A9).
      out += text[pos];  // a stray byte stays as it is
    } else {
      AppendUtf8(out, mapCase(c.code));
    }
    pos += c.size;
  }
  return out;
}

}  // namespace

// Encodes by range of the code. Example: U+20AC gives E2 82 AC, from 0x20AC >> 12 = 2, (0x20AC >>
// 6) & 0x3F = 2 and 0x20AC & 0x3F = 0x2C.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}


size_t CharLength(std::string_view text, bool utf8) {
  size_t pos = 0;
  // text.size() is an upper bound on the count, since every character takes at least one byte, so
  // this walks to the end.
  return Advance(text, pos, text.size(), utf8);
}

size_t ByteOffsetOfChar(std::string_view text, size_t charIndex, bool utf8) {
  size_t pos = 0;
  Advance(text, pos, charIndex, utf8);
  return pos;
}

std::string CharSubstring(std::string_view text, size_t startChar, size_t countChars, bool utf8) {
  size_t start = 0;
  Advance(text, start, startChar, utf8);
  size_t end = start;
  Advance(text, end, countChars, utf8);
  // Advance clamps both ends to text.size(), so substr stays in range. A start past the end gives
  // an empty string.
  return std::string(text.substr(start, end - start));
}

std::optional<uint32_t> CharCodeAt(std::string_view text, size_t index, bool utf8) {
  size_t pos = 0;
  // Advance coming up short of index, or landing exactly on the end, both mean there is no
  // character at index.
  if (Advance(text, pos, index, utf8) < index || pos >= text.size()) return std::nullopt;
  return utf8 ? DecodeAt(text, pos).code : ByteAt(text, pos);
}

bool AppendCharCode(std::string& out, uint32_t code, bool utf8) {
  // Only the low 16 bits count, so 0x10041 is taken as 0x41.
  code &= 0xFFFF;
  if (code == 0) return false;
  if (utf8) {
    AppendUtf8(out, code);
    return true;
  }
  // Example: 0x1234 in byte text appends 0x12 and then 0x34.
  if (code > 0xFF) {
    out += static_cast<char>(code >> 8);
    code &= 0xFF;
    if (code == 0) return false;
  }
  out += static_cast<char>(code);
  return true;
}

std::string FromCharCode(uint32_t code, bool utf8) {
  std::string out;
  AppendCharCode(out, code, utf8);
  return out;
}

std::optional<size_t> IndexOf(std::string_view haystack, std::string_view needle, size_t fromChar, bool utf8) {
  size_t pos = 0;
  // fromChar past the last character makes Advance come up short. fromChar equal to the length
  // still searches, so an empty needle is found there.
  if (Advance(haystack, pos, fromChar, utf8) < fromChar) return std::nullopt;
  if (!utf8) {
    const size_t found = haystack.find(needle, pos);
    return found == std::string_view::npos ? std::nullopt : std::optional<size_t>(found);
  }
  // Byte matches that start or end inside a character do not count.
  size_t charIndex = fromChar;
  // pos and charIndex only move forward across matches, so the text is walked once however many
  // byte matches there are. A match that starts inside a character leaves pos past it and fails
  // the pos == found test.
  for (size_t found = haystack.find(needle, pos); found != std::string_view::npos;
       found = haystack.find(needle, found + 1)) {
    while (pos < found) {
      pos += CharSizeAt(haystack, pos);
      ++charIndex;
    }
    if (pos == found && CoversWholeCharacters(haystack, found, needle.size())) return charIndex;
  }
  return std::nullopt;
}

std::optional<size_t> LastIndexOf(std::string_view haystack, std::string_view needle, size_t fromChar,
                                  bool utf8) {
  if (!utf8) {
    // In byte text, character indexes are byte offsets, so fromChar serves as rfind's start
    // position.
    const size_t found = haystack.rfind(needle, fromChar);
    return found == std::string_view::npos ? std::nullopt : std::optional<size_t>(found);
  }
  // One pass forward over the matches, keeping the last one of whole
  // characters that starts no later than `fromChar`.
  std::optional<size_t> last;
  size_t pos = 0;
  size_t charIndex = 0;
  for (size_t found = haystack.find(needle); found != std::string_view::npos;
       found = haystack.find(needle, found + 1)) {
    while (pos < found) {
      pos += CharSizeAt(haystack, pos);
      ++charIndex;
    }
    // Matches come in rising order, so once one starts after fromChar, none that follows can
    // qualify.
    if (charIndex > fromChar) break;
    if (pos == found && CoversWholeCharacters(haystack, found, needle.size())) last = charIndex;
  }
  return last;
}

std::string ToUpper(std::string_view text, bool utf8) { return ChangeCase(text, utf8, UpperCaseOf); }

std::string ToLower(std::string_view text, bool utf8) { return ChangeCase(text, utf8, LowerCaseOf); }

std::string RepairUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t pos = 0; pos < bytes.size();) {
    const uint8_t lead = ByteAt(bytes, pos);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++pos;
      continue;
    }
    // A stray continuation byte becomes the character of its own value, two bytes in the output.
    if (lead < 0xC0) {
      AppendUtf8(out, lead);
      ++pos;
      continue;
    }
    if (lead >= 0xF8) break;
    const size_t size = lead < 0xE0 ? 2 : (lead < 0xF0 ? 3 : 4);
    if (size > bytes.size() - pos) break;
    // 0x7F >> size keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
    // four.
    uint32_t code = lead & (0x7Fu >> size);
    bool wellFormed = true;
    // All size - 1 following bytes are consumed even when one is not a continuation byte, so a bad
    // sequence becomes a single U+FFFD.
    for (size_t i = 1; i < size; ++i) {
      const uint8_t next = ByteAt(bytes, pos + i);
      wellFormed = wellFormed && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3Fu);
    }
    constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // kSmallest is indexed by size. Leads 0xF5 to 0xF7 give at least 5 << 18 = 0x140000, above
    // 0x10FFFF, so they become U+FFFD too.
    if (!wellFormed || code < kSmallest[size] || code > 0x10FFFF) code = 0xFFFD;
    AppendUtf8(out, code);
    pos += size;
  }
  return out;
}

}  // namespace avm1
