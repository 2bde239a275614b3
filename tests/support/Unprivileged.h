#pragma once
// Tests of read-only files and folders must also hold when the suite runs as
// root, who may write anywhere. While this object lives, the process acts as the
// unprivileged user "nobody" (effective ids only; they are given back after).
// Files the test wants to reach must then be readable by others.
#include <sys/types.h>

namespace testsupport {

class ScopedUnprivileged {
 public:
  ScopedUnprivileged();
  ~ScopedUnprivileged();
  ScopedUnprivileged(const ScopedUnprivileged&) = delete;
  ScopedUnprivileged& operator=(const ScopedUnprivileged&) = delete;

 private:
  bool switched_ = false;
};

}  // namespace testsupport
