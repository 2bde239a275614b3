#pragma once
// The keys of the desktop as films know them: Key.getCode's numbering (the
// letter's capital, Key.LEFT 37, F1 112) and Key.getAscii's character.
#include <QString>
#include <Qt>
#include <optional>

namespace flash {

struct FilmKey {
  int code = 0;
  int ascii = 0;  // 0 when the key types nothing
};

// Nullopt for a key films have no code for (media keys, input method keys).
std::optional<FilmKey> FilmKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace flash
