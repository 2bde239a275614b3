#pragma once
// Shared helpers of the timeline tests: reading a written film into a movie
// and describing display lists as text, so a mismatch prints readably.
#include <memory>
#include <string>

#include "flash/movie/Movie.h"
#include "flash/swf/writer/SwfWriter.h"

namespace movietest {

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
