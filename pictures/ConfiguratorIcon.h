#pragma once
// The configurator's picture: on its title bar and in its three picture boxes. Drawn in code so
// that the programs need no picture files beside them.
#include <QIcon>
#include <QPixmap>

namespace pictures {

// The icon at 32 x 32 pixels.
QPixmap ConfiguratorPicture();

// The same picture at the sizes a window manager asks for.
QIcon ConfiguratorIcon();

}  // namespace pictures
