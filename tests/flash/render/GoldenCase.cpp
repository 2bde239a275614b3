/*
 * Collects the golden-case makers registered at start-up; AllCases calls each one and returns the
 * cases sorted by name, so the order never depends on registration order.
 */
#include "tests/flash/render/GoldenCase.h"

#include <algorithm>

namespace goldentest {

namespace {
// A function-local static is built on first use, so Register calls made from other files' static
// initialisers find it ready whatever order those files initialise in.
std::vector<GoldenCase (*)()>& Makers() {
  static std::vector<GoldenCase (*)()> makers;
  return makers;
}
}  // namespace

bool Register(GoldenCase (*make)()) {
  Makers().push_back(make);
  return true;
}

std::vector<GoldenCase> AllCases() {
  std::vector<GoldenCase> cases;
  for (auto* make : Makers()) cases.push_back(make());
  std::sort(cases.begin(), cases.end(), [](const GoldenCase& a, const GoldenCase& b) { return a.name < b.name; });
  return cases;
}

}  // namespace goldentest
