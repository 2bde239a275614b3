/*
 * Turns a bitmap definition into a premultiplied ARGB32 QImage. Lossless pixels come from the film
 * reader's decoder and are copied in row by row. JPEG, PNG and GIF bytes are read by a
 * QImageReader and checked against the size limits both before and after decoding, and a JPEG also
 * takes its alpha plane. BitmapCache keys each picture by the definition's address and decodes it
 * only on the first request.
 */
#include "flash/render/BitmapDecoder.h"

#include <QBuffer>
#include <QImageReader>

#include "flash/swf/BitmapPixels.h"

namespace flash::render {

namespace {

// DecodeBitmap never sends Lossless here; it falls to "jpeg" together with Jpeg.
const char* ReaderFormat(swf::BitmapFormat format) {
  switch (format) {
    case swf::BitmapFormat::Png:
      return "png";
    case swf::BitmapFormat::Gif:
      return "gif";
    case swf::BitmapFormat::Jpeg:
    case swf::BitmapFormat::Lossless:
      break;
  }
  return "jpeg";
}

QImage DecodeLossless(const swf::BitmapDefinition& bitmap) {
  const swf::BitmapPixels pixels = swf::DecodeLosslessBitmap(bitmap);
  // An empty pixel array means the lossless decode failed, and the picture is then null.
  if (pixels.argb.empty()) return {};
  QImage image(int(pixels.width), int(pixels.height), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  for (int y = 0; y < image.height(); ++y) {
    const uint32_t* row = pixels.argb.data() + size_t(y) * pixels.width;
    // Rows in argb are pixels.width words apart, and each one is copied to its own scan line.
    std::copy(row, row + pixels.width, reinterpret_cast<QRgb*>(image.scanLine(y)));
  }
  return image;
}

// The alpha plane gives each pixel its opacity; the JPEG's colours are not
// premultiplied, so the picture is made premultiplied after.
QImage WithAlphaPlane(const QImage& opaque, const std::vector<uint8_t>& alpha) {
  // The alpha goes in on straight colour and is premultiplied after; written straight into
  // premultiplied pixels, it would leave colours above their alpha.
  QImage image = opaque.convertToFormat(QImage::Format_ARGB32);
  const size_t width = size_t(image.width());
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t* opacity = alpha.data() + size_t(y) * width;
    for (size_t x = 0; x < width; ++x) row[x] = (row[x] & 0x00FFFFFFu) | (QRgb(opacity[x]) << 24);
  }
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage DecodePicture(const swf::BitmapDefinition& bitmap) {
  // fromRawData does not copy, so the reader works on bitmap.encoded in place, which lives longer
  // than the reader.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bitmap.encoded.data()),
                                            qsizetype(bitmap.encoded.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, ReaderFormat(bitmap.format));
  // The size is known from the header: a picture past the limits is refused
  // before its pixels are allocated.
  const QSize size = reader.size();
  // An invalid size means the header did not give one; the decoded size is checked below in either
  // case.
  if (size.isValid() && !swf::BitmapSizeAllowed(uint64_t(size.width()), uint64_t(size.height()))) return {};
  QImage image;
  if (!reader.read(&image) || image.isNull()) return {};
  if (!swf::BitmapSizeAllowed(uint64_t(image.width()), uint64_t(image.height()))) return {};
  if (bitmap.format == swf::BitmapFormat::Jpeg && !bitmap.compressedAlpha.empty()) {
    const std::vector<uint8_t> alpha = swf::InflateAlphaPlane(bitmap, uint32_t(image.width()), uint32_t(image.height()));
    // An empty plane leaves the picture opaque, as it was decoded.
    if (!alpha.empty()) return WithAlphaPlane(image, alpha);
  }
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

QImage DecodeBitmap(const swf::BitmapDefinition& bitmap) {
  return bitmap.format == swf::BitmapFormat::Lossless ? DecodeLossless(bitmap) : DecodePicture(bitmap);
}

const QImage& BitmapCache::image(const swf::BitmapDefinition& bitmap) {
  auto found = pictures_.find(&bitmap);
  // A null result is stored too, so a failed bitmap is not decoded again. References stay valid as
  // the map grows, because unordered_map keeps its nodes in place; clear() ends them.
  if (found == pictures_.end()) found = pictures_.emplace(&bitmap, DecodeBitmap(bitmap)).first;
  return found->second;
}

}  // namespace flash::render
