// Character-level string operations in both kinds of film: the expected
// values follow the conformance films' string-non-ascii, fromcharcode,
// string-old-upperlowercase and unescape tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "flash/avm1/CaseMapping.h"
#include "flash/avm1/NumberText.h"
#include "flash/avm1/StringText.h"

namespace {

// These two names read better at call sites than a bare bool for the utf8 parameter.
constexpr bool kUtf8 = true;
constexpr bool kBytes = false;

// "ölö äägh" as a film of version 5 and one of version 6 store it.
const std::string kWord = "\xC3\xB6l\xC3\xB6 \xC3\xA4\xC3\xA4gh";

TEST(Avm1StringText, CountsCharactersOrBytes) {
  EXPECT_EQ(avm1::CharLength(kWord, kUtf8), 8u);
  EXPECT_EQ(avm1::CharLength(kWord, kBytes), 12u);
  // In UTF-8 the sixth character is the first 'ä' (code 0xE4). Counted as bytes, index 5 is the
  // space, because each of the three characters before it takes two bytes.
  EXPECT_EQ(avm1::CharCodeAt(kWord, 5, kUtf8), 0xE4u);
  EXPECT_EQ(avm1::CharCodeAt(kWord, 5, kBytes), 0x20u);
  // Index 8 is one past the last of the 8 characters, so there is no code and the result is
  // nullopt.
  EXPECT_EQ(avm1::CharCodeAt(kWord, 8, kUtf8), std::nullopt);
  EXPECT_EQ(avm1::CharSubstring(kWord, 3, 2, kUtf8), " \xC3\xA4");
  // Counted as bytes, the same arguments take bytes 3 and 4, which together form the second 'ö'.
  EXPECT_EQ(avm1::CharSubstring(kWord, 3, 2, kBytes), "\xC3\xB6");
  // A count that runs past the end is cut at the end. A start past the end gives an empty string.
  EXPECT_EQ(avm1::CharSubstring(kWord, 6, 100, kUtf8), "gh");
  EXPECT_EQ(avm1::CharSubstring(kWord, 100, 1, kUtf8), "");
  // Character 4 starts at byte 6, because 'ö', 'l', 'ö' and the space take 2, 1, 2 and 1 bytes. An
  // index past the end clamps to the byte size.
  EXPECT_EQ(avm1::ByteOffsetOfChar(kWord, 4, kUtf8), 6u);
  EXPECT_EQ(avm1::ByteOffsetOfChar(kWord, 100, kUtf8), kWord.size());
}

// A byte that does not start a well-formed sequence is one character of
// that code; nothing is lost or read past the end.
TEST(Avm1StringText, TakesBadUtf8ByteByByte) {
  const std::string bad = "a\xC3(\xE2\x82";  // cut sequences, then the end
  // The string splits into five characters: 'a', 0xC3 alone (the '(' breaks its sequence), '(',
  // then 0xE2 and 0x82 alone, because the text ends before their sequence is complete.
  EXPECT_EQ(avm1::CharLength(bad, kUtf8), 5u);
  EXPECT_EQ(avm1::CharCodeAt(bad, 1, kUtf8), 0xC3u);
  EXPECT_EQ(avm1::CharCodeAt(bad, 4, kUtf8), 0x82u);
  EXPECT_EQ(avm1::CharSubstring(bad, 1, 2, kUtf8), "\xC3(");
  // Only 'a' changes case. The loose bytes pass through unchanged.
  EXPECT_EQ(avm1::ToUpper(bad, kUtf8), "A\xC3(\xE2\x82");
  EXPECT_EQ(avm1::CharLength("\xC0\x80\xED\xA0\x80\xF4\x90\x80\x80", kUtf8), 2u + 1u + 4u)
      << "overlong and out-of-range sequences are bytes; an encoded surrogate is a character";
}

// first and last are indices in characters or bytes, depending on utf8. nullopt means no match.
struct SearchCase {
  const char* haystack;
  const char* needle;
  size_t from;
  bool utf8;
  std::optional<size_t> first;
  std::optional<size_t> last;  // searching back from `from`
};

// Used as `from`, this means the search starts at the end of the text.
const size_t kEnd = SIZE_MAX;

// 'ä' is found at character 4 in UTF-8 but at byte 6 when counting bytes. An empty needle from 7,
// past the length 6, finds nothing forward, while the backward search clamps to 6.
const SearchCase kSearches[] = {
    {"\xC3\xB6l\xC3\xB6 \xC3\xA4\xC3\xA4gh", "\xC3\xA4", 0, kUtf8, 4, std::nullopt},
    {"\xC3\xB6l\xC3\xB6 \xC3\xA4\xC3\xA4gh", "\xC3\xA4", 0, kBytes, 6, std::nullopt},
    {"\xC3\xB6l\xC3\xB6 \xC3\xA4\xC3\xA4gh", "\xC3\xB6", kEnd, kUtf8, std::nullopt, 2},
    {"\xC3\xB6l\xC3\xB6 \xC3\xA4\xC3\xA4gh", "\xC3\xB6", kEnd, kBytes, std::nullopt, 3},
    {"\xC3\xB6l\xC3\xB6 \xC3\xA4\xC3\xA4gh", "\xC3\xA4", 5, kUtf8, 5, 5},
    {"abcabc", "bc", 2, kUtf8, 4, 1},
    {"abcabc", "bc", 4, kBytes, 4, 4},
    {"abcabc", "", 3, kUtf8, 3, 3},
    {"abcabc", "", 6, kUtf8, 6, 6},
    {"abcabc", "", 7, kUtf8, std::nullopt, 6},
    {"abcabc", "x", 0, kUtf8, std::nullopt, std::nullopt},
    {"abc", "abcd", 0, kUtf8, std::nullopt, std::nullopt},
    // A byte match that starts or ends inside a character does not count.
    {"\xC3\xA9\xA9", "\xA9", 0, kUtf8, 1, std::nullopt},
    {"\xC3\xA9\xA9", "\xA9", kEnd, kUtf8, std::nullopt, 1},
    {"\xC3\xA9\xC3(", "\xC3", 0, kUtf8, 1, std::nullopt},
    {"\xC3\xA9\xC3(", "\xC3", kEnd, kUtf8, std::nullopt, 1},
};

TEST(Avm1StringText, FindsWholeCharactersFromAnIndex) {
  for (const SearchCase& c : kSearches) {
    SCOPED_TRACE(std::string("'") + c.needle + "' in '" + c.haystack + "' from " + std::to_string(c.from) +
                 (c.utf8 ? " utf8" : " bytes"));
    EXPECT_EQ(avm1::IndexOf(c.haystack, c.needle, c.from, c.utf8), c.first);
    EXPECT_EQ(avm1::LastIndexOf(c.haystack, c.needle, c.from, c.utf8), c.last);
  }
}

// text is what AppendCharCode adds and FromCharCode returns. goesOn is AppendCharCode's result.
struct CharCodeCase {
  uint32_t code;
  bool utf8;
  const char* text;
  bool goesOn;
};

// By these rows, 0x10041 gives 'A' and 0x10000 gives nothing, as if only the low 16 bits count and
// a zero code stops. In byte mode 0x4142 gives "AB", while 0x100 writes 0x01 and then stops at its
// zero low byte.
const CharCodeCase kCharCodes[] = {
    {0x41, kUtf8, "A", true},
    {0xE4, kUtf8, "\xC3\xA4", true},
    {0x3042, kUtf8, "\xE3\x81\x82", true},
    {0xFFFF, kUtf8, "\xEF\xBF\xBF", true},  // what -1 becomes
    {0xD800, kUtf8, "\xED\xA0\x80", true},
    {0x10041, kUtf8, "A", true},
    {0, kUtf8, "", false},
    {0x10000, kUtf8, "", false},
    {0xE4, kBytes, "\xE4", true},
    {0x4142, kBytes, "AB", true},
    {0xFFFF, kBytes, "\xFF\xFF", true},
    {0x100, kBytes, "\x01", false},
    {0, kBytes, "", false},
};

TEST(Avm1StringText, MakesCharactersFromCodes) {
  for (const CharCodeCase& c : kCharCodes) {
    SCOPED_TRACE(std::to_string(c.code) + (c.utf8 ? " utf8" : " bytes"));
    // Starting from "x" checks that the code is added to the end rather than replacing the text.
    std::string out = "x";
    EXPECT_EQ(avm1::AppendCharCode(out, c.code, c.utf8), c.goesOn);
    EXPECT_EQ(out, std::string("x") + c.text);
    // FromCharCode gives the same text even where AppendCharCode returns false.
    EXPECT_EQ(avm1::FromCharCode(c.code, c.utf8), c.text);
  }
}

// Every code the player can make comes back from charCodeAt.
TEST(Avm1StringText, CharCodesRoundTrip) {
  std::string text;
  // Every code from 1 to 0xFFFF is appended, surrogates included. The length check that follows
  // proves each one made exactly one character.
  for (uint32_t code = 1; code <= 0xFFFF; ++code) avm1::AppendCharCode(text, code, kUtf8);
  ASSERT_EQ(avm1::CharLength(text, kUtf8), 0xFFFFu);
  const std::string_view all = text;
  size_t pos = 0;
  for (uint32_t code = 1; code <= 0xFFFF; ++code) {
    // The view is moved forward by the encoded size of each code, so each lookup is at index 0 and
    // the walk stays linear.
    ASSERT_EQ(avm1::CharCodeAt(all.substr(pos), 0, kUtf8), code);
    pos += avm1::FromCharCode(code, kUtf8).size();
  }
  EXPECT_EQ(avm1::CharCodeAt(text, 0xFFFE, kUtf8), 0xFFFFu);
}

TEST(Avm1StringText, ChangesCaseOfUtf8Text) {
  EXPECT_EQ(avm1::ToUpper(kWord, kUtf8), "\xC3\x96L\xC3\x96 \xC3\x84\xC3\x84GH");
  EXPECT_EQ(avm1::ToLower("\xC3\x96L\xC3\x96 \xC3\x84\xC3\x84GH", kUtf8), kWord);
  EXPECT_EQ(avm1::ToUpper("\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", kUtf8),
            "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2");  // привет
}

// Bytes are Latin-1 characters: Ã (C3) lowers to ã (E3), ¶ and ¤ stay.
TEST(Avm1StringText, ChangesCaseOfBytesAsLatin1) {
  // Counted as bytes, only ASCII letters change in this word: 0xC3 is already an upper-case
  // Latin-1 letter, and the other high bytes have no case.
  EXPECT_EQ(avm1::ToUpper(kWord, kBytes), "\xC3\xB6L\xC3\xB6 \xC3\xA4\xC3\xA4GH");
  EXPECT_EQ(avm1::ToLower(kWord, kBytes), "\xE3\xB6l\xE3\xB6 \xE3\xA4\xE3\xA4gh");
  // The upper case of 0xFF lies above 0xFF, so it cannot be one byte and 0xFF stays. 0xE4 becomes
  // 0xC4.
  EXPECT_EQ(avm1::ToUpper("\xFF\xE4", kBytes), "\xFF\xC4");  // Ÿ is no byte
}

struct CaseCase {
  uint32_t lower;
  uint32_t upper;
};

// Pairs that map both ways.
const CaseCase kCasePairs[] = {
    {'q', 'Q'},       {0xE0, 0xC0},     {0xFE, 0xDE},     {0xFF, 0x178},    {0x101, 0x100},
    {0x17E, 0x17D},   {0x253, 0x181},   {0x3B1, 0x391},   {0x3C2, 0x3A2},   {0x3C9, 0x3A9},
    {0x3AC, 0x386},   {0x430, 0x410},   {0x44F, 0x42F},   {0x450, 0x400},   {0x4D1, 0x4D0},
    {0x561, 0x531},   {0x1EA1, 0x1EA0}, {0x24D0, 0x24B6}, {0xFF41, 0xFF21},
};

// Each pair must map both ways, and each side must be left alone by the mapping toward its own
// case.
TEST(Avm1CaseMapping, MapsPairsBothWays) {
  for (const CaseCase& c : kCasePairs) {
    SCOPED_TRACE(std::to_string(c.lower));
    EXPECT_EQ(avm1::UpperCaseOf(c.lower), c.upper);
    EXPECT_EQ(avm1::LowerCaseOf(c.upper), c.lower);
    EXPECT_EQ(avm1::UpperCaseOf(c.upper), c.upper);
    EXPECT_EQ(avm1::LowerCaseOf(c.lower), c.lower);
  }
}

TEST(Avm1CaseMapping, KeepsOneWayAndUnmappedCharacters) {
  EXPECT_EQ(avm1::UpperCaseOf(0x131), uint32_t{'I'});  // dotless i
  EXPECT_EQ(avm1::LowerCaseOf(0x130), uint32_t{'i'});
  EXPECT_EQ(avm1::UpperCaseOf(0x17F), uint32_t{'S'});  // long s
  // 0x1C5 maps to different partners: 0x1C4 upwards and 0x1C6 downwards.
  EXPECT_EQ(avm1::UpperCaseOf(0x1C6), 0x1C4u);
  EXPECT_EQ(avm1::UpperCaseOf(0x1C5), 0x1C4u);
  EXPECT_EQ(avm1::LowerCaseOf(0x1C5), 0x1C6u);
  // These codes have no mapping, so upper-casing returns them unchanged.
  for (uint32_t same : {0xB5u, 0xDFu, 0xD7u, 0xF7u, 0x4E00u, 0x10D0u}) {
    EXPECT_EQ(avm1::UpperCaseOf(same), same);
  }
}

struct RepairCase {
  const char* bytes;
  const char* text;
};

// A stray continuation byte is taken as a Latin-1 character. A broken sequence becomes one U+FFFD
// and swallows the byte that broke it. A cut sequence, 0xFE or 0xFF ends the text there.
const RepairCase kRepairs[] = {
    {"plain \xC3\xA4\xE3\x81\x82\xF0\x9F\x98\x80", "plain \xC3\xA4\xE3\x81\x82\xF0\x9F\x98\x80"},
    {"a\x80z", "a\xC2\x80z"},             // stray continuation: Latin-1
    {"a\xC1" "ez", "a\xEF\xBF\xBDz"},     // overlong, and the 'e' goes with it
    {"a\xC3" "ez", "a\xEF\xBF\xBDz"},     // not a continuation
    {"a\xE0\x80\x80z", "a\xEF\xBF\xBDz"},  // overlong
    {"a\xC3", "a"},                       // cut short by the end
    {"a\xFE" "bc", "a"},
    {"a\xFF" "bc", "a"},
};

TEST(Avm1StringText, RepairsUtf8AsThePlayerReadsIt) {
  for (const RepairCase& c : kRepairs) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(avm1::RepairUtf8(c.bytes), c.text);
  }
}

// Random bytes, heavy in escapes, digits and UTF-8 fragments, through every
// function: nothing reads out of bounds (under the sanitizers) and the
// functions agree with each other.
TEST(Avm1StringText, RandomBytesKeepTheInvariants) {
  // A fixed seed gives the same 3000 inputs on every run, so a failure can be reproduced.
  std::mt19937 random(20090414);
  const std::string alphabet = "%%%0123456789aAfFxX+-. \t\x80\xA9\xBF\xC3\xC0\xE3\xED\xF0\xF4\xF8\xFF";
  std::uniform_int_distribution<size_t> size(0, 24);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  // Zero is left out, so the generated bytes never contain a NUL.
  std::uniform_int_distribution<int> anyByte(1, 255);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    for (size_t n = size(random); n > 0; --n) {
      // Odd rounds draw from the alphabet, which is heavy in escapes and sequence starts. Even
      // rounds take any byte from 1 to 255.
      bytes += round % 2 ? alphabet[pick(random)] : static_cast<char>(anyByte(random));
    }
    // The input is shown escaped, so a failing case prints as readable text.
    SCOPED_TRACE(avm1::Escape(bytes));
    const std::string text = avm1::RepairUtf8(bytes);
    // Repaired text is well-formed characters only: no byte stands alone.
    for (size_t i = 0; i < avm1::CharLength(text, kUtf8); ++i) {
      EXPECT_TRUE(*avm1::CharCodeAt(text, i, kUtf8) < 0x80 || avm1::CharSubstring(text, i, 1, kUtf8).size() > 1);
    }
    // Repairing text that is already repaired must change nothing.
    EXPECT_EQ(avm1::RepairUtf8(text), text);
    EXPECT_EQ(avm1::Unescape(avm1::Escape(text), 6), text);
    // Escaping and then unescaping with version 5 must give back the raw bytes, even when they are
    // not valid UTF-8.
    EXPECT_EQ(avm1::Unescape(avm1::Escape(bytes), 5).value_or(""), bytes);
    for (bool utf8 : {kUtf8, kBytes}) {
      const size_t length = avm1::CharLength(bytes, utf8);
      EXPECT_EQ(avm1::CharLength(avm1::ToUpper(bytes, utf8), utf8), length);
      EXPECT_EQ(avm1::CharLength(avm1::ToLower(bytes, utf8), utf8), length);
      // tail is up to three characters from the middle. It can be empty when the input is empty,
      // and an empty needle still matches.
      const std::string tail = avm1::CharSubstring(bytes, length / 2, 3, utf8);
      const auto first = avm1::IndexOf(bytes, tail, 0, utf8);
      const auto last = avm1::LastIndexOf(bytes, tail, SIZE_MAX, utf8);
      // tail is a piece of bytes, so both searches must find it. The first match is at or before
      // the middle, and the last is at or after it.
      ASSERT_TRUE(first && last);
      EXPECT_LE(*first, length / 2);
      EXPECT_GE(*last, length / 2);
      EXPECT_EQ(avm1::CharSubstring(bytes, *last, avm1::CharLength(tail, utf8), utf8), tail);
    }
    // For any input, converting to a number and back to text must give something non-empty, in
    // each of versions 4 to 6.
    for (int version : {4, 5, 6}) EXPECT_FALSE(avm1::NumberToString(avm1::StringToNumber(bytes, version)).empty());
    EXPECT_FALSE(avm1::NumberToString(avm1::ParseInt(bytes, std::nullopt)).empty());
    EXPECT_FALSE(avm1::NumberToString(avm1::ParseFloat(bytes)).empty());
  }
}

}  // namespace
