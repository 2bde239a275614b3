#include "flash/swf/Decompress.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace swf {

namespace {

// Output grows in steps, so a film that declares a huge length but holds
// little data costs only what it really decompresses to.
constexpr size_t kChunk = 64 * 1024;

void growOutput(std::vector<uint8_t>& out, size_t used, size_t maxOutput) {
  const size_t wanted = std::min(maxOutput, std::max(used + kChunk, used * 2));
  out.resize(wanted);
}

}  // namespace

Decompressed InflateZlib(std::span<const uint8_t> input, size_t maxOutput) {
  Decompressed result;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) {
    result.error = "the zlib decoder could not start";
    return result;
  }
  stream.next_in = const_cast<Bytef*>(input.data());  // zlib's API is not const-correct
  stream.avail_in = static_cast<uInt>(std::min<size_t>(input.size(), UINT_MAX));
  size_t used = 0;
  int status = Z_OK;
  while (used < maxOutput) {
    if (used == result.data.size()) growOutput(result.data, used, maxOutput);
    stream.next_out = result.data.data() + used;
    stream.avail_out = static_cast<uInt>(std::min<size_t>(result.data.size() - used, UINT_MAX));
    const uInt before = stream.avail_out;
    status = inflate(&stream, Z_NO_FLUSH);
    used += before - stream.avail_out;
    if (status != Z_OK) break;
    if (before == stream.avail_out && stream.avail_in == 0) break;  // input used up
  }
  inflateEnd(&stream);
  result.data.resize(used);
  result.complete = status == Z_STREAM_END || used >= maxOutput;
  if (!result.complete) {
    result.error = status == Z_DATA_ERROR ? "the compressed data is damaged" : "the compressed data ends early";
  }
  return result;
}

Decompressed DecompressLzma(std::span<const uint8_t, 5> properties, std::span<const uint8_t> input,
                            size_t maxOutput) {
  Decompressed result;
  lzma_filter filters[2] = {{LZMA_FILTER_LZMA1, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
  if (lzma_properties_decode(&filters[0], nullptr, properties.data(), properties.size()) != LZMA_OK) {
    result.error = "the LZMA properties are invalid";
    return result;
  }
  // The dictionary never needs to be larger than the output, and a film can
  // declare one of 4 GB: keep the decoder's memory to what can be used.
  auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
  const size_t dictionaryCap = std::max<size_t>(maxOutput, LZMA_DICT_SIZE_MIN);
  options->dict_size = static_cast<uint32_t>(std::min<size_t>(options->dict_size, dictionaryCap));

  lzma_stream stream = LZMA_STREAM_INIT;
  const lzma_ret started = lzma_raw_decoder(&stream, filters);
  free(filters[0].options);  // lzma_properties_decode allocated it with malloc
  if (started != LZMA_OK) {
    result.error = "the LZMA decoder could not start";
    return result;
  }
  stream.next_in = input.data();
  stream.avail_in = input.size();
  size_t used = 0;
  lzma_ret status = LZMA_OK;
  while (used < maxOutput) {
    if (used == result.data.size()) growOutput(result.data, used, maxOutput);
    stream.next_out = result.data.data() + used;
    stream.avail_out = result.data.size() - used;
    const size_t before = stream.avail_out;
    status = lzma_code(&stream, LZMA_FINISH);
    used += before - stream.avail_out;
    if (status != LZMA_OK) break;
    if (before == stream.avail_out && stream.avail_in == 0) break;
  }
  lzma_end(&stream);
  result.data.resize(used);
  result.complete = status == LZMA_STREAM_END || used >= maxOutput;
  if (!result.complete) {
    result.error = status == LZMA_DATA_ERROR ? "the compressed data is damaged" : "the compressed data ends early";
  }
  return result;
}

}  // namespace swf
