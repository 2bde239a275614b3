#include "flash/movie/DisplayList.h"

#include "flash/movie/Clip.h"

namespace movie {

// Defined here, where Clip is complete, so that unique_ptr<Clip> can be destroyed.
PlacedInstance::PlacedInstance() = default;
PlacedInstance::~PlacedInstance() = default;
PlacedInstance::PlacedInstance(PlacedInstance&&) noexcept = default;
PlacedInstance& PlacedInstance::operator=(PlacedInstance&&) noexcept = default;

const PlacedInstance* DisplayList::at(Depth depth) const {
  const auto it = instances_.find(depth);
  return it == instances_.end() ? nullptr : &it->second;
}

PlacedInstance* DisplayList::at(Depth depth) {
  const auto it = instances_.find(depth);
  return it == instances_.end() ? nullptr : &it->second;
}

}  // namespace movie
