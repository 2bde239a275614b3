#pragma once
// Pictures for bitmap test films, made with Qt's own image writers so that no
// picture file comes from elsewhere.
#include <QImage>
#include <cstdint>
#include <vector>

#include "flash/swf/writer/BitmapWriter.h"

namespace testsupport {

// A picture that shows where it lands and which way up it is: four coloured
// quarters (red top left, green top right, yellow bottom left, blue bottom
// right) inside a dark one-pixel border. With `alpha` the right half is half
// transparent.
QImage TestPicture(int width, int height, bool alpha = false);

std::vector<uint8_t> EncodeJpeg(const QImage& picture, int quality = 92);
std::vector<uint8_t> EncodePng(const QImage& picture);
std::vector<uint8_t> EncodeGif(const QImage& picture);  // empty when Qt cannot write GIF

// A JPEG file split the way DefineBits stores it: the quantisation and
// Huffman tables (for JPEGTables) and the rest of the picture.
struct SplitJpeg {
  std::vector<uint8_t> tables;
  std::vector<uint8_t> picture;
};
SplitJpeg SplitJpegTables(const std::vector<uint8_t>& jpeg);

// The picture's alpha channel, one byte per pixel, zlib-compressed.
std::vector<uint8_t> CompressedAlpha(const QImage& picture);

// A 32-bit lossless bitmap of the picture (version 2: premultiplied with alpha).
swf::writer::LosslessBitmap LosslessArgb(const QImage& picture, int version);

}  // namespace testsupport
