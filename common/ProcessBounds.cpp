#include "common/ProcessBounds.h"

#include <sys/resource.h>
#include <unistd.h>

namespace common {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

bool Lower(int resource, rlim_t value) {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0) return false;
  // Never raise a bound that is already tighter.
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < value) value = limit.rlim_max;
  limit.rlim_cur = value;
  limit.rlim_max = value;
  return ::setrlimit(resource, &limit) == 0;
}

}  // namespace

bool CanBoundMemory() { return !kAddressSanitizer; }

bool BoundThisProcess(const ProcessBounds& bounds) {
  bool ok = true;
  if (bounds.seconds > 0) {
    ok = Lower(RLIMIT_CPU, bounds.seconds) && ok;
    // Time on the clock too: a process that waits uses no processor time.
    ::alarm(bounds.seconds);
  }
  if (bounds.memoryBytes > 0 && CanBoundMemory()) ok = Lower(RLIMIT_DATA, bounds.memoryBytes) && ok;
  return ok;
}

}  // namespace common
