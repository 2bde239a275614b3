/*
 * Implements BitReader's out-of-line reads. Every byte read aligns to a whole byte first and is
 * bounds-checked, so short input sets ok_ and yields zeros or fewer bytes instead of reading
 * outside data_.
 */
#include "flash/swf/BitReader.h"

#include <algorithm>

namespace swf {

uint8_t BitReader::u8() {
  align();
  if (pos_ >= data_.size()) {
    ok_ = false;
    return 0;
  }
  return data_[pos_++];
}

uint16_t BitReader::u16() {
  const auto raw = bytes(2);
  if (raw.size() < 2) return 0;
  return static_cast<uint16_t>(raw[0] | (raw[1] << 8));
}

uint32_t BitReader::u32() {
  const auto raw = bytes(4);
  if (raw.size() < 4) return 0;
  return static_cast<uint32_t>(raw[0]) | (static_cast<uint32_t>(raw[1]) << 8) |
         (static_cast<uint32_t>(raw[2]) << 16) | (static_cast<uint32_t>(raw[3]) << 24);
}

int16_t BitReader::s16() { return static_cast<int16_t>(u16()); }

double BitReader::fixed8() { return s16() / 256.0; }

// The 32 bits are taken as signed before scaling, so 0xFFFF0000 gives -1.0.
double BitReader::fixed16() { return static_cast<int32_t>(u32()) / 65536.0; }

std::string BitReader::string() {
  align();
  const size_t start = std::min(pos_, data_.size());
  const auto rest = data_.subspan(start);
  const auto terminator = std::find(rest.begin(), rest.end(), uint8_t{0});
  std::string text(rest.begin(), terminator);
  if (terminator == rest.end()) {
    ok_ = false;
    pos_ = data_.size();
  } else {
    // Moves past the text and its terminator: "ab" at start 5 leaves pos_ at 8.
    pos_ = start + text.size() + 1;
  }
  return text;
}

std::span<const uint8_t> BitReader::bytes(size_t count) {
  align();
  const size_t available = remaining();
  if (count > available) {
    ok_ = false;
    count = available;
  }
  // Clamped so the subspan never starts past the end of the data.
  const auto result = data_.subspan(std::min(pos_, data_.size()), count);
  pos_ += count;
  return result;
}

// Serves what ub's fast path cannot: fewer than 8 bytes ahead, a width of 0 (the loop is skipped
// and 0 returned) or over 32 (fails).
uint32_t BitReader::ubSlow(unsigned bits) {
  if (bits > 32) {
    ok_ = false;
    return 0;
  }
  uint64_t value = 0;
  // Take as many bits as the current byte still has, a byte at a time.
  while (bits > 0) {
    if (pos_ >= data_.size()) {
      ok_ = false;
      bitPos_ = 0;
      return 0;
    }
    const unsigned left = 8 - bitPos_;
    const unsigned take = bits < left ? bits : left;
    // The next `take` bits below those already used: with bitPos_ 5 and 6 bits wanted, the low 3
    // bits of this byte come first, then the top 3 of the next.
    const unsigned chunk = (data_[pos_] >> (left - take)) & ((1u << take) - 1u);
    value = (value << take) | chunk;
    bits -= take;
    bitPos_ += take;
    if (bitPos_ == 8) {
      bitPos_ = 0;
      ++pos_;
    }
  }
  return static_cast<uint32_t>(value);
}

double BitReader::fb(unsigned bits) { return sb(bits) / 65536.0; }

BitReader BitReader::sub(size_t count) { return BitReader(bytes(count)); }

}  // namespace swf
