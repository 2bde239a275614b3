#pragma once
// The conformance films and their expected output, as found in the corpus
// folder (../shared/conformance):
//
//   ruffle/<group>__<name>/test.swf, output.txt, test.toml (optional), input.json (optional)
//   swfdec/<name>.swf beside <name>.swf.trace; 11 frames each
//
// Tests are named by their path in the corpus: "ruffle/avm1__add2",
// "swfdec/array-5.swf".
#include <filesystem>
#include <string>
#include <vector>

#include "tests/conformance/runner/TestSettings.h"

namespace conformance {

// swfdec's films run their first frame and ten more.
constexpr int kSwfdecFrames = 11;

struct ConformanceTest {
  std::string id;
  // Where the table counts it: "ruffle avm1", "ruffle timeline", "swfdec v5"
  // to "swfdec v8" by the version in the film's header, "swfdec other".
  std::string group;
  std::filesystem::path film;
  std::filesystem::path expected;
  bool expectedHasNotes = false;  // lines starting with '#' are no output
  // The log the expected output came from ended a line at every carriage
  // return the film traced, so "a\r\nb" reads as three lines.
  bool tracedCarriageReturnEndsLine = false;
  std::filesystem::path input;    // mouse and key events to feed, when not empty
  TestSettings settings;
};

// Every test in the corpus, sorted by id; none when the folder holds none.
std::vector<ConformanceTest> FindTests(const std::filesystem::path& corpus);

// The groups in the order the table shows them: the known ones first, then
// any other in the order of their names.
std::vector<std::string> GroupOrder(const std::vector<ConformanceTest>& tests);

}  // namespace conformance
