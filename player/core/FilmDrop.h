#pragma once
// What a drag onto the main window carries that the player can play: a film
// file from a file manager, or an http/https address from a browser (as a
// link or as text).
#include <QString>
#include <optional>

class QMimeData;

namespace player {

// The film named by the dragged data: a local file's path or a web address.
// Nothing for data of any other kind (other schemes, plain words, no data).
// Of several items the first usable one counts.
std::optional<QString> DroppedFilm(const QMimeData* data);

}  // namespace player
