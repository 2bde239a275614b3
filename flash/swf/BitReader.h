#pragma once
// Reads the film's little-endian bytes and its bit fields (UB, SB, FB).
// It cannot read outside its data: a read past the end returns 0 (or what
// remained), sets the error flag and leaves the reader at the end.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace swf {

class BitReader {
 public:
  BitReader() = default;
  explicit BitReader(std::span<const uint8_t> data) : data_(data) {}

  // Byte reads start at the next whole byte.
  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  int16_t s16();
  double fixed8();   // signed 8.8
  double fixed16();  // signed 16.16
  // A zero-terminated string; without a terminator, the rest of the data
  // (and the error flag).
  std::string string();
  // The next `count` bytes (fewer, and the error flag, when fewer remain).
  std::span<const uint8_t> bytes(size_t count);
  void skip(size_t count) { bytes(count); }

  // Bit fields, most significant bit first; `bits` may be 0..32.
  uint32_t ub(unsigned bits) {
    // Fast path, for shape records: with 8 bytes ahead, any field of up to
    // 32 bits from any bit position lies in one 64-bit window.
    if (bits - 1u < 32u && pos_ + 8 <= data_.size()) {
      const uint64_t window = bigEndian64(data_.data() + pos_);
      const unsigned end = bitPos_ + bits;
      pos_ += end / 8;
      bitPos_ = end % 8;
      return static_cast<uint32_t>((window << (end - bits)) >> (64 - bits));
    }
    return ubSlow(bits);
  }
  int32_t sb(unsigned bits) {
    const uint32_t raw = ub(bits);
    if (bits == 0 || bits >= 32) return static_cast<int32_t>(raw);
    const uint32_t signBit = 1u << (bits - 1);
    // Sign-extend: values with the top bit set are negative.
    return static_cast<int32_t>(raw ^ signBit) - static_cast<int32_t>(signBit);
  }
  double fb(unsigned bits);  // signed 16.16
  bool flag() { return ub(1) != 0; }
  void align() {
    if (bitPos_ != 0) {
      bitPos_ = 0;
      ++pos_;
    }
  }

  // A reader over the next `count` bytes (clamped), which this one skips.
  BitReader sub(size_t count);

  size_t position() const { return pos_; }
  // Everything the reader reads from, whatever has been read.
  std::span<const uint8_t> data() const { return data_; }
  // Whole bytes not yet touched (a byte partly read by bit fields counts as used).
  size_t remaining() const {
    const size_t used = pos_ + (bitPos_ != 0 ? 1 : 0);
    return used < data_.size() ? data_.size() - used : 0;
  }
  bool atEnd() const { return remaining() == 0; }
  bool ok() const { return ok_; }
  void fail() { ok_ = false; }

 private:
  uint32_t ubSlow(unsigned bits);

  static uint64_t bigEndian64(const uint8_t* bytes) {
    uint64_t value;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    return value;
  }

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  unsigned bitPos_ = 0;
  bool ok_ = true;
};

}  // namespace swf
