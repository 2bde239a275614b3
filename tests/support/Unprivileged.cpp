/*
 * When running as root, switches the effective group and user ids to kNobody for the object's
 * lifetime; group goes first, since a non-root effective user cannot change it.
 */
#include "tests/support/Unprivileged.h"

#include <unistd.h>

#include <stdexcept>

namespace testsupport {

namespace {
constexpr uid_t kNobody = 65534;
}

ScopedUnprivileged::ScopedUnprivileged() {
  if (::geteuid() != 0) return;
  if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) throw std::runtime_error("cannot act as nobody");
  switched_ = true;
}

ScopedUnprivileged::~ScopedUnprivileged() {
  if (!switched_) return;
  // The user id comes back first, because only root may then restore the group.
  if (::seteuid(0) != 0 || ::setegid(0) != 0) std::terminate();
}

}  // namespace testsupport
