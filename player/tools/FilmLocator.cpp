#include "player/tools/FilmLocator.h"

#include <zlib.h>

#include <QIODevice>
#include <array>
#include <cstring>
#include <vector>

namespace player::tools {
namespace {

constexpr int kLowestVersion = 1;
constexpr int kHighestVersion = 50;
constexpr int kHeaderSize = 8;       // signature, version, declared length
constexpr int kLzmaHeaderSize = 17;  // ... then the packed length and 5 bytes of coder properties
// The header, the smallest frame rectangle (one byte), frame rate and frame count.
constexpr qint64 kSmallestFilm = kHeaderSize + 1 + 2 + 2;
// Large reads keep the scan near the speed of copying from the page cache.
constexpr qint64 kScanChunk = qint64{1} << 20;
constexpr qint64 kInflateChunk = qint64{1} << 16;
// LZMA properties: lc + lp * 9 + pb * 45 with lc <= 8, lp <= 4, pb <= 4.
constexpr unsigned kLzmaPropertiesLimit = 9 * 5 * 5;

quint32 LittleEndian32(const unsigned char* bytes) {
  return quint32{bytes[0]} | quint32{bytes[1]} << 8 | quint32{bytes[2]} << 16 | quint32{bytes[3]} << 24;
}

std::optional<FilmPacking> PackingOfSignature(const unsigned char* bytes) {
  if (bytes[1] != 'W' || bytes[2] != 'S') return std::nullopt;
  switch (bytes[0]) {
    case 'F':
      return FilmPacking::None;
    case 'C':
      return FilmPacking::Zlib;
    case 'Z':
      return FilmPacking::Lzma;
    default:
      return std::nullopt;
  }
}

// Reads at any offset of the file and keeps the first error. The search jumps
// between the scan and the headers it checks, so every read names its place.
class PlacedReader {
 public:
  explicit PlacedReader(QIODevice& file) : file_(file) {}

  // The bytes read (fewer only at the end of the file), or -1 on an error.
  qint64 readAt(qint64 offset, void* into, qint64 count) {
    if (!file_.seek(offset)) return fail();
    char* target = static_cast<char*>(into);
    qint64 done = 0;
    while (done < count) {
      const qint64 got = file_.read(target + done, count - done);
      if (got < 0) return fail();
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  const QString& error() const { return error_; }

 private:
  qint64 fail() {
    if (error_.isEmpty()) error_ = file_.errorString();
    return -1;
  }

  QIODevice& file_;
  QString error_;
};

// Where a zlib stream that begins at `start` ends, if it is whole, unpacks
// without an error and to no more than `unpackedLimit` bytes (which bounds the
// work a hostile stream can cause). The unpacked bytes are thrown away.
std::optional<qint64> ZlibStreamEnd(PlacedReader& reader, qint64 start, qint64 fileSize, qint64 unpackedLimit) {
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  std::vector<unsigned char> input(kInflateChunk);
  std::vector<unsigned char> output(kInflateChunk);
  std::optional<qint64> end;
  qint64 position = start;
  qint64 unpacked = 0;
  bool failed = false;
  while (!end && !failed && position < fileSize) {
    const qint64 got = reader.readAt(position, input.data(), std::min(kInflateChunk, fileSize - position));
    if (got <= 0) break;
    stream.next_in = input.data();
    stream.avail_in = static_cast<uInt>(got);
    do {
      stream.next_out = output.data();
      stream.avail_out = static_cast<uInt>(output.size());
      const int status = inflate(&stream, Z_NO_FLUSH);
      unpacked += static_cast<qint64>(output.size() - stream.avail_out);
      if (unpacked > unpackedLimit) {
        failed = true;
      } else if (status == Z_STREAM_END) {
        end = position + (got - static_cast<qint64>(stream.avail_in));
      } else if (status != Z_OK && status != Z_BUF_ERROR) {
        failed = true;
      }
    } while (!end && !failed && stream.avail_out == 0);
    position += got;
  }
  inflateEnd(&stream);
  return failed ? std::nullopt : end;
}

// The film whose header begins at `offset`, if that header is plausible. With
// `trailerLength` the projector's trailer has said where the film ends.
std::optional<FilmPlace> PlausibleFilmAt(PlacedReader& reader, qint64 offset, qint64 fileSize,
                                         std::optional<qint64> trailerLength) {
  std::array<unsigned char, kLzmaHeaderSize> header{};
  const qint64 got = reader.readAt(offset, header.data(), header.size());
  if (got < kHeaderSize) return std::nullopt;
  const std::optional<FilmPacking> packing = PackingOfSignature(header.data());
  if (!packing) return std::nullopt;
  const int version = header[3];
  const qint64 declaredLength = LittleEndian32(&header[4]);
  if (version < kLowestVersion || version > kHighestVersion || declaredLength < kSmallestFilm) return std::nullopt;

  FilmPlace film;
  film.offset = offset;
  film.packing = *packing;
  if (trailerLength) {
    film.length = *trailerLength;
    film.fromTrailer = true;
    return film;
  }
  switch (*packing) {
    case FilmPacking::None:
      if (declaredLength > fileSize - offset) return std::nullopt;
      film.length = declaredLength;
      return film;
    case FilmPacking::Zlib: {
      const std::optional<qint64> end =
          ZlibStreamEnd(reader, offset + kHeaderSize, fileSize, declaredLength - kHeaderSize);
      if (!end) return std::nullopt;
      film.length = *end - offset;
      return film;
    }
    case FilmPacking::Lzma: {
      if (got < kLzmaHeaderSize || header[12] >= kLzmaPropertiesLimit) return std::nullopt;
      const qint64 packedLength = LittleEndian32(&header[8]);
      if (packedLength == 0 || packedLength > fileSize - offset - kLzmaHeaderSize) return std::nullopt;
      film.length = kLzmaHeaderSize + packedLength;
      return film;
    }
  }
  return std::nullopt;
}

// The film the projector's trailer points at, when there is a trailer and a
// plausible header where it points.
std::optional<FilmPlace> FilmByTrailer(PlacedReader& reader, qint64 fileSize) {
  if (fileSize < kProjectorTrailerSize + kSmallestFilm) return std::nullopt;
  std::array<unsigned char, kProjectorTrailerSize> trailer{};
  if (reader.readAt(fileSize - kProjectorTrailerSize, trailer.data(), trailer.size()) != kProjectorTrailerSize) {
    return std::nullopt;
  }
  if (LittleEndian32(&trailer[0]) != kProjectorTrailerMark) return std::nullopt;
  const qint64 length = LittleEndian32(&trailer[4]);
  if (length < kSmallestFilm || length > fileSize - kProjectorTrailerSize) return std::nullopt;
  return PlausibleFilmAt(reader, fileSize - kProjectorTrailerSize - length, fileSize, length);
}

// The first plausible film from the start of the file. Each chunk keeps the
// last two bytes of the one before, so a signature split between two reads is
// seen whole in the second.
std::optional<FilmPlace> FilmByScan(PlacedReader& reader, qint64 fileSize) {
  std::vector<unsigned char> chunk(kScanChunk);
  qint64 base = 0;
  while (base < fileSize) {
    const qint64 got = reader.readAt(base, chunk.data(), std::min(kScanChunk, fileSize - base));
    if (got <= 0) return std::nullopt;  // an error, or the file shrank meanwhile
    // Every signature has "W" in the middle: look for that, then at its neighbours.
    const unsigned char* data = chunk.data();
    qint64 from = 1;
    while (from + 1 < got) {
      const void* hit = std::memchr(data + from, 'W', static_cast<size_t>(got - 1 - from));
      if (!hit) break;
      const qint64 middle = static_cast<const unsigned char*>(hit) - data;
      if (PackingOfSignature(data + middle - 1)) {
        if (auto film = PlausibleFilmAt(reader, base + middle - 1, fileSize, std::nullopt)) return film;
      }
      from = middle + 1;
    }
    if (base + got >= fileSize || got < 3) break;
    base += got - 2;
  }
  return std::nullopt;
}

}  // namespace

FilmSearch LocateEmbeddedFilm(QIODevice& file) {
  PlacedReader reader(file);
  const qint64 fileSize = file.size();
  FilmSearch search;
  search.film = FilmByTrailer(reader, fileSize);
  if (!search.film && reader.error().isEmpty()) search.film = FilmByScan(reader, fileSize);
  if (!reader.error().isEmpty()) {
    search.film.reset();
    search.readError = reader.error();
  }
  return search;
}

}  // namespace player::tools
