#pragma once
// Films carried by projector programs. A projector ends with an 8-byte trailer:
// the 32-bit little-endian number 0xFA123456, then the film's length in the same
// form. The film lies just before the trailer and starts with a film signature
// ("FWS", "CWS" or "ZWS").
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace player::menu {

struct FilmPlace {
  std::int64_t offset = 0;
  std::int64_t length = 0;
};

// Where the film of the projector at `path` lies, or nothing when the file is
// not a projector holding a film (or cannot be read). Reads only the trailer and
// the signature.
std::optional<FilmPlace> FindProjectorFilm(const QString& path);

// The film's bytes, or nothing when there is no film or it cannot be read whole.
std::optional<QByteArray> ReadProjectorFilm(const QString& path);

}  // namespace player::menu
