#pragma once
// The picture that stands for the system's small programs: on their windows'
// title bars and in the configurator's three picture boxes. Drawn in code so
// that the programs need no picture files beside them.
#include <QIcon>
#include <QPixmap>

namespace programicon {

// The icon at 32 x 32 pixels.
QPixmap ProgramPicture();

// The same picture at the sizes a window manager asks for.
QIcon ProgramIcon();

}  // namespace programicon
