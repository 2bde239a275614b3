#pragma once
// Files a film's scripts fetch over the network (Sound.loadSound), as the
// program around the movie provides them: the movie only asks and, at a
// later tick, takes what came.
#include <cstdint>
#include <optional>
#include <string>

namespace movie {

class RemoteFiles {
 public:
  virtual ~RemoteFiles() = default;
  // Starts fetching the file at `address` (as the film wrote it); 0 when it
  // is not fetched from the network.
  virtual uint64_t start(const std::string& address) = 0;
  // The fetch's outcome once it is over, then forgotten: the bytes, or
  // nothing when it failed. nullopt while it runs.
  virtual std::optional<std::optional<std::string>> take(uint64_t fetch) = 0;
};

}  // namespace movie
