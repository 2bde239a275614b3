/*
 * Defines the common-controls start-up as a function that does nothing.
 */
#include "common/CommonControls.h"

namespace common {

void InitCommonControls() noexcept {}

}  // namespace common
