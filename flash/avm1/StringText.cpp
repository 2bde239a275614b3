#include "flash/avm1/StringText.h"

namespace avm1 {

namespace {
size_t CharBytes(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}
size_t ByteOf(std::string_view text, size_t index, bool utf8) {
  if (!utf8) return index < text.size() ? index : text.size();
  size_t at = 0;
  for (size_t i = 0; i < index && at < text.size(); ++i) at += CharBytes(static_cast<unsigned char>(text[at]));
  return at < text.size() ? at : text.size();
}
}  // namespace

size_t CharLength(std::string_view text, bool utf8) {
  if (!utf8) return text.size();
  size_t count = 0;
  for (size_t at = 0; at < text.size(); at += CharBytes(static_cast<unsigned char>(text[at]))) ++count;
  return count;
}

std::string CharSubstring(std::string_view text, size_t startChar, size_t countChars, bool utf8) {
  const size_t from = ByteOf(text, startChar, utf8);
  const size_t to = ByteOf(text.substr(from), countChars, utf8);
  return std::string(text.substr(from, to));
}

std::optional<uint32_t> CharCodeAt(std::string_view text, size_t index, bool utf8) {
  const size_t at = ByteOf(text, index, utf8);
  if (at >= text.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[at]);
  if (!utf8) return lead;
  const size_t size = CharBytes(lead);
  if (size == 1 || at + size > text.size()) return lead;
  uint32_t code = lead & (0x7F >> size);
  for (size_t i = 1; i < size; ++i) code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  return code;
}

std::string FromCharCode(uint32_t code, bool utf8) {
  if (code == 0) return "";
  if (!utf8 || code < 0x80) return std::string(1, static_cast<char>(code & 0xFF));
  std::string out;
  if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  }
  out += static_cast<char>(0x80 | (code & 0x3F));
  return out;
}

}  // namespace avm1
