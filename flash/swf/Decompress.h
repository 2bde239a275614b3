#pragma once
// Bounded decompression of film bodies. Neither function allocates more than
// `maxOutput` bytes of output, whatever the data claims, and both return what
// was decoded before the data ended or went wrong.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace swf {

struct Decompressed {
  std::vector<uint8_t> data;
  bool complete = false;  // the stream ended properly (or `maxOutput` bytes were produced)
  std::string error;      // what went wrong otherwise
};

// A zlib stream (the body of a "CWS" film).
Decompressed InflateZlib(std::span<const uint8_t> input, size_t maxOutput);

// Raw LZMA data with its 5 property bytes (the body of a "ZWS" film).
Decompressed DecompressLzma(std::span<const uint8_t, 5> properties, std::span<const uint8_t> input,
                            size_t maxOutput);

}  // namespace swf
