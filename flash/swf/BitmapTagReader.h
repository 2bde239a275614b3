#pragma once
// Reads the bitmap tags into bitmap characters.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "flash/swf/BitReader.h"
#include "flash/swf/BitmapDefinitions.h"

namespace swf {

// A DefineBits, DefineBitsJPEG2/3/4 or DefineBitsLossless/Lossless2 body.
// `jpegTables` are the film's JPEGTables (DefineBits only). Returns null and
// says why in `problem` when the tag cannot give a bitmap (too large a size,
// an unknown pixel layout); `body`'s error flag tells whether it was cut short.
std::shared_ptr<BitmapDefinition> ReadBitmapTag(uint16_t code, BitReader& body, std::span<const uint8_t> jpegTables,
                                                std::string& problem);

}  // namespace swf
