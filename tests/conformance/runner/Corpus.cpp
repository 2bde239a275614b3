/*
 * Walks the two layouts of the corpus folder and builds one ConformanceTest for each film that has
 * its expected output beside it, then sorts them all by id so that runs and lists come out in the
 * same order every time. A ruffle test takes its group from the part of its folder name before
 * "__" and its settings from test.toml. A swfdec test takes its group from the version byte in the
 * film's header and gets a fixed frame count. GroupOrder gives the table's rows: the fixed groups
 * first, then any others that were found.
 */
#include "tests/conformance/runner/Corpus.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

namespace conformance {

namespace {

namespace fs = std::filesystem;

// These rows always head the table, in this order, even when no test falls into them.
const std::vector<std::string> kKnownGroups = {"ruffle avm1", "ruffle timeline", "swfdec v5",   "swfdec v6",
                                               "swfdec v7",   "swfdec v8",       "swfdec other"};

// A file that cannot be opened reads as empty, so a test without a test.toml gets the default
// settings.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The version byte of a film's header; 0 when the file is no film.
int FilmVersion(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  char start[4] = {};
  // A file shorter than four bytes counts as no film.
  if (!file.read(start, sizeof start)) return 0;
  const std::string signature(start, 3);
  if (signature != "FWS" && signature != "CWS" && signature != "ZWS") return 0;
  // The cast keeps a byte above 127 from turning negative.
  return static_cast<unsigned char>(start[3]);
}

std::string SwfdecGroup(int version) {
  // Version 6 gives "swfdec v6"; version 9, or 0 for a file that is no film, gives "swfdec other".
  return version >= 5 && version <= 8 ? "swfdec v" + std::to_string(version) : "swfdec other";
}

void AddRuffleTests(const fs::path& folder, std::vector<ConformanceTest>& tests) {
  std::error_code error;
  // With the error_code overload, a missing folder yields no entries instead of throwing.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const fs::path film = entry.path() / "test.swf";
    if (!entry.is_directory(error) || !fs::is_regular_file(film, error)) continue;
    const std::string name = entry.path().filename().string();
    const size_t separator = name.find("__");
    ConformanceTest test;
    test.id = "ruffle/" + name;
    // "avm1__add2" gives "ruffle avm1"; a name without "__", such as "misc", gives "ruffle other".
    test.group = "ruffle " + (separator == std::string::npos ? std::string("other") : name.substr(0, separator));
    test.film = film;
    test.expected = entry.path() / "output.txt";
    test.tracedCarriageReturnEndsLine = true;
    test.settings = ReadTestSettings(ReadText(entry.path() / "test.toml"));
    // Without an input.json the path stays empty, which means no events are fed.
    if (fs::exists(entry.path() / "input.json", error)) test.input = entry.path() / "input.json";
    tests.push_back(std::move(test));
  }
}

void AddSwfdecTests(const fs::path& folder, std::vector<ConformanceTest>& tests) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const fs::path& film = entry.path();
    fs::path expected = film;
    expected += ".trace";
    // "array-5.swf" is taken only when "array-5.swf.trace" sits beside it.
    if (film.extension() != ".swf" || !entry.is_regular_file(error) || !fs::is_regular_file(expected, error)) continue;
    ConformanceTest test;
    test.id = "swfdec/" + film.filename().string();
    test.group = SwfdecGroup(FilmVersion(film));
    test.film = film;
    test.expected = expected;
    test.expectedHasNotes = true;
    test.settings.frames = kSwfdecFrames;
    tests.push_back(std::move(test));
  }
}

}  // namespace

std::vector<ConformanceTest> FindTests(const fs::path& corpus) {
  std::vector<ConformanceTest> tests;
  AddRuffleTests(corpus / "ruffle", tests);
  AddSwfdecTests(corpus / "swfdec", tests);
  // Ids are unique, and every "ruffle/" id sorts before every "swfdec/" id.
  std::sort(tests.begin(), tests.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return tests;
}

std::vector<std::string> GroupOrder(const std::vector<ConformanceTest>& tests) {
  std::set<std::string> others;
  for (const ConformanceTest& test : tests) {
    // The std::set both sorts the unknown groups and drops duplicates.
    if (std::find(kKnownGroups.begin(), kKnownGroups.end(), test.group) == kKnownGroups.end())
      others.insert(test.group);
  }
  std::vector<std::string> order = kKnownGroups;
  order.insert(order.end(), others.begin(), others.end());
  return order;
}

}  // namespace conformance
