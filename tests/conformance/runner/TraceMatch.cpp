/*
 * Splits trace text and expected text into comparable lines and finds the first line where they
 * part. TraceLines turns CRLF into LF and drops one trailing newline; WithoutNotes removes '#'
 * note lines from expected files. FindDifference first compares lines exactly. Only when
 * approximations are given does it retry a differing line, either as two whole numbers through
 * Close or through the configured number patterns. Shown quotes lines for the message.
 */
#include "tests/conformance/runner/TraceMatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>

namespace conformance {

namespace {

// The whole text must parse as one number; a leading '+', surrounding spaces or trailing text make
// it no number.
std::optional<double> WholeNumber(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

// Numbers captured by a pattern in one line, and the line with every match
// taken out.
struct PatternMatches {
  std::vector<std::string> captured;
  std::string rest;
};

// With pattern "x=([0-9.]+)", the line "x=1.5 y" gives captured {"1.5"} and rest " y".
PatternMatches Matches(const std::string& line, const std::regex& pattern) {
  PatternMatches found;
  size_t kept = 0;
  for (auto match = std::sregex_iterator(line.begin(), line.end(), pattern); match != std::sregex_iterator(); ++match) {
    // A group that took no part in the match contributes an empty string.
    for (size_t group = 1; group < match->size(); ++group) found.captured.push_back((*match)[group].str());
    found.rest += line.substr(kept, size_t(match->position()) - kept);
    kept = size_t(match->position() + match->length());
  }
  found.rest += line.substr(kept);
  return found;
}

// When either capture is not a number, the two must be equal as text.
bool CapturedClose(const std::string& actual, const std::string& expected, const Approximations& approximations) {
  const auto a = WholeNumber(actual);
  const auto e = WholeNumber(expected);
  if (a && e) return Close(*a, *e, approximations);
  return actual == expected;
}

// Lines that differ as text may still match: as two numbers, or through a
// pattern that matches both (the first one that does decides).
bool LinesMatchApproximately(const std::string& actual, const std::string& expected,
                             const Approximations& approximations, const std::vector<std::regex>& patterns) {
  // With the default epsilon, "0.30000000000000004" against "0.3" differs by about 5.5e-17, which
  // is within DBL_EPSILON, so the lines match.
  if (const auto a = WholeNumber(actual)) {
    if (const auto e = WholeNumber(expected)) return Close(*a, *e, approximations);
  }
  for (const std::regex& pattern : patterns) {
    const PatternMatches a = Matches(actual, pattern);
    const PatternMatches e = Matches(expected, pattern);
    // A pattern that does not match both lines decides nothing, and the next one is tried.
    if (a.captured.empty() || e.captured.empty()) continue;
    // The first pattern that matches both lines decides: the counts must agree and the text
    // outside the matches must be equal.
    if (a.captured.size() != e.captured.size() || a.rest != e.rest) return false;
    for (size_t i = 0; i < a.captured.size(); ++i) {
      if (!CapturedClose(a.captured[i], e.captured[i], approximations)) return false;
    }
    return true;
  }
  return false;
}

// A line quoted for a report: cut short, control characters as \xNN.
std::string Shown(const std::string& line) {
  constexpr size_t kLongest = 80;
  std::string shown = "\"";
  // At most 80 characters are quoted.
  for (size_t i = 0; i < line.size() && i < kLongest; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      // A carriage return (0x0D) shows as \x0D.
      shown += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
    } else {
      shown += char(c);
    }
  }
  return shown + (line.size() > kLongest ? "...\"" : "\"");
}

}  // namespace

std::vector<std::string> TraceLines(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a '\r' directly before '\n' is dropped; a lone '\r' stays inside its line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    plain += text[i];
  }
  // Dropping one final newline makes "a\n" and "a" both give {"a"}; an empty text gives a single
  // empty line.
  if (!plain.empty() && plain.back() == '\n') plain.pop_back();
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t end = plain.find('\n', start);
    if (end == std::string::npos) break;
    lines.push_back(plain.substr(start, end - start));
    start = end + 1;
  }
  // The piece after the last newline is always kept, even when it is empty.
  lines.push_back(plain.substr(start));
  return lines;
}

std::vector<std::string> TraceLines(const std::vector<std::string>& traced) {
  std::string text;
  // Joining and re-splitting breaks up traced lines that hold newlines: {"a\nb", "c"} gives {"a",
  // "b", "c"}. An empty vector gives {""}, the same as an empty expected file.
  for (const std::string& line : traced) text += line + '\n';
  return TraceLines(text);
}

std::string WithoutNotes(std::string_view text) {
  std::string kept;
  size_t start = 0;
  while (start < text.size()) {
    const size_t newline = text.find('\n', start);
    const size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
    // A note line goes out together with its newline; a blank line is kept.
    if (text[start] != '#') kept += text.substr(start, next - start);
    start = next;
  }
  return kept;
}

bool Close(double actual, double expected, const Approximations& approximations) {
  // NaN matches only NaN.
  if (std::isnan(actual) || std::isnan(expected)) return std::isnan(actual) && std::isnan(expected);
  if (actual == expected) return true;
  // Equal infinities have already matched in the check just above.
  if (std::isinf(actual) || std::isinf(expected)) return false;  // no share of infinity is close
  const double difference = std::abs(actual - expected);
  if (difference <= approximations.epsilon) return true;
  // With maxRelative 0.01, 100 against 101 differs by 1, which is within 101 × 0.01 = 1.01, so the
  // two count as close.
  return difference <= std::max(std::abs(actual), std::abs(expected)) * approximations.maxRelative;
}

std::optional<std::string> FindDifference(const std::vector<std::string>& expected,
                                          const std::vector<std::string>& actual,
                                          const Approximations* approximations) {
  // Patterns are compiled once before any line is compared. A bad pattern is reported as the
  // difference even when the lines would match.
  std::vector<std::regex> patterns;
  if (approximations) {
    for (const std::string& pattern : approximations->numberPatterns) {
      try {
        patterns.emplace_back(pattern);
      } catch (const std::regex_error&) {
        return "the number pattern " + Shown(pattern) + " is no pattern";
      }
    }
  }
  const size_t common = std::min(expected.size(), actual.size());
  for (size_t i = 0; i < common; ++i) {
    if (actual[i] == expected[i]) continue;
    // Approximation is tried only for lines that differ as text.
    if (approximations && LinesMatchApproximately(actual[i], expected[i], *approximations, patterns)) continue;
    return "line " + std::to_string(i + 1) + ": expected " + Shown(expected[i]) + ", got " + Shown(actual[i]);
  }
  if (expected.size() != actual.size()) {
    const auto lineOrNoMore = [common](const std::vector<std::string>& lines) {
      return common < lines.size() ? Shown(lines[common]) : std::string("no more");
    };
    return "line " + std::to_string(common + 1) + ": expected " + lineOrNoMore(expected) + ", got " +
           lineOrNoMore(actual) + " (" + std::to_string(expected.size()) + " lines expected, " +
           std::to_string(actual.size()) + " got)";
  }
  return std::nullopt;
}

}  // namespace conformance
