/*
 * Turns raw PCM bytes into signed 16-bit samples. 8-bit data is unsigned and centred on 128;
 * 16-bit data is little-endian, and an odd byte left at the end of a block waits in `pendingByte_`
 * for the next call.
 */
#include "flash/sound/PcmDecoder.h"

namespace sound {

void PcmDecoder::decode(std::span<const uint8_t> data, std::vector<int16_t>& out) {
  if (!sixteenBit_) {
    out.reserve(out.size() + data.size());
    // Example: 0x80 gives 0 and 0xFF gives 32512.
    for (const uint8_t byte : data) out.push_back(static_cast<int16_t>((byte - 128) << 8));
    return;
  }
  size_t i = 0;
  if (pendingByte_ >= 0 && !data.empty()) {
    // The held byte is the low half and this block's first byte is the high half.
    out.push_back(static_cast<int16_t>(static_cast<uint16_t>(pendingByte_ | (data[0] << 8))));
    pendingByte_ = -1;
    i = 1;
  }
  out.reserve(out.size() + (data.size() - i) / 2);
  for (; i + 1 < data.size(); i += 2) {
    out.push_back(static_cast<int16_t>(static_cast<uint16_t>(data[i] | (data[i + 1] << 8))));
  }
  if (i < data.size()) pendingByte_ = data[i];
}

}  // namespace sound
