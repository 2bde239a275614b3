/*
 * Turns per-test outcomes into a table of counts by group, lists of passing and failing ids, and a
 * comparison against a committed list of passing ids. Tests and results are paired by index, and
 * each loop stops at the shorter of the two vectors. CountResults fills the Tally that PrintTable
 * formats. ReadIdList parses the committed list, CheckPassing compares it with the run, and
 * PrintCheck writes out the CheckReport.
 */
#include "tests/conformance/runner/Report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace conformance {

namespace {

// The order of the skip summary; None is left out because a skipped test always has some need.
constexpr Need kNeeds[] = {Need::Network, Need::Sound, Need::Display, Need::PlayerOptions};

// "12.5%", or "-" when there is nothing to share.
std::string Share(int part, int whole) {
  // This covers a group where nothing ran, which would otherwise divide by zero.
  if (whole == 0) return "-";
  char text[16];
  // For example, 1 passed of 8 gives 12.5, printed as "12.5%".
  std::snprintf(text, sizeof text, "%.1f%%", 100.0 * part / whole);
  return text;
}

std::string Row(std::string_view name, const Counts& counts) {
  char text[160];
  // The name is a string_view that need not end in a null, so its length is passed as the
  // precision; the width then pads it to 18 columns.
  std::snprintf(text, sizeof text, "%-18.*s %7d %7d %8d %7d %11s %13s\n", int(name.size()), name.data(), counts.passed,
                counts.run(), counts.skipped, counts.total(), Share(counts.passed, counts.run()).c_str(),
                Share(counts.passed, counts.total()).c_str());
  return text;
}

// Each outcome raises exactly one counter, so total() equals the number of results added.
void Add(Counts& counts, Outcome outcome) {
  switch (outcome) {
    case Outcome::Passed:
      ++counts.passed;
      break;
    case Outcome::Failed:
      ++counts.failed;
      break;
    case Outcome::Skipped:
      ++counts.skipped;
      break;
  }
}

void PrintNames(std::ostream& out, std::string_view heading, const std::vector<std::string>& ids) {
  // A heading with an empty list would only be noise, so it is left out.
  if (ids.empty()) return;
  out << heading << " (" << ids.size() << "):\n";
  for (const std::string& id : ids) out << "  " << id << '\n';
}

}  // namespace

Tally CountResults(const std::vector<ConformanceTest>& tests, const std::vector<TestResult>& results) {
  std::map<std::string, Counts> byGroup;
  std::map<Need, int> byNeed;
  Tally tally;
  // The results pair with tests by index; any extra entries on either side are ignored.
  for (size_t i = 0; i < tests.size() && i < results.size(); ++i) {
    Add(byGroup[tests[i].group], results[i].outcome);
    Add(tally.all, results[i].outcome);
    // A skipped test is filed under the single need its settings record.
    if (results[i].outcome == Outcome::Skipped) ++byNeed[tests[i].settings.need];
  }
  // operator[] creates zeroed counts for a group that no test reached, so every known group still
  // gets its row.
  for (const std::string& group : GroupOrder(tests)) tally.groups.emplace_back(group, byGroup[group]);
  // The same applies here: a need with no skipped tests prints a count of 0.
  for (const Need need : kNeeds) tally.skippedByNeed.emplace_back(need, byNeed[need]);
  return tally;
}

void PrintTable(std::ostream& out, const Tally& tally) {
  char heading[160];
  std::snprintf(heading, sizeof heading, "%-18s %7s %7s %8s %7s %11s %13s\n", "group", "passed", "run", "skipped",
                "total", "passed/run", "passed/total");
  out << heading;
  for (const auto& [group, counts] : tally.groups) out << Row(group, counts);
  out << Row("all", tally.all);
  out << "\nskipped, as they need what the engine lacks:\n";
  for (const auto& [need, count] : tally.skippedByNeed) {
    char line[160];
    const std::string_view name = NeedName(need);
    // The names are padded to 42 columns so the counts line up.
    std::snprintf(line, sizeof line, "  %-42.*s %5d\n", int(name.size()), name.data(), count);
    out << line;
  }
}

std::string PassingList(const std::vector<ConformanceTest>& tests, const std::vector<TestResult>& results) {
  std::vector<std::string> ids;
  for (size_t i = 0; i < tests.size() && i < results.size(); ++i) {
    if (results[i].outcome == Outcome::Passed) ids.push_back(tests[i].id);
  }
  // Sorting here keeps the list ordered whatever order the tests came in.
  std::sort(ids.begin(), ids.end());
  std::string list;
  for (const std::string& id : ids) list += id + '\n';
  return list;
}

std::string FailureList(const std::vector<ConformanceTest>& tests, const std::vector<TestResult>& results) {
  std::string list;
  for (size_t i = 0; i < tests.size() && i < results.size(); ++i) {
    // This list keeps the order of the tests, and the detail follows the id after a tab.
    if (results[i].outcome == Outcome::Failed) list += tests[i].id + '\t' + results[i].detail + '\n';
  }
  return list;
}

std::vector<std::string> ReadIdList(std::string_view text) {
  std::vector<std::string> ids;
  size_t start = 0;
  // The last line is read even without a final newline.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // '#' is checked after trimming, so an indented comment is skipped too.
    if (!line.empty() && line.front() != '#') ids.emplace_back(line);
  }
  return ids;
}

CheckReport CheckPassing(const std::vector<std::string>& listed, const std::vector<ConformanceTest>& tests,
                         const std::vector<TestResult>& results) {
  // The keys view into the tests' ids, so `tests` must outlive this map.
  std::map<std::string_view, Outcome> outcomes;
  for (size_t i = 0; i < tests.size() && i < results.size(); ++i) outcomes[tests[i].id] = results[i].outcome;
  CheckReport report;
  // The set drops repeated ids, so a listed id is reported once, and the views point into
  // `listed`.
  const std::set<std::string_view> listedIds(listed.begin(), listed.end());
  for (const std::string_view id : listedIds) {
    const auto found = outcomes.find(id);
    if (found == outcomes.end()) {
      report.notInCorpus.emplace_back(id);
    } else if (found->second != Outcome::Passed) {
      report.noLongerPassing.emplace_back(id);
    }
  }
  // The map iterates in id order, so newlyPassing comes out sorted.
  for (const auto& [id, outcome] : outcomes) {
    if (outcome == Outcome::Passed && !listedIds.contains(id)) report.newlyPassing.emplace_back(id);
  }
  return report;
}

void PrintCheck(std::ostream& out, const CheckReport& report, std::string_view listName) {
  PrintNames(out, "listed as passing but no longer passing", report.noLongerPassing);
  PrintNames(out, "listed as passing but not in the corpus", report.notInCorpus);
  PrintNames(out, "passing but not listed yet (add them with --write-passing)", report.newlyPassing);
  // ok() ignores newlyPassing: a passing test that is not yet listed is reported but does not fail
  // the check.
  if (report.ok()) out << "every test listed in " << listName << " passes\n";
}

}  // namespace conformance
