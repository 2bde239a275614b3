#include "common/ProcessBounds.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

// Runs `work` in a child process with `bounds`; its exit code, or -1 when a
// signal ended it.
template <class Work>
int RunBounded(const common::ProcessBounds& bounds, Work work) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!common::BoundThisProcess(bounds)) ::_exit(90);
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 0 when 256 MiB could be had and written, 1 when the system refused them.
int TakeMuchMemory() {
  constexpr std::size_t kBytes = std::size_t(256) << 20;
  void* block = std::malloc(kBytes);
  if (block == nullptr) return 1;
  std::memset(block, 1, kBytes);
  std::free(block);
  return 0;
}

TEST(ProcessBounds, MemoryPastTheBoundIsRefused) {
  if (!common::CanBoundMemory()) GTEST_SKIP() << "AddressSanitizer build";
  EXPECT_EQ(RunBounded({0, std::size_t(64) << 20}, TakeMuchMemory), 1);
  EXPECT_EQ(RunBounded({0, std::size_t(1) << 30}, TakeMuchMemory), 0);
}

TEST(ProcessBounds, NoBoundsChangeNothing) {
  EXPECT_EQ(RunBounded({}, [] { return 7; }), 7);
}

}  // namespace
