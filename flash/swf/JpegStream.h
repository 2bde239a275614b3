#pragma once
// Picture data of the JPEG bitmap tags, made ready for an ordinary decoder.
//
// Films store JPEG pictures in ways no decoder accepts as they are:
// DefineBits keeps its quantisation and Huffman tables apart, in the one
// JPEGTables tag of the film, and old authoring tools put a stray
// end-of-image/start-of-image pair (FF D9 FF D8) in front of the data, or
// between the tables and the picture. Joining the pieces into one stream with
// a single start and no early end makes a file any JPEG decoder reads.
#include <cstdint>
#include <span>
#include <vector>

#include "flash/swf/BitmapDefinitions.h"

namespace swf {

// What kind of picture file the bytes are, by their signature. Anything that
// is neither PNG nor GIF is taken for JPEG (the decoder will judge it).
BitmapFormat PictureFormat(std::span<const uint8_t> data);

// One JPEG stream from `tables` (may be empty) and `picture`: the marker
// segments before the first scan from both, without start/end markers, then
// the picture's scans as they stand. Bytes that are not marker segments
// where one is expected are kept as they are.
std::vector<uint8_t> JoinJpegStream(std::span<const uint8_t> tables, std::span<const uint8_t> picture);

}  // namespace swf
