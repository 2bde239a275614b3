/*
 * Picks a playable film out of drag-and-drop data. The URLs are searched in order for a local file
 * or an http/https address. Only when the data has no URLs is its text tried as a single web
 * address.
 */
#include "player/core/FilmDrop.h"

#include <QMimeData>
#include <QUrl>

namespace player {

namespace {

bool IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

std::optional<QString> FilmOf(const QUrl& url) {
  // A local file is returned as a path whether or not it exists or is a film.
  if (url.isLocalFile()) return url.toLocalFile();
  if (IsWebAddress(url)) return url.toString();
  return std::nullopt;
}

}  // namespace

std::optional<QString> DroppedFilm(const QMimeData* data) {
  if (data == nullptr) return std::nullopt;
  if (data->hasUrls()) {
    for (const QUrl& url : data->urls()) {
      if (std::optional<QString> film = FilmOf(url)) return film;
    }
    // When URLs are present but none is usable, the search ends here and the text form is not
    // tried.
    return std::nullopt;
  }
  // Some browsers drag a link as text only.
  if (data->hasText()) {
    const QString text = data->text().trimmed();
    // Text that contains a line break is rejected, so a selection of several lines never counts as
    // one address.
    if (!text.contains(QLatin1Char('\n')) && IsWebAddress(QUrl(text, QUrl::StrictMode))) return text;
  }
  return std::nullopt;
}

}  // namespace player
