/*
 * Finds the film inside a projector by reading the last 8 bytes and checking the mark. It then
 * takes the length that follows and checks that a film signature starts that many bytes before the
 * trailer. FindProjectorFilm stops there; ReadProjectorFilm goes on to read those bytes.
 */
#include "player/menu/ProjectorFilm.h"

#include <QFile>

namespace player::menu {
namespace {

constexpr std::uint32_t kTrailerMark = 0xFA123456u;
constexpr std::int64_t kTrailerSize = 8;
constexpr std::int64_t kSignatureSize = 3;

std::uint32_t LittleEndian32(const char* bytes) {
  std::uint32_t value = 0;
  // Builds the value from the last byte down, so bytes 78 56 34 12 give 0x12345678.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

bool IsFilmSignature(const QByteArray& bytes) {
  return bytes == "FWS" || bytes == "CWS" || bytes == "ZWS";
}

std::optional<FilmPlace> FindFilmIn(QFile& file) {
  const std::int64_t size = file.size();
  if (size < kTrailerSize + kSignatureSize || !file.seek(size - kTrailerSize)) return std::nullopt;
  const QByteArray trailer = file.read(kTrailerSize);
  if (trailer.size() != kTrailerSize || LittleEndian32(trailer.constData()) != kTrailerMark) return std::nullopt;
  const std::int64_t length = LittleEndian32(trailer.constData() + 4);
  // Rejects lengths that would put the film's start before the file's first byte; the shortest
  // length accepted is 3, the signature alone.
  if (length < kSignatureSize || length > size - kTrailerSize) return std::nullopt;
  // Example: a 1000-byte file with length 200 puts the film at 1000 - 8 - 200 = 792.
  const std::int64_t offset = size - kTrailerSize - length;
  if (!file.seek(offset) || !IsFilmSignature(file.read(kSignatureSize))) return std::nullopt;
  return FilmPlace{offset, length};
}

}  // namespace

std::optional<FilmPlace> FindProjectorFilm(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return FindFilmIn(file);
}

std::optional<QByteArray> ReadProjectorFilm(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const std::optional<FilmPlace> place = FindFilmIn(file);
  if (!place || !file.seek(place->offset)) return std::nullopt;
  QByteArray film = file.read(place->length);
  if (film.size() != place->length) return std::nullopt;
  return film;
}

}  // namespace player::menu
