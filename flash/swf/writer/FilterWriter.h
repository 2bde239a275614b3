#pragma once
// Filter lists written the way PlaceObject3 stores them, for test films.
#include <cstdint>
#include <vector>

#include "flash/swf/Filters.h"

namespace swf::writer {

// A count, then each filter.
std::vector<uint8_t> FilterListBytes(const std::vector<swf::Filter>& filters);

}  // namespace swf::writer
