/*
 * Keeps the installed Desktop; desktop() creates a QtDesktop when none is installed.
 */
#include "platform/Desktop.h"

#include <memory>

#include "platform/QtDesktop.h"

namespace platform {
namespace {
Desktop* installed = nullptr;
}

Desktop& desktop() {
  if (!installed) {
    static std::unique_ptr<QtDesktop> fallback;
    fallback = std::make_unique<QtDesktop>();
    installed = fallback.get();
  }
  return *installed;
}

// Not owned; nullptr makes the next desktop() replace any earlier fallback.
void installDesktop(Desktop* replacement) { installed = replacement; }

}  // namespace platform
