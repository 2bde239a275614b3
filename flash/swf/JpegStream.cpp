#include "flash/swf/JpegStream.h"

#include <algorithm>
#include <array>

namespace swf {

namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kStartOfScan = 0xDA;

// Markers that stand alone, without a length: the restart markers, start and
// end of image, and TEM.
bool StandsAlone(uint8_t marker) { return (marker >= 0xD0 && marker <= 0xD9) || marker == 0x01; }

// Copies the header segments of `data` into `out`, leaving out start and end
// markers. Returns where the first scan starts (data.size() when there is none).
size_t CopyHeaderSegments(std::span<const uint8_t> data, std::vector<uint8_t>& out) {
  size_t at = 0;
  while (at + 1 < data.size()) {
    if (data[at] != kMarker) break;  // not a segment: the rest goes as it is
    const uint8_t marker = data[at + 1];
    if (marker == kMarker) {  // fill byte before a marker
      ++at;
      continue;
    }
    if (marker == kStartOfScan) return at;
    if (StandsAlone(marker)) {
      if (marker != kStartOfImage && marker != kEndOfImage) out.insert(out.end(), data.begin() + at, data.begin() + at + 2);
      at += 2;
      continue;
    }
    if (at + 4 > data.size()) break;
    const size_t length = (size_t(data[at + 2]) << 8) | data[at + 3];
    const size_t end = std::min(data.size(), at + 2 + length);
    out.insert(out.end(), data.begin() + at, data.begin() + end);
    at = end;
  }
  // No scan found where segments were expected: keep whatever follows.
  out.insert(out.end(), data.begin() + std::min(at, data.size()), data.end());
  return data.size();
}

}  // namespace

BitmapFormat PictureFormat(std::span<const uint8_t> data) {
  static constexpr std::array<uint8_t, 8> kPng{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  static constexpr std::array<uint8_t, 4> kGif{'G', 'I', 'F', '8'};
  if (data.size() >= kPng.size() && std::equal(kPng.begin(), kPng.end(), data.begin())) return BitmapFormat::Png;
  if (data.size() >= kGif.size() && std::equal(kGif.begin(), kGif.end(), data.begin())) return BitmapFormat::Gif;
  return BitmapFormat::Jpeg;
}

std::vector<uint8_t> JoinJpegStream(std::span<const uint8_t> tables, std::span<const uint8_t> picture) {
  std::vector<uint8_t> out;
  out.reserve(tables.size() + picture.size() + 2);
  out.push_back(kMarker);
  out.push_back(kStartOfImage);
  CopyHeaderSegments(tables, out);
  const size_t scan = CopyHeaderSegments(picture, out);
  if (scan < picture.size()) out.insert(out.end(), picture.begin() + scan, picture.end());
  return out;
}

}  // namespace swf
