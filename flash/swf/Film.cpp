/*
 * Looks up an exported character by exact name first, then, for films before version 7 only, by a
 * match that folds just the ASCII letters A to Z.
 */
#include "flash/swf/Film.h"

#include <algorithm>

namespace swf {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

}  // namespace

std::optional<uint16_t> Film::exportedCharacter(std::string_view name) const {
  constexpr int kFirstCaseSensitiveVersion = 7;
  if (const auto it = exports.find(std::string(name)); it != exports.end()) return it->second;
  if (header.version >= kFirstCaseSensitiveVersion) return std::nullopt;
  // When several names differ only in case, the first in the map's byte order wins, so "ABC" is
  // found before "abc".
  for (const auto& [exported, id] : exports) {
    if (SameNameIgnoringCase(exported, name)) return id;
  }
  return std::nullopt;
}

}  // namespace swf
