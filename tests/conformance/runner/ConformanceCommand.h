#pragma once
// The plyvanto-conformance command: runs the conformance films of a corpus
// folder (../shared/conformance) in this process and prints the table of
// passes by group and how long the run took.
//
//   plyvanto-conformance CORPUS [--only TEXT] [--failures FILE] [--write-passing FILE]
//                               [--check LIST] [--film-seconds N]
//
// --only TEXT          runs only the tests whose id contains TEXT
// --failures FILE      writes the failing tests, one a line: id, tab, why
// --write-passing FILE writes the ids of the passing tests, one a line
// --check LIST         fails when a test listed in LIST (one id a line) no
//                      longer passes or is gone; names the passing tests it
//                      does not list
// --film-seconds N     stops a film still running after N seconds (10), and
//                      fails it; checked between frames
//
// Exit codes: 0 done (and the check passed), 1 the check failed or a file
// could not be read or written, 2 the arguments are wrong, 77 the corpus
// folder holds no tests (so a test runner can skip the check).
#include <ostream>
#include <string>
#include <vector>

namespace conformance {

constexpr int kNoCorpusExitCode = 77;

int RunConformanceCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace conformance
