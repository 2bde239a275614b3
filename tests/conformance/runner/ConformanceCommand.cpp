/*
 * Runs one conformance pass from command-line arguments: ParseArguments turns them into a Request,
 * an optional check list is read, FindTests collects the corpus, the --only filter trims it, and
 * RunTests plays each film. The tests and their results go, index by index, to the table printer,
 * the optional failure and passing lists, and the optional check against the list read at the
 * start. Wrong arguments stop the command before anything is read (exit 2). An unreadable check
 * list stops it before any film runs (exit 1). A corpus with no tests stops it before the filter
 * (exit 77).
 */
#include "tests/conformance/runner/ConformanceCommand.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "tests/conformance/runner/ConformanceRun.h"
#include "tests/conformance/runner/Corpus.h"
#include "tests/conformance/runner/Report.h"

namespace conformance {

namespace {

// Appended after the problem on every argument error, so each error line carries the whole syntax.
constexpr const char* kUsage =
    "usage: plyvanto-conformance CORPUS [--only TEXT] [--failures FILE] [--write-passing FILE] [--check LIST]"
    " [--film-seconds N]";

// An empty `only` matches every id, because `find("")` returns 0 rather than npos.
struct Request {
  std::string corpus;
  std::string only;
  std::optional<std::string> failuresFile;
  std::optional<std::string> passingFile;
  std::optional<std::string> checkList;
  int filmSeconds = 10;
};

// from_chars must consume the whole text, so "5s", " 5" and "" all fail. The bounds are inclusive:
// with 1 and 3600, "0" and "3601" fail and "1" passes.
std::optional<int> Count(const std::string& text, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest)
    return std::nullopt;
  return value;
}

// The request, or the problem with the arguments.
std::optional<Request> ParseArguments(const std::vector<std::string>& arguments, std::string& problem) {
  Request request;
  bool haveCorpus = false;
  // An option given twice keeps its last value. Any argument not starting with "--" (even "-x") is
  // taken as the corpus folder.
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool takesValue = argument == "--only" || argument == "--failures" || argument == "--write-passing" ||
                            argument == "--check" || argument == "--film-seconds";
    if (takesValue) {
      if (i + 1 == arguments.size()) {
        problem = argument + " needs a value";
        return std::nullopt;
      }
      // The pre-increment consumes the value, so the loop does not read it again as an argument.
      const std::string& value = arguments[++i];
      if (argument == "--only") request.only = value;
      if (argument == "--failures") request.failuresFile = value;
      if (argument == "--write-passing") request.passingFile = value;
      if (argument == "--check") request.checkList = value;
      if (argument == "--film-seconds") {
        const auto seconds = Count(value, 1, 3600);
        if (!seconds) {
          problem = "--film-seconds takes 1 to 3600";
          return std::nullopt;
        }
        request.filmSeconds = *seconds;
      }
    } else if (argument.starts_with("--")) {
      problem = "unknown option " + argument;
      return std::nullopt;
    } else if (haveCorpus) {
      problem = "one corpus folder only";
      return std::nullopt;
    } else {
      request.corpus = argument;
      haveCorpus = true;
    }
  }
  if (!haveCorpus) {
    problem = "the corpus folder is needed";
    return std::nullopt;
  }
  return request;
}

// Binary mode keeps each "\n" as written. Closing before the check means a failed flush also
// counts as a failed write.
bool WriteFile(const std::string& path, const std::string& text, std::ostream& err) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    err << "plyvanto-conformance: cannot write " << path << '\n';
    return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

int RunConformanceCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::string problem;
  const std::optional<Request> request = ParseArguments(arguments, problem);
  if (!request) {
    err << "plyvanto-conformance: " << problem << "; " << kUsage << '\n';
    return 2;
  }
  std::vector<std::string> listed;
  // The list is read before the run, so an unreadable list costs no film time. It is filtered by
  // the same --only text as the tests, so a listed id outside the filter is not reported as gone.
  if (request->checkList) {
    const std::optional<std::string> list = ReadFile(*request->checkList);
    if (!list) {
      err << "plyvanto-conformance: cannot read " << *request->checkList << '\n';
      return 1;
    }
    listed = ReadIdList(*list);
    std::erase_if(listed, [&](const std::string& id) { return id.find(request->only) == std::string::npos; });
  }

  // The timing starts before FindTests, so the seconds printed include finding the corpus as well
  // as running it.
  const auto start = std::chrono::steady_clock::now();
  std::vector<ConformanceTest> tests = FindTests(request->corpus);
  // This check comes before the --only filter, so an --only that matches nothing still prints a
  // table of zeros and exits 0, not 77.
  if (tests.empty()) {
    err << "plyvanto-conformance: no conformance tests in " << request->corpus << '\n';
    return kNoCorpusExitCode;
  }
  // After this erase, `tests` and the `results` built from it share indexes, which the table,
  // lists and check rely on.
  std::erase_if(tests, [&](const ConformanceTest& test) { return test.id.find(request->only) == std::string::npos; });

  RunOptions options;
  options.filmTime = std::chrono::seconds(request->filmSeconds);
  const std::vector<TestResult> results = RunTests(tests, options);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

  PrintTable(out, CountResults(tests, results));
  char timing[80];
  std::snprintf(timing, sizeof timing, "\n%zu tests in %.1f s\n", tests.size(), took.count());
  out << timing;

  bool written = true;
  // The `&=` still tries the second file when the first fails, and either failure makes the exit
  // code 1.
  if (request->failuresFile) written &= WriteFile(*request->failuresFile, FailureList(tests, results), err);
  if (request->passingFile) written &= WriteFile(*request->passingFile, PassingList(tests, results), err);
  int code = written ? 0 : 1;
  // The check report is printed after the table and the timing. A failed check sets 1 even when
  // both lists were written.
  if (request->checkList) {
    out << '\n';
    const CheckReport report = CheckPassing(listed, tests, results);
    PrintCheck(out, report, *request->checkList);
    if (!report.ok()) code = 1;
  }
  return code;
}

}  // namespace conformance
