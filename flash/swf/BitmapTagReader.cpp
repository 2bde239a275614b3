/*
 * Reads the bodies of bitmap tags into shared BitmapDefinition characters. Lossless tags go
 * through ReadLossless, which checks the pixel layout and size and keeps the pixel data still
 * compressed. JPEG-family tags have their picture format found from the bytes, and JPEG data is
 * joined with any tables into one stream. For JPEG3/4, a declared picture length splits the body
 * into the picture and the alpha plane. A refused tag returns null with a reason in `problem`; a
 * tag cut short returns null with only the reader's error flag set.
 */
#include "flash/swf/BitmapTagReader.h"

#include "flash/swf/BitmapPixels.h"
#include "flash/swf/JpegStream.h"
#include "flash/swf/TagCodes.h"

namespace swf {

namespace {

std::vector<uint8_t> Copy(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// The picture of a JPEG-family tag: JPEG data joined into one clean stream,
// PNG and GIF files as they are.
void SetPicture(BitmapDefinition& bitmap, std::span<const uint8_t> data, std::span<const uint8_t> tables) {
  bitmap.format = PictureFormat(data);
  bitmap.encoded = bitmap.format == BitmapFormat::Jpeg ? JoinJpegStream(tables, data) : Copy(data);
}

std::shared_ptr<BitmapDefinition> ReadLossless(uint16_t code, BitReader& body, std::string& problem) {
  auto bitmap = std::make_shared<BitmapDefinition>(body.u16());
  bitmap->tagCode = code;
  bitmap->format = BitmapFormat::Lossless;
  bitmap->hasAlpha = code == DefineBitsLossless2;
  const uint8_t layout = body.u8();
  bitmap->width = body.u16();
  bitmap->height = body.u16();
  if (!body.ok()) return nullptr;
  // Layouts 3 and 5 are accepted for both tags, and 4 only for DefineBitsLossless, so a Lossless2
  // tag with layout 4 is refused.
  const bool known = layout == 3 || layout == 5 || (layout == 4 && !bitmap->hasAlpha);
  if (!known) {
    problem = "has an unknown pixel layout " + std::to_string(layout);
    return nullptr;
  }
  bitmap->layout = static_cast<LosslessLayout>(layout);
  if (!BitmapSizeAllowed(bitmap->width, bitmap->height)) {
    problem = "is " + std::to_string(bitmap->width) + "x" + std::to_string(bitmap->height) +
              " pixels, a size no bitmap may have";
    return nullptr;
  }
  // The byte holds the entry count minus one, so 0 gives 1 entry and 255 gives 256; it is read
  // only after the size check has passed.
  if (bitmap->layout == LosslessLayout::ColorMapped) bitmap->colorTableSize = uint16_t(body.u8() + 1);
  bitmap->compressedPixels = Copy(body.bytes(body.remaining()));
  return bitmap;
}

}  // namespace

std::shared_ptr<BitmapDefinition> ReadBitmapTag(uint16_t code, BitReader& body, std::span<const uint8_t> jpegTables,
                                                std::string& problem) {
  if (code == DefineBitsLossless || code == DefineBitsLossless2) return ReadLossless(code, body, problem);

  auto bitmap = std::make_shared<BitmapDefinition>(body.u16());
  bitmap->tagCode = code;
  if (code == DefineBits) {
    SetPicture(*bitmap, body.bytes(body.remaining()), jpegTables);
  } else if (code == DefineBitsJPEG2) {
    SetPicture(*bitmap, body.bytes(body.remaining()), {});
  } else {  // DefineBitsJPEG3 and 4: the picture's length, (4: deblocking), picture, alpha plane
    const uint32_t pictureBytes = body.u32();
    if (code == DefineBitsJPEG4) body.u16();  // deblocking strength: not applied
    // Checked before taking the bytes: a declared length of 1000 with 600 bytes left returns null
    // with a reason instead of a short read.
    if (pictureBytes > body.remaining()) {
      problem = "declares a picture longer than the tag";
      return nullptr;
    }
    SetPicture(*bitmap, body.bytes(pictureBytes), {});
    // Only JPEG pictures take the separate alpha plane; PNG and GIF have their own.
    if (bitmap->format == BitmapFormat::Jpeg) bitmap->compressedAlpha = Copy(body.bytes(body.remaining()));
  }
  // A short read of the id or of the picture length shows only here, and null is returned with
  // `problem` left empty.
  if (!body.ok()) return nullptr;
  return bitmap;
}

}  // namespace swf
