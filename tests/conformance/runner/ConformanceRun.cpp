/*
 * Plays one conformance test from start to verdict, and RunTests applies it to a list in order. A
 * test with a need is skipped at once. Otherwise the expected text and the film are read, an
 * optional input script is wired in to act after each frame, and the film runs under a deadline.
 * The traced lines are then compared with the expected lines. Any read failure, run cut short or
 * first difference becomes a Failed result carrying the reason.
 */
#include "tests/conformance/runner/ConformanceRun.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "flash/swf/Film.h"
#include "flash/tools/InputFeed.h"
#include "flash/tools/TraceRun.h"
#include "tests/conformance/runner/TraceMatch.h"

namespace conformance {

namespace {

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TestResult Failed(std::string why) { return {Outcome::Failed, std::move(why)}; }

}  // namespace

TestResult RunTest(const ConformanceTest& test, const RunOptions& options) {
  // A skipped test still returns the need's name as its detail, so reports can count skips by
  // need.
  if (test.settings.need != Need::None) return {Outcome::Skipped, std::string(NeedName(test.settings.need))};
  const std::optional<std::string> expectedText = ReadText(test.expected);
  if (!expectedText) return Failed("cannot read " + test.expected.string());
  const swf::ReadResult read = swf::ReadFilmFile(test.film.string());
  if (!read.film) return Failed("cannot read the film: " + read.error);

  // The film's own folder is passed along with the film; `afterFrame` stays empty unless an input
  // script is given.
  flash::tools::TraceSurroundings surroundings{test.film.parent_path(), nullptr, {}};
  std::optional<flash::tools::InputFeed> input;
  if (!test.input.empty()) {
    // This default message is used when the input file cannot be read at all, since
    // ParseInputScript then never runs to fill in its own.
    std::string error = "cannot read it";
    std::optional<flash::tools::InputScript> script;
    if (const auto text = ReadText(test.input)) script = flash::tools::ParseInputScript(*text, &error);
    if (!script) return Failed(test.input.string() + ": " + error);
    input.emplace(std::move(*script));
    // The lambda keeps a reference to `input`, which stays alive until this function returns,
    // after RunForTrace is done with it.
    surroundings.afterFrame = [&input](movie::Movie& movie, int frame) { input->afterFrame(movie, frame); };
  }

  flash::tools::TraceGuard guard;
  // The deadline is set just before the run, so reading the film and the expected text does not
  // use up the film's time.
  guard.deadline = std::chrono::steady_clock::now() + options.filmTime;
  const flash::tools::TraceRun run = flash::tools::RunForTrace(read.film, test.settings.frames, guard, surroundings);
  if (run.cutShort) {
    return Failed("stopped after " + std::to_string(run.framesRun) + " of " + std::to_string(test.settings.frames) +
                  " frames: it ran too long or traced too much");
  }

  // Notes are stripped only when the test says its expected file may hold them. A "# ..." line in
  // another test's expected output still has to be traced.
  const std::vector<std::string> expected =
      TraceLines(test.expectedHasNotes ? WithoutNotes(*expectedText) : *expectedText);
  const Approximations* approximations = test.settings.approximate ? &test.settings.approximations : nullptr;
  std::vector<std::string> traced = run.lines;
  // A '\r' turned into '\n' here becomes a line break once TraceLines splits the traced lines.
  if (test.tracedCarriageReturnEndsLine) {
    for (std::string& line : traced) std::replace(line.begin(), line.end(), '\r', '\n');
  }
  if (auto difference = FindDifference(expected, TraceLines(traced), approximations)) {
    return Failed(std::move(*difference));
  }
  return {Outcome::Passed, {}};
}

std::vector<TestResult> RunTests(const std::vector<ConformanceTest>& tests, const RunOptions& options) {
  std::vector<TestResult> results;
  results.reserve(tests.size());
  for (const ConformanceTest& test : tests) results.push_back(RunTest(test, options));
  return results;
}

}  // namespace conformance
