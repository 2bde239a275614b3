#pragma once

namespace common {

// Start-up of the system's common controls, called first by every program.
// Qt needs no such step on this platform, so it does nothing and cannot fail.
void InitCommonControls() noexcept;

}  // namespace common
