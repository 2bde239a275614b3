#pragma once
// Shared helpers of the timeline tests: reading a written film into a movie,
// keeping what it traces, and describing display lists as text, so a
// mismatch prints readably.
#include <memory>
#include <string>
#include <vector>

#include "flash/movie/Movie.h"
#include "flash/script/ScriptTargets.h"
#include "flash/swf/writer/SwfWriter.h"

namespace movietest {

// Keeps the lines a film traces; nothing else it asks for leaves it.
class RecordingHost final : public script::Host {
 public:
  void openInBrowser(const std::string&, const std::string&) override {}
  void toggleQuality() override {}
  void stopSounds() override {}
  void trace(const std::string& line) override { traced.push_back(line); }
  std::vector<std::string> traced;
};

std::shared_ptr<const swf::Film> Read(const swf::writer::SwfWriter& writer);
std::unique_ptr<movie::Movie> Load(const swf::writer::SwfWriter& writer, movie::Limits limits = {});

// A 100-twip square shape of the given red level.
swf::writer::ShapeBuilder Square(uint8_t red);

// "depth:cID m(a,b,c,d,tx,ty) ..." per instance. With `deep`, placed sprites
// add their frame and their own list in braces.
std::string Describe(const movie::DisplayList& list, bool deep);

// All instances, nested ones included.
int CountInstances(const movie::DisplayList& list);
// How many sprite levels the deepest instance sits under.
int NestingDepth(const movie::DisplayList& list);

}  // namespace movietest
