#include "flash/video/KeyFrames.h"

#include "flash/swf/BitReader.h"

namespace video {

namespace {

// Sorenson H.263: a 17-bit start code, version, temporal reference, the
// picture size (with its own width and height for sizes 0 and 1), then the
// picture type: 0 intra, 1 inter, 2 disposable inter.
bool H263IsIntra(std::span<const uint8_t> data) {
  swf::BitReader in(data);
  if (in.ub(17) != 1) return false;
  in.ub(5);  // version
  in.ub(8);  // temporal reference
  const uint32_t size = in.ub(3);
  if (size == 0) in.ub(16);
  if (size == 1) in.ub(32);
  const uint32_t type = in.ub(2);
  return in.ok() && type == 0;
}

// Screen video 1 and 2: block and picture sizes, then one block after another,
// each with a 16-bit size; an empty block keeps the previous frame's pixels.
// Version 2 adds a flags byte to the frame and to each non-empty block; blocks
// that patch or borrow from the previous frame make it a delta frame too.
bool ScreenIsKey(std::span<const uint8_t> data, bool version2) {
  swf::BitReader in(data);
  const uint32_t blockWidth = (in.ub(4) + 1) * 16;
  const uint32_t width = in.ub(12);
  const uint32_t blockHeight = (in.ub(4) + 1) * 16;
  const uint32_t height = in.ub(12);
  if (!in.ok() || width == 0 || height == 0) return false;
  if (version2) {
    const uint8_t frameFlags = in.u8();
    if (frameFlags & 0x01) {  // a palette follows; its size is not given, so be safe
      return false;
    }
  }
  const uint32_t columns = (width + blockWidth - 1) / blockWidth;
  const uint32_t rows = (height + blockHeight - 1) / blockHeight;
  for (uint32_t block = 0; block < columns * rows; ++block) {
    const uint32_t size = in.ub(16);
    if (!in.ok() || size == 0) return false;
    if (version2) {
      const uint8_t flags = in.u8();
      constexpr uint8_t kDiffOrPrimed = 0x04 | 0x02 | 0x01;
      if (flags & kDiffOrPrimed) return false;
    }
    in.skip(version2 ? size - 1 : size);
    if (!in.ok()) return false;
  }
  return true;
}

}  // namespace

bool IsKeyFrame(swf::VideoCodec codec, std::span<const uint8_t> data) {
  switch (codec) {
    case swf::VideoCodec::SorensonH263:
      return H263IsIntra(data);
    case swf::VideoCodec::ScreenVideo:
      return ScreenIsKey(data, false);
    case swf::VideoCodec::ScreenVideo2:
      return ScreenIsKey(data, true);
    case swf::VideoCodec::Vp6:
      // The first bit of a VP6 frame is clear on key frames.
      return !data.empty() && (data[0] & 0x80) == 0;
    case swf::VideoCodec::Vp6Alpha:
      // The same bit, after the 24-bit offset of the alpha data.
      return data.size() > 3 && (data[3] & 0x80) == 0;
  }
  return false;
}

}  // namespace video
