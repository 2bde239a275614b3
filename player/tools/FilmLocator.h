#pragma once
// Finding a Flash film inside another file, most often a projector: a player
// program with the film appended to it.
//
// A projector ends with an 8-byte trailer, the 32-bit little-endian number
// 0xFA123456 and then the film's length; when it is there and a film header
// lies where it points, it gives the film's place exactly and nothing else of
// the file is read. Without it the file is scanned for the first film header
// that is plausible: the signature "FWS", "CWS" or "ZWS" (upper case, as films
// write it), a version from 1 to 50 and a declared length that fits. Bytes of
// the program or of a film's own data that happen to spell a signature seldom
// pass that test.
//
// Where the film ends:
//  - with the trailer: the trailer's length;
//  - "FWS": its declared length (the whole film, uncompressed);
//  - "CWS": where its zlib stream ends (the declared length is the unpacked one);
//  - "ZWS": its 17-byte header and the packed length that header declares.
#include <QString>
#include <QtGlobal>
#include <optional>

class QIODevice;

namespace player::tools {

enum class FilmPacking { None, Zlib, Lzma };

struct FilmPlace {
  qint64 offset = 0;  // of the signature's first byte
  qint64 length = 0;  // bytes from there to the film's end
  FilmPacking packing = FilmPacking::None;
  bool fromTrailer = false;
};

struct FilmSearch {
  std::optional<FilmPlace> film;  // empty: the file holds no film
  QString readError;              // not empty: the file could not be read, and the search is void
};

inline constexpr quint32 kProjectorTrailerMark = 0xFA123456u;
inline constexpr int kProjectorTrailerSize = 8;

// Searches `file`, open for reading with random access. Memory does not grow
// with the file; offsets are 64-bit.
FilmSearch LocateEmbeddedFilm(QIODevice& file);

}  // namespace player::tools
