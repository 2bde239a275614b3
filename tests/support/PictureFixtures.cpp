/*
 * Makes test pictures and their encoded forms. TestPicture paints four colored quadrants inside a
 * dark border, with the right-hand quadrants half transparent on request. Encode feeds a Qt image
 * writer into a byte buffer for JPEG, PNG and GIF and returns an empty vector if writing fails.
 * The remaining functions turn a picture or an encoded JPEG into the pieces a film stores: JPEG
 * tables apart from the picture, a compressed alpha plane, and a lossless bitmap.
 */
#include "tests/support/PictureFixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

namespace testsupport {

namespace {

std::vector<uint8_t> Encode(const QImage& picture, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // A negative quality leaves the writer's default.
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(picture)) return {};
  return {bytes.begin(), bytes.end()};
}

}  // namespace

QImage TestPicture(int width, int height, bool alpha) {
  QImage picture(width, height, QImage::Format_ARGB32);
  // Cleared first, so pixels no rectangle covers stay transparent.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  const int halfW = width / 2;
  const int halfH = height / 2;
  const int opacity = alpha ? 128 : 255;
  painter.fillRect(0, 0, halfW, halfH, QColor(220, 30, 30));
  // width - halfW covers odd sizes: a width of 5 gives quadrants 2 and 3 pixels wide.
  painter.fillRect(halfW, 0, width - halfW, halfH, QColor(30, 180, 40, opacity));
  painter.fillRect(0, halfH, halfW, height - halfH, QColor(240, 200, 20));
  painter.fillRect(halfW, halfH, width - halfW, height - halfH, QColor(30, 60, 220, opacity));
  painter.setPen(QColor(20, 20, 20));
  painter.drawRect(0, 0, width - 1, height - 1);
  painter.end();
  return picture;
}

std::vector<uint8_t> EncodeJpeg(const QImage& picture, int quality) {
  // JPEG has no alpha, so the picture is made opaque first.
  return Encode(picture.convertToFormat(QImage::Format_RGB32), "jpeg", quality);
}

std::vector<uint8_t> EncodePng(const QImage& picture) { return Encode(picture, "png", -1); }

std::vector<uint8_t> EncodeGif(const QImage& picture) { return Encode(picture, "gif", -1); }

// Walks the marker segments after the start marker: quantisation and Huffman segments go to
// tables, all others to picture, until the scan marker. Both parts begin with a start marker and
// only tables gets an end marker.
SplitJpeg SplitJpegTables(const std::vector<uint8_t>& jpeg) {
  SplitJpeg split;
  split.tables = {0xFF, 0xD8};
  split.picture = {0xFF, 0xD8};
  size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    const uint8_t marker = jpeg[at + 1];
    if (marker == 0xDA) break;  // the scans follow
    // The segment length is big-endian and counts its own two bytes: at 2 with length 0x0043 gives
    // an end of 71, clamped to the data size.
    const size_t end = std::min(jpeg.size(), at + 2 + ((size_t(jpeg[at + 2]) << 8) | jpeg[at + 3]));
    const bool table = marker == 0xDB || marker == 0xC4;  // quantisation, Huffman
    auto& into = table ? split.tables : split.picture;
    into.insert(into.end(), jpeg.begin() + long(at), jpeg.begin() + long(end));
    at = end;
  }
  split.tables.insert(split.tables.end(), {0xFF, 0xD9});
  // Everything from the stopping point on, scans included, is appended to picture unchanged.
  split.picture.insert(split.picture.end(), jpeg.begin() + long(std::min(at, jpeg.size())), jpeg.end());
  return split;
}

std::vector<uint8_t> CompressedAlpha(const QImage& picture) {
  const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
  std::vector<uint8_t> alpha;
  // One alpha byte per pixel, row by row, with no padding.
  alpha.reserve(size_t(argb.width()) * size_t(argb.height()));
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) alpha.push_back(uint8_t(qAlpha(row[x])));
  }
  return swf::writer::ZlibCompress(alpha);
}

swf::writer::LosslessBitmap LosslessArgb(const QImage& picture, int version) {
  // Version 2 and above keeps premultiplied alpha; lower versions use RGB32 and write 0 in the
  // alpha slot.
  const QImage argb = picture.convertToFormat(version >= 2 ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  swf::writer::LosslessBitmap bitmap;
  bitmap.version = version;
  bitmap.layout = 5;
  bitmap.width = uint16_t(argb.width());
  // Sizes are narrowed to 16 bits, so only pictures up to 65535 pixels a side keep their size.
  bitmap.height = uint16_t(argb.height());
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      // Four bytes per pixel, in the order alpha, red, green, blue.
      bitmap.pixels.insert(bitmap.pixels.end(), {uint8_t(version >= 2 ? qAlpha(row[x]) : 0), uint8_t(qRed(row[x])),
                                                 uint8_t(qGreen(row[x])), uint8_t(qBlue(row[x]))});
    }
  }
  return bitmap;
}

}  // namespace testsupport
