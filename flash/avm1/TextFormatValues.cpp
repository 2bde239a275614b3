/*
 * Compares and merges formats member by member through the two property lists, which together name
 * all eighteen members of TextFormatValues. A member left off both lists is ignored by
 * CommonFormat and WithChanges.
 */
#include "flash/avm1/TextFormatValues.h"

namespace avm1 {

namespace {

// Applies `f` to each property of the formats, by member pointer.
template <typename F>
void ForEachCharacterProperty(F&& f) {
  f(&TextFormatValues::font);
  f(&TextFormatValues::url);
  f(&TextFormatValues::target);
  f(&TextFormatValues::size);
  f(&TextFormatValues::color);
  f(&TextFormatValues::letterSpacing);
  f(&TextFormatValues::bold);
  f(&TextFormatValues::italic);
  f(&TextFormatValues::underline);
  f(&TextFormatValues::kerning);
}

template <typename F>
void ForEachParagraphProperty(F&& f) {
  f(&TextFormatValues::align);
  f(&TextFormatValues::leftMargin);
  f(&TextFormatValues::rightMargin);
  f(&TextFormatValues::indent);
  f(&TextFormatValues::leading);
  f(&TextFormatValues::blockIndent);
  f(&TextFormatValues::bullet);
  f(&TextFormatValues::tabStops);
}

template <typename F>
void ForEachProperty(F&& f) {
  ForEachCharacterProperty(f);
  ForEachParagraphProperty(f);
}

}  // namespace

TextFormatValues CommonFormat(const TextFormatValues& a, const TextFormatValues& b) {
  TextFormatValues common = a;
  ForEachProperty([&](auto member) {
    // A member unset in one format and set in the other also differs, so it ends unset. Example:
    // sizes 12 and 14 give unset, while 12 and 12 keep 12.
    if (common.*member != b.*member) (common.*member).reset();
  });
  return common;
}

TextFormatValues WithChanges(TextFormatValues base, const TextFormatValues& changes) {
  ForEachProperty([&](auto member) {
    // Only set members are copied, so changes can never unset a property of base.
    if (changes.*member) base.*member = changes.*member;
  });
  return base;
}

}  // namespace avm1
