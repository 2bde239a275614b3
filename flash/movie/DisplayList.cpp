/*
 * Looks up placed instances by depth. It also keeps a case-folded set of every name noted, so a
 * lookup by name can be ruled out before any scan.
 */
#include "flash/movie/DisplayList.h"

#include "flash/movie/Clip.h"

#include <cctype>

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

namespace {

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

void DisplayList::noteName(std::string_view name) {
  if (!name.empty()) namesGiven_.insert(Folded(name));
}

// The name is folded, so this only rules names out: a case-sensitive lookup that passes here may
// still find nothing.
bool DisplayList::mayHoldName(std::string_view name) const { return namesGiven_.contains(Folded(name)); }

}  // namespace movie
