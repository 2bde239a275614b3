/*
 * Splits one paragraph into lines by greedy word wrap: advances add up until a non-space character
 * would overflow, then the line ends after its last space, or before that character.
 */
#include "flash/movie/FieldLines.h"

namespace movie {

std::vector<WrappedLine> WrapLines(const std::vector<char32_t>& chars, const std::vector<double>& advances, bool wrap,
                                   double firstWidth, double width) {
  std::vector<WrappedLine> lines;
  size_t begin = 0;
  size_t lastBreak = 0;  // just after a space of the current line; 0: none
  double used = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    const double available = lines.empty() ? firstWidth : width;
    // Spaces never force a break, so they hang past the width; i > begin keeps at least one
    // character per line.
    if (wrap && chars[i] != U' ' && i > begin && used + advances[i] > available) {
      const size_t end = lastBreak > begin ? lastBreak : i;
      lines.push_back({begin, end});
      begin = end;
      lastBreak = 0;
      used = 0;
      // The word carried onto the new line is measured again there.
      for (size_t j = begin; j < i; ++j) used += advances[j];
    }
    used += advances[i];
    if (chars[i] == U' ') lastBreak = i + 1;
  }
  lines.push_back({begin, chars.size()});
  return lines;
}

}  // namespace movie
