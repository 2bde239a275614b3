#pragma once
// The tags an MP3 file carries about itself: an ID3v2 tag at its start
// (versions 2.2 to 2.4) and an ID3v1 tag in its last 128 bytes. Only the
// text frames are read (T***, and COMM for comments), in the file's order.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sound {

struct Id3Frame {
  std::string id;    // four letters ("TIT2"); ID3v2.2's three-letter ids are given their later names
  std::string text;  // UTF-8
};

// The text frames found (none for a file without tags). An ID3v1 tag is
// read only when there is no ID3v2 tag. Damaged tags give what could be read.
std::vector<Id3Frame> ReadId3Tags(std::span<const uint8_t> file);

// How many bytes an ID3v2 tag takes at the start of `file` (0 without one).
size_t Id3v2TagBytes(std::span<const uint8_t> file);

}  // namespace sound
