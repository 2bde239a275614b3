// The runner over a small corpus made here: which tests it finds and how it
// files them, the table, the lists it writes and the check of a passing list.
#include "tests/conformance/runner/ConformanceCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "flash/swf/TagCodes.h"
#include "tests/conformance/runner/Corpus.h"
#include "flash/swf/writer/ActionWriter.h"
#include "flash/swf/writer/SwfWriter.h"
#include "tests/support/TempFolder.h"

namespace {

using swf::writer::Actions;
using swf::writer::SwfWriter;
using testsupport::TempFolder;

// A film of `version` that traces `first` in its first frame and `second`
// in its second.
std::string TracingFilm(int version, const std::string& first, const std::string& second) {
  // Each DoAction tag is closed by showFrame, so `first` is traced in frame 1 and `second` only
  // when frame 2 plays.
  SwfWriter film;
  film.version(uint8_t(version));
  film.tag(swf::DoAction, Actions().pushString(first).trace().body()).showFrame();
  film.tag(swf::DoAction, Actions().pushString(second).trace().body()).showFrame();
  return film.text();
}

// A corpus of seven tests: two ruffle tests pass (one over two frames), one
// fails, two are skipped; of the swfdec films one passes and one fails.
class ConformanceCorpus : public ::testing::Test {
 protected:
  ConformanceCorpus() {
    corpus.write("ruffle/avm1__one/test.swf", TracingFilm(8, "one", "two"));
    // With no test.toml, only one frame runs and the film traces just "one". The CRLF ending still
    // matches, since CRLF is read as LF.
    corpus.write("ruffle/avm1__one/output.txt", "one\r\n");
    corpus.write("ruffle/timeline__two/test.swf", TracingFilm(8, "one", "two"));
    corpus.write("ruffle/timeline__two/test.toml", "num_frames = 2\n");
    // Two frames give "one" then "two". The missing final newline does not matter, because one
    // final newline is ignored anyway.
    corpus.write("ruffle/timeline__two/output.txt", "one\ntwo");
    corpus.write("ruffle/avm1__wrong/test.swf", TracingFilm(8, "one", "two"));
    corpus.write("ruffle/avm1__wrong/output.txt", "eins\n");
    corpus.write("ruffle/avm1__clicks/test.swf", TracingFilm(8, "one", "two"));
    corpus.write("ruffle/avm1__clicks/output.txt", "one\n");
    // An input script that is an empty array. The film still traces "one", so this test passes.
    corpus.write("ruffle/avm1__clicks/input.json", "[]");
    corpus.write("ruffle/avm1__sound/test.swf", TracingFilm(8, "one", "two"));
    // Asks for audio, so the run skips it and never plays the film.
    corpus.write("ruffle/avm1__sound/test.toml", "[player_options]\nwith_audio = true\n");
    corpus.write("ruffle/avm1__sound/output.txt", "one\n");
    corpus.write("ruffle/avm1__nofilm/output.txt", "one\n");  // no test without a film
    // swfdec films run 11 frames: the film loops, so "b" comes back.
    corpus.write("swfdec/loop-6.swf", TracingFilm(6, "a", "b"));
    // The "# what runs" note is dropped. The five "a\nb\n" plus one "a\n" give 11 lines
    // alternating a, b, a, which matches 11 frames of a two-frame film that loops.
    corpus.write("swfdec/loop-6.swf.trace", "# what runs\n" + Repeat("a\nb\n", 5) + "a\n");
    corpus.write("swfdec/short-9.swf", TracingFilm(9, "a", "b"));
    corpus.write("swfdec/short-9.swf.trace", "a\n");
    corpus.write("swfdec/untraced-7.swf", TracingFilm(7, "a", "b"));  // no expected output: no test
  }

  static std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
  }

  struct Output {
    int code = 0;
    std::string out;
    std::string err;
  };

  // `arguments` is taken by value, so putting the corpus path first changes only this copy.
  Output Run(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), corpus.path());
    std::ostringstream out;
    std::ostringstream err;
    Output result;
    result.code = conformance::RunConformanceCommand(arguments, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
  }

  // The table's line for a group, its name and blanks taken out.
  static std::string Row(const std::string& table, const std::string& group) {
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
      // `rfind(..., 0) == 0` is a starts-with test. The trailing space stops "all" from matching a
      // longer group name that begins with it.
      if (line.rfind(group + ' ', 0) == 0) {
        std::istringstream cells(line.substr(group.size()));
        std::string row;
        // Joining the cells with single spaces makes the check independent of how wide the table's
        // columns are.
        for (std::string cell; cells >> cell;) row += (row.empty() ? "" : " ") + cell;
        return row;
      }
    }
    return "(no row)";
  }

  TempFolder corpus;
  // A separate folder for the lists the command writes and the check lists it reads.
  TempFolder output;
};

// Results come sorted by id. The film-less ruffle folder and the untraced swfdec film are absent.
// Ruffle groups come from the text before "__". The version 6 swfdec film files as "swfdec v6" and
// the version 9 one as "swfdec other".
TEST_F(ConformanceCorpus, FindsTheTestsAndFilesThem) {
  const std::vector<conformance::ConformanceTest> tests = conformance::FindTests(corpus.path());
  std::vector<std::string> found;
  for (const auto& test : tests) found.push_back(test.id + " | " + test.group);
  EXPECT_EQ(found, (std::vector<std::string>{
                       "ruffle/avm1__clicks | ruffle avm1", "ruffle/avm1__one | ruffle avm1",
                       "ruffle/avm1__sound | ruffle avm1", "ruffle/avm1__wrong | ruffle avm1",
                       "ruffle/timeline__two | ruffle timeline", "swfdec/loop-6.swf | swfdec v6",
                       "swfdec/short-9.swf | swfdec other"}));
}

TEST_F(ConformanceCorpus, PrintsPassesByGroup) {
  const Output result = Run({});
  EXPECT_EQ(result.code, 0) << result.err;
  // passed, run, skipped, total, passed of run, passed of all
  EXPECT_EQ(Row(result.out, "ruffle avm1"), "2 3 1 4 66.7% 50.0%");
  EXPECT_EQ(Row(result.out, "ruffle timeline"), "1 1 0 1 100.0% 100.0%");
  EXPECT_EQ(Row(result.out, "swfdec v6"), "1 1 0 1 100.0% 100.0%");
  // A group with no tests prints "-" for both shares rather than dividing by zero.
  EXPECT_EQ(Row(result.out, "swfdec v5"), "0 0 0 0 - -");
  EXPECT_EQ(Row(result.out, "swfdec other"), "0 1 0 1 0.0% 0.0%");
  // Across all groups 4 of the 6 tests run pass (66.7%), and 4 of all 7 (57.1%).
  EXPECT_EQ(Row(result.out, "all"), "4 6 1 7 66.7% 57.1%");
  // The indented rows count skipped tests by need: one needs sound, none needs the network.
  EXPECT_EQ(Row(result.out, "  sound"), "1");
  EXPECT_EQ(Row(result.out, "  network"), "0");
}

TEST_F(ConformanceCorpus, WritesThePassingAndFailingTests) {
  const std::string passing = output.file("passing.txt");
  const std::string failures = output.file("failures.txt");
  const Output result = Run({"--write-passing", passing, "--failures", failures});
  ASSERT_EQ(result.code, 0) << result.err;
  EXPECT_EQ(output.read("passing.txt"),
            "ruffle/avm1__clicks\nruffle/avm1__one\nruffle/timeline__two\nswfdec/loop-6.swf\n");
  // Each failure is its id, a tab, then the first difference; lines are sorted by id like the
  // passing list.
  EXPECT_EQ(output.read("failures.txt"),
            "ruffle/avm1__wrong\tline 1: expected \"eins\", got \"one\"\n"
            "swfdec/short-9.swf\tline 2: expected no more, got \"b\" (1 lines expected, 11 got)\n");
}

TEST_F(ConformanceCorpus, OnlyRunsTheTestsNamed) {
  // --only matches any id containing the text, so both swfdec tests run and one of them passes.
  const Output result = Run({"--only", "swfdec/"});
  EXPECT_EQ(Row(result.out, "all"), "1 2 0 2 50.0% 50.0%");
}

struct CheckCase {
  const char* name;
  const char* list;
  int code;
  std::vector<std::string> saysOut;  // pieces the output must hold
};

// The check cases reuse the corpus fixture and add a parameter to it.
class ConformanceCheck : public ConformanceCorpus, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(ConformanceCheck, FailsOnlyWhenAListedTestNoLongerPasses) {
  const std::string list = output.write("list.txt", GetParam().list);
  const Output result = Run({"--check", list});
  EXPECT_EQ(result.code, GetParam().code) << result.out;
  // Each piece is looked up anywhere in standard output, so the cases fix key phrases rather than
  // the whole report.
  for (const std::string& piece : GetParam().saysOut) EXPECT_NE(result.out.find(piece), std::string::npos) << piece;
}

// Notes, blank lines, CRLF and leading blanks are ignored in a list. A passing test left off the
// list is only mentioned and does not fail the check. A listed test that is skipped counts as no
// longer passing, and an unknown id is reported apart as not in the corpus.
const CheckCase kChecks[] = {
    {"AllListedPass", "ruffle/avm1__one\nruffle/timeline__two\nswfdec/loop-6.swf\n", 0, {"every test listed"}},
    {"NotesAndBlankLinesAreSkipped", "# passing\n\nruffle/avm1__one\r\n  swfdec/loop-6.swf\n", 0,
     {"passing but not listed yet", "  ruffle/timeline__two\n"}},
    {"AListedTestFails", "ruffle/avm1__one\nruffle/avm1__wrong\n", 1,
     {"no longer passing (1):\n  ruffle/avm1__wrong\n"}},
    {"AListedTestIsSkipped", "ruffle/avm1__sound\n", 1, {"no longer passing (1):\n  ruffle/avm1__sound\n"}},
    {"AListedTestIsGone", "ruffle/avm1__gone\n", 1, {"not in the corpus (1):\n  ruffle/avm1__gone\n"}},
};

INSTANTIATE_TEST_SUITE_P(Conformance, ConformanceCheck, ::testing::ValuesIn(kChecks),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ConformanceCommand, WithoutACorpusItAsksToBeSkipped) {
  TempFolder empty;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(conformance::RunConformanceCommand({empty.file("missing")}, out, err), conformance::kNoCorpusExitCode);
  // A path that does not exist and an empty folder both give the skip code.
  EXPECT_EQ(conformance::RunConformanceCommand({empty.path()}, out, err), conformance::kNoCorpusExitCode);
}

TEST(ConformanceCommand, WrongArgumentsAreSaidSo) {
  // The five cases are: no corpus; two corpora; --check with no value; --film-seconds below its
  // range; and an unknown option.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {}, {"a", "b"}, {"a", "--check"}, {"a", "--film-seconds", "0"}, {"a", "--frames", "3"}}) {
    std::ostringstream out;
    std::ostringstream err;
    // Streaming the argument count names the case that failed.
    EXPECT_EQ(conformance::RunConformanceCommand(arguments, out, err), 2) << arguments.size();
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("usage: plyvanto-conformance"), std::string::npos);
  }
}

}  // namespace
