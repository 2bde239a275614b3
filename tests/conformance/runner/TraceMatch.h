#pragma once
// Compares a film's trace output with the expected text, line by line: CRLF
// reads as LF and one final newline more or less makes no difference. With
// approximations, numbers in a line may differ a little.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/conformance/runner/TestSettings.h"

namespace conformance {

// The lines of a trace text as they are compared.
std::vector<std::string> TraceLines(std::string_view text);
// The lines traced, each of which may itself hold line breaks.
std::vector<std::string> TraceLines(const std::vector<std::string>& traced);
// The text without its lines that start with '#' (line ends included): notes
// in an expected file, not output.
std::string WithoutNotes(std::string_view text);

// Whether two numbers are close enough under the approximations.
bool Close(double actual, double expected, const Approximations& approximations);

// Where the lines first differ ("line 3: expected "a", got "b""), or nothing
// when they match. `approximations` may be null: then lines must be equal.
std::optional<std::string> FindDifference(const std::vector<std::string>& expected,
                                          const std::vector<std::string>& actual, const Approximations* approximations);

}  // namespace conformance
