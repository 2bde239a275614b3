#pragma once
// Runs conformance tests in this process: each film is read, played headless
// for its frames with a host that records what it traces, and the lines are
// compared with the expected output.
#include <chrono>
#include <string>
#include <vector>

#include "tests/conformance/runner/Corpus.h"

namespace conformance {

enum class Outcome { Passed, Failed, Skipped };

struct TestResult {
  Outcome outcome = Outcome::Failed;
  // Why it failed (the first difference, an unreadable film, a run cut
  // short) or what it needs when skipped.
  std::string detail;
};

struct RunOptions {
  // A film still running after this long is stopped at the next frame and
  // fails: the engine bounds each frame's work, this bounds the frames.
  std::chrono::milliseconds filmTime{10000};
};

TestResult RunTest(const ConformanceTest& test, const RunOptions& options = {});

// The results of every test, in the order given.
std::vector<TestResult> RunTests(const std::vector<ConformanceTest>& tests, const RunOptions& options = {});

}  // namespace conformance
