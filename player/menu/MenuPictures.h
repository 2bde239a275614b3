#pragma once
// The interactive menu's pictures, drawn in code: the entry list with its eight
// icons and labels, the welcome picture with its close mark, the search box's
// button and the red close mark.
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace player::menu {

// The menu's entries from top to bottom, in the order of their hot spots
// Image4 ... Image11.
enum class MenuEntry { OpenFilm, OpenFromWeb, OpenFromNetwork, SearchFilms, Favourites, Portal, Setup, Quit };
inline constexpr int kMenuEntryCount = 8;

// The label the entry list shows for `entry`.
QString MenuEntryLabel(MenuEntry entry);

// The entry list (Image1), `size` large; each entry is drawn into its rectangle
// `entryRects[i]` in the picture's own coordinates.
QPixmap EntryListPicture(QSize size, const QRect (&entryRects)[kMenuEntryCount]);

// The welcome picture (Image2): the product name and a welcome on a blue ground,
// with the red close mark inside `closeMark`.
QPixmap WelcomePicture(QSize size, QRect closeMark);

// A grey button with the word Search (Image13).
QPixmap SearchButtonPicture(QSize size);

// A red cross in a light red square (Image12, and the welcome picture's mark).
QPixmap CloseMarkPicture(QSize size);

}  // namespace player::menu
