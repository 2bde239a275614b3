#pragma once
// What a conformance run reports: the table of passes by group, the lists of
// passing and failing tests, and the check of a committed list of passing
// tests against the run.
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/conformance/runner/ConformanceRun.h"

namespace conformance {

struct Counts {
  int passed = 0;
  int failed = 0;
  int skipped = 0;
  int run() const { return passed + failed; }
  int total() const { return passed + failed + skipped; }
};

struct Tally {
  std::vector<std::pair<std::string, Counts>> groups;  // in the table's order
  Counts all;
  std::vector<std::pair<Need, int>> skippedByNeed;  // every need, in order
};

// `results` holds one result per test, in the same order.
Tally CountResults(const std::vector<ConformanceTest>& tests, const std::vector<TestResult>& results);

// The table: per group passed, run, skipped and total, and the share passed
// of those run and of all (a skipped test counts as not passing there); then
// the skipped tests by what they need.
void PrintTable(std::ostream& out, const Tally& tally);

// The ids of the passing tests, one a line, sorted.
std::string PassingList(const std::vector<ConformanceTest>& tests, const std::vector<TestResult>& results);
// The failing tests, one a line: the id, a tab, and why.
std::string FailureList(const std::vector<ConformanceTest>& tests, const std::vector<TestResult>& results);

// The ids of a list file: one a line; blank lines and lines starting with '#' are passed over.
std::vector<std::string> ReadIdList(std::string_view text);

struct CheckReport {
  std::vector<std::string> noLongerPassing;  // listed, but failed or skipped
  std::vector<std::string> notInCorpus;      // listed, but no such test
  std::vector<std::string> newlyPassing;     // passing, but not listed
  bool ok() const { return noLongerPassing.empty() && notInCorpus.empty(); }
};

CheckReport CheckPassing(const std::vector<std::string>& listed, const std::vector<ConformanceTest>& tests,
                         const std::vector<TestResult>& results);
// Names the tests of each kind; says when all listed tests pass.
void PrintCheck(std::ostream& out, const CheckReport& report, std::string_view listName);

}  // namespace conformance
