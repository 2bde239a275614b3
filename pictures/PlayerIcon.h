#pragma once
#include <QIcon>
#include <QImage>

namespace pictures {

// The program's icon, drawn at `size` pixels square: a film frame with a play mark.
QImage DrawPlayerIcon(int size);

// The icon in the sizes a window and a task bar use.
QIcon PlayerIcon();

}  // namespace pictures
