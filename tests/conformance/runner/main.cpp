// plyvanto-conformance: runs the conformance films (see ConformanceCommand.h).
#include <iostream>
#include <string>
#include <vector>

#include "tests/conformance/runner/ConformanceCommand.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return conformance::RunConformanceCommand(arguments, std::cout, std::cerr);
}
