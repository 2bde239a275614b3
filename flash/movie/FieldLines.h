#pragma once
// How a text field sets its lines, shared by the measure scripts read
// (FieldMetrics) and the renderer's layout, so that both agree: the space
// between the box and the text, and word wrap.
#include <cstddef>
#include <vector>

namespace movie {

// The space the player leaves between a field's box and its text.
constexpr double kFieldGutter = 40;  // twips

struct WrappedLine {
  size_t begin = 0;
  size_t end = 0;  // one past the last character
};

// Greedy wrapping: a line ends after the last space that lets it fit, or
// inside a word too long for any line. Without `wrap`, one line.
std::vector<WrappedLine> WrapLines(const std::vector<char32_t>& chars, const std::vector<double>& advances, bool wrap,
                                   double firstWidth, double width);

}  // namespace movie
