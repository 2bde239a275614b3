#pragma once
// The settings of one conformance test, read from its test.toml: how many
// frames it runs, what it needs beyond plain playing, and how closely numbers
// in its output must match. Only the keys these need are read; the reader
// understands just enough of the format for them.
#include <cfloat>
#include <string>
#include <string_view>
#include <vector>

namespace conformance {

// What a test needs that the engine cannot give yet; such tests are skipped
// and counted apart. In the order a test with several needs is filed under.
enum class Need { None, Network, Sound, Display, PlayerOptions };

// What the table calls a need ("input events", ...); "" for None.
std::string_view NeedName(Need need);

// Numbers in the output may differ from the expected ones by up to
// `epsilon`, or by `maxRelative` of the larger one.
struct Approximations {
  double epsilon = DBL_EPSILON;
  double maxRelative = DBL_EPSILON;
  // Patterns whose captured groups are numbers compared as above; the rest
  // of a line they match must be equal.
  std::vector<std::string> numberPatterns;
};

struct TestSettings {
  int frames = 1;  // counting the first
  Need need = Need::None;
  bool approximate = false;  // an [approximations] section applies
  Approximations approximations;
};

// Tests ask for more frames than this only by mistake.
constexpr int kMostFrames = 10000;

// Reads test.toml text. Lines it cannot make out are passed over.
TestSettings ReadTestSettings(std::string_view text);

}  // namespace conformance
